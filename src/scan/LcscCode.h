#pragma once

#include "scan/SupplierCode.h"

#include <optional>

namespace scan {

// Reads LCSC's QR text: {pbn:PICK…,on:SO…,pc:C17414,pm:…,qty:100,mc:…,cc:…,pdi:…,hp:…,wc:…}. A value runs to
// the next ",key:" of a key LCSC writes, so an MPN may hold a comma or a colon. Characters before the "{" and a
// missing "}" are forgiven. Nothing when the text is not one.
std::optional<SupplierCode> readLcscCode(const QString& scanned);

} // namespace scan
