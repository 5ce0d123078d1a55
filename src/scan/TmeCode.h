#pragma once

#include "scan/SupplierCode.h"

#include <optional>

namespace scan {

// Reads TME's QR text: "QTY:10 PN:RC0805FR-0710KL PO:12345678/1 MFR:YAGEO MPN:RC0805FR-0710KL RoHS https://…".
// A value runs to the next known key, so a manufacturer's name may hold blanks; the RoHS mark and the web address
// at the end belong to none; a few characters before the first key are forgiven. It needs QTY and PN or MPN.
std::optional<SupplierCode> readTmeQrCode(const QString& scanned);

// Reads TME's older DataMatrix: "PRC0805FR-0710KL 1PRC0805FR-0710KL Q10 K12345678/1", fields of data identifiers
// separated by blanks (or group separators); a blank splits only where a known identifier follows. A scanner's
// symbology identifier ("]d1") or a stray character before the fields is forgiven.
std::optional<SupplierCode> readTmeDataMatrix(const QString& scanned);

} // namespace scan
