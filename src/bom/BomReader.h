#pragma once

#include "bom/BomLine.h"
#include "bom/BomLineBuilder.h"

#include <QByteArray>

namespace bom {

// Reads the bills of materials KiCad users have, each recognised from its header: kicad-cli's export (one row
// per symbol, or grouped with ranges), the schematic editor's export (comma, semicolon with apostrophes, tab),
// the older python scripts (metadata, an optional "Individual Components:" table, then "Collated Components:"),
// the xsltproc plugins, eeschema 4's component list, KiBoM and KiBot (the table ends where their statistics
// begin), JLCPCB assembly BOMs, pcbnew's BOM, Kitspace's TSV, KiCad's XML netlist, and any of them re-saved by a
// German spreadsheet (';', decimal comma, Windows-1252 or UTF-8 with BOM, CR LF). A row with fewer fields than
// the header has the rest empty; extra fields must be empty. Throws a BomError for bad input; nothing is
// returned half read.
BomFile readBom(const QString& fileName);
BomFile parseBom(const QByteArray& bytes, const QString& fileName);

} // namespace bom
