#include "bom/BomMatcher.h"

#include "bom/Inventory.h"
#include "bom/PartValue.h"

#include <functional>

namespace bom {

namespace {

QList<int> filtered(const QList<int>& ids, const std::function<bool(int)>& keep)
{
    QList<int> result;
    for (int id : ids)
        if (keep(id))
            result << id;
    return result;
}

bool intersects(const QStringList& a, const QStringList& b)
{
    for (const QString& x : a)
        if (!x.isEmpty() && b.contains(x))
            return true;
    return false;
}

bool hasKind(const Candidate& candidate, const QString& kind)
{
    return kind.isEmpty() || wordNamesKind(candidate.firstWord, kind);
}

// What the package rules of one line share: the footprint's packages, the components named by the value.
struct LineKeys
{
    QStringList packages;
    QList<int> byWord;
    QString kind;
};

QList<int> byValueAndPackage(const BomLine& line, const Inventory& inventory, const LineKeys& keys)
{
    if (line.value.trimmed().isEmpty() || keys.packages.isEmpty())
        return {};
    const QList<int> exact = inventory.byName(line.value);
    QList<int> named = exact;
    for (int id : keys.byWord)
        if (!exact.contains(id)) // a few at most: the name is unique
            named << id;
    return filtered(named, [&](int id) {
        const Candidate* candidate = inventory.candidate(id);
        return candidate && intersects(keys.packages, candidate->stockKeys) && hasKind(*candidate, keys.kind);
    });
}

QList<int> byNameWords(const Inventory& inventory, const LineKeys& keys)
{
    if (keys.packages.isEmpty())
        return {};
    return filtered(keys.byWord, [&](int id) {
        const Candidate* candidate = inventory.candidate(id);
        return candidate && intersects(keys.packages, candidate->wordKeys) && hasKind(*candidate, keys.kind);
    });
}

} // namespace

QString ruleText(MatchRule rule)
{
    switch (rule) {
    case MatchRule::None:
        return {};
    case MatchRule::TeilvorratColumn:
        return QStringLiteral("Spalte Teilvorrat");
    case MatchRule::Remembered:
        return QStringLiteral("frühere Zuordnung");
    case MatchRule::OrderNumber:
        return QStringLiteral("Bestellnummer");
    case MatchRule::ValueAndPackage:
        return QStringLiteral("Wert und Gehäuse");
    case MatchRule::ValueAsName:
        return QStringLiteral("Wert = Bezeichnung");
    case MatchRule::NameWords:
        return QStringLiteral("Wert und Gehäuse im Namen");
    case MatchRule::UserChoice:
        return QStringLiteral("von Hand");
    }
    return {};
}

Match matchLine(const BomLine& line, const Inventory& inventory)
{
    const LineKeys keys{footprintPackages(line.footprint), inventory.byValueWord(line.value),
                        partKind(line.references.value(0), line.footprint)};
    const std::pair<MatchRule, std::function<QList<int>()>> rules[] = {
        {MatchRule::TeilvorratColumn,
         [&] { return line.teilvorrat.isEmpty() ? QList<int>() : inventory.byName(line.teilvorrat); }},
        {MatchRule::Remembered,
         [&] { return inventory.remembered(line) ? QList<int>{inventory.remembered(line)} : QList<int>(); }},
        {MatchRule::OrderNumber,
         [&] { return line.orderNumber.isEmpty() ? QList<int>() : inventory.byOrderNumber(line.orderNumber); }},
        {MatchRule::ValueAndPackage, [&] { return byValueAndPackage(line, inventory, keys); }},
        {MatchRule::ValueAsName, [&] { return line.value.isEmpty() ? QList<int>() : inventory.byName(line.value); }},
        {MatchRule::NameWords, [&] { return byNameWords(inventory, keys); }},
    };
    Match match;
    for (const auto& [rule, find] : rules) {
        const QList<int> found = find();
        if (found.size() == 1) {
            match.component = found.first();
            match.rule = rule;
            match.candidates.clear();
            return match;
        }
        if (found.size() > 1 && match.candidates.isEmpty())
            match.candidates = found;
    }
    return match;
}

} // namespace bom
