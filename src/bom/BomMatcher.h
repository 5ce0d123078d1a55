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
    ValueAndPackage,
    ValueAsName,
    NameWords,
    UserChoice
};

QString ruleText(MatchRule rule);

struct Match
{
    int component = 0;     // 0: none
    QList<int> candidates; // several found, none by a rule on its own: the user picks
    MatchRule rule = MatchRule::None;
};

// Tries the rules in order; the first that gives exactly one component wins: the Teilvorrat column, an
// assignment remembered for the same value/footprint/MPN, the supplier order number, value plus the package
// of the footprint against the packages of the stock entries, the value alone against the component name,
// and a name carrying the value and the package size (and for R/C/L the kind) as words. When none gives one,
// the candidates are those of the first rule that gave several.
Match matchLine(const BomLine& line, const Inventory& inventory);

} // namespace bom
