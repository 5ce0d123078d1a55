/*
 * Finds the component for a line of a bill of materials by running a fixed list of rules against
 * the inventory. Each rule returns component ids, and a list of exactly one ends the search. The
 * two rules that use packages work on positions in the inventory's candidate index, filter these
 * by package and kind, and turn them into ids at the end. What these two share is computed once
 * per line, before the rules run.
 */
#include "bom/BomMatcher.h"

#include "bom/Inventory.h"
#include "bom/PartValue.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace bom {

namespace {

// Candidates are positions in the index, not component ids; the ids are looked up here, after
// `keep` has seen the position.
QList<int> componentsOf(const Inventory& inventory, const Candidates& candidates,
                        const std::function<bool(const CandidateIndex&, int)>& keep)
{
    const CandidateIndex& index = inventory.candidates();
    QList<int> result;
    for (const int candidate : candidates)
        if (keep(index, candidate))
            result << index.components[std::size_t(candidate)];
    return result;
}

// What the package rules of one line share: the footprint's packages, the candidates carrying the value.
struct LineKeys
{
    QStringList packages;
    PackageIds packageIds;
    Candidates byWord;
    quint8 kind = 0;
};

QList<int> byValueAndPackage(const BomLine& line, const Inventory& inventory, const LineKeys& keys)
{
    if (line.value.trimmed().isEmpty() || keys.packages.isEmpty())
        return {};
    // Joins both lists without repeats: a candidate listed twice would give two results, and
    // matchLine would take a clear match for an ambiguous one.
    const Candidates exact = inventory.namedBy(line.value);
    Candidates named = exact;
    for (const int candidate : keys.byWord)
        if (std::find(exact.begin(), exact.end(), candidate) == exact.end()) // a few at most: the name is unique
            named.push_back(candidate);
    return componentsOf(inventory, named, [&](const CandidateIndex& index, int candidate) {
        return index.stockPackages.containsAny(candidate, keys.packageIds) && index.hasKind(candidate, keys.kind);
    });
}

QList<int> byNameWords(const Inventory& inventory, const LineKeys& keys)
{
    if (keys.packages.isEmpty())
        return {};
    // Here the package must stand in the component's name, while byValueAndPackage asks the
    // packages of the stock entries.
    return componentsOf(inventory, keys.byWord, [&](const CandidateIndex& index, int candidate) {
        return index.namePackages.containsAny(candidate, keys.packageIds) && index.hasKind(candidate, keys.kind);
    });
}

} // namespace

QString ruleText(MatchRule rule)
{
    // Indexed by the value of the rule, so a new MatchRule needs its text at the same position.
    static const char16_t* const texts[] = {u"",
                                            u"Spalte Teilvorrat",
                                            u"frühere Zuordnung",
                                            u"Bestellnummer",
                                            u"Wert und Gehäuse",
                                            u"Wert = Bezeichnung",
                                            u"Wert und Gehäuse im Namen",
                                            u"von Hand"};
    static_assert(std::size(texts) == std::size_t(MatchRule::UserChoice) + 1, "a text for each rule, in order");
    return QString::fromUtf16(texts[std::size_t(rule)]);
}

Match matchLine(const BomLine& line, const Inventory& inventory)
{
    LineKeys keys;
    keys.packages = footprintPackages(line.footprint);
    keys.packageIds = inventory.packageIds(keys.packages);
    keys.byWord = inventory.carryingValue(line.value);
    // The first reference decides the kind for the whole line; value(0) gives an empty string when
    // there is none.
    keys.kind = kindBit(partKind(line.references.value(0), line.footprint));
    // The order is the priority. Each rule is a lambda, so its lookup runs only if the rules
    // before it found no single component.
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
        // An earlier rule may have left several candidates. If the order number gives two
        // components and value with package gives one, that one wins and the two are dropped.
        if (found.size() == 1) {
            match.component = found.first();
            match.rule = rule;
            match.candidates.clear();
            return match;
        }
        if (found.size() > 1 && match.candidates.isEmpty())
            match.candidates = found;
    }
    // No rule was decisive: component stays 0, and the candidates, if there are some, are left for
    // the user's choice.
    return match;
}

} // namespace bom
