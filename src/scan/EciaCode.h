#pragma once

#include "scan/SupplierCode.h"

#include <optional>

namespace scan {

// Reads an ECIA label's code, ISO/IEC 15434 format 06: "[)>" RS "06" GS field GS field … RS EOT, each field a
// data identifier and its value. Tolerant of what scanners and keyboard wedges make of it: the separators as
// look-alikes (see withControlSeparators), "]" for GS and "^" for RS where the header shows that (its "06" is then
// followed by "]"; a "]" then splits only where a known identifier follows), a missing RS after the header,
// characters before the header, a missing end. Nothing when the text is not one.
std::optional<SupplierCode> readEciaCode(const QString& scanned);

} // namespace scan
