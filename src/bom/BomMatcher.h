#pragma once

#include "bom/BomLine.h"

#include <QList>

namespace bom {

class Inventory;

// How a line found its component.
enum class MatchRule
{
    None,
    TeilvorratColumn,
    Remembered,
    OrderNumber,
    PartNumber,
    ValueAndPackage,
    ValueAsName,
    NameWords,
    UserChoice
};

QString ruleText(MatchRule rule);

struct Match
{
    int component = 0;     // 0: none
    QList<int> candidates; // found, but not for certain (several, or a package that contradicts): the user picks
    MatchRule rule = MatchRule::None;
};

// Tries the rules in order; the first that gives exactly one component wins: the Teilvorrat column, an
// assignment remembered for the same value/footprint/MPN, the supplier order number, the manufacturer's part
// number (as a component's name or a supplier order number), value plus the package of the footprint against
// the packages of the stock entries, the value alone against the component name, and a name carrying the value
// and the package size (and for R/C/L the kind) as words. The last two never give a component whose stock
// packages all contradict the footprint's package (TSSOP-14 for a part stocked as DIP-14, a 5 mm pitch for a
// Raster of 3,5): such a component is offered instead. When no rule gives one, the candidates are those of the
// first rule that gave several, else those offered.
Match matchLine(const BomLine& line, const Inventory& inventory);

} // namespace bom
