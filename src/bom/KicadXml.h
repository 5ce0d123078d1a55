#pragma once

#include "bom/BomLine.h"

namespace bom {

// Whether a text is XML (it begins with a declaration or an element), to be read by readKicadXml.
bool looksLikeXml(const QString& text);

// KiCad's intermediate netlist, the .xml file the schematic editor writes beside the project whenever a BOM is
// made: `<export version="D">` with `<components><comp ref="R1"><value>…</value><footprint>…</footprint>
// <fields><field name="MPN">…`. One line per symbol; not fitted by its `dnp` property (KiCad 7 and later) or
// a DNP field or value; symbols excluded from the BOM and power symbols ("#PWR01") are left out, as KiCad's own
// BOM does. Throws a BomError naming the file and line.
BomFile readKicadXml(const QString& text, const QString& fileName);

} // namespace bom
