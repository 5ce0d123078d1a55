#pragma once

#include "bom/BomLine.h"

#include <QByteArray>

namespace bom {

// Reads the bills of materials KiCad users have: kicad-cli's export (one row per symbol, or grouped with
// ranges), the schematic editor's export (comma, semicolon with apostrophes, tab), the older python scripts
// (metadata, an optional "Individual Components:" table, then "Collated Components:"), and any of them
// re-saved by a German spreadsheet (';', decimal comma, Windows-1252 or UTF-8 with BOM, CR LF). The header row
// is found by its column names. Throws a BomError for bad input; nothing is returned half read.
BomFile readBom(const QString& fileName);
BomFile parseBom(const QByteArray& bytes, const QString& fileName);

// At most this many parts (every row names at least one), so a wrong file costs bounded time.
constexpr int MaxBomRows = 50000;

} // namespace bom
