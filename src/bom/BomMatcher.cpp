/*
 * Finds the inventory component for one BOM line by running a table of rules, strongest first,
 * until one of them gives exactly one component. matchLine derives the line's keys once and the
 * rules run lazily, so no later lookup is made after a match. Rules based on value or name pass
 * their candidates through one package filter that splits them into found and merely offered.
 * Without a single hit, the results gathered on the way become the candidates.
 */
#include "bom/BomMatcher.h"

#include "bom/Inventory.h"
#include "bom/PackageFit.h"
#include "bom/PartValue.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <iterator>

namespace bom {

namespace {

// What a rule found: the components it gives, and those it only offers because their package contradicts.
struct Found
{
    QList<int> components;
    QList<int> offered;
};

// What the rules of one line share: its value and part number as the rules read them, the footprint's
// packages, the candidates carrying the value.
struct LineKeys
{
    QString value;
    QString partNumber;
    LinePackage package;
    Candidates byWord;
    quint8 kind = 0;
};

LineKeys keysOf(const BomLine& line, const Inventory& inventory)
{
    LineKeys keys;
    keys.value = valueForMatching(line.value).trimmed();
    // A filled MPN column wins; the value text is searched for a part number only when that column
    // is blank.
    keys.partNumber = line.mpn.trimmed().isEmpty() ? partNumberBeforeValue(line.value) : line.mpn.trimmed();
    const FootprintPackage footprint = footprintPackage(line.footprint);
    const PackageIds packages = inventory.packageIds(footprint.keys);
    keys.package = LinePackage::of(footprint, packages, inventory.isWorkshopPackage(packages));
    keys.byWord = inventory.carryingValue(keys.value);
    // value(0) gives an empty string for a line without references, where first() would need one
    // to exist.
    keys.kind = kindBit(partKind(line.references.value(0), line.footprint));
    return keys;
}

// The candidates that `keep` keeps, sorted by how their package fits: those that agree, or whose package is
// unknown where `unknownFits`, are found; those that contradict are offered.
Found byPackage(const Inventory& inventory, const Candidates& candidates, const LineKeys& keys, bool unknownFits,
                const std::function<bool(const CandidateIndex&, int)>& keep)
{
    const CandidateIndex& index = inventory.candidates();
    Found found;
    for (const int candidate : candidates) {
        if (!keep(index, candidate))
            continue;
        const int component = index.components[std::size_t(candidate)];
        switch (packageFit(index, candidate, keys.package)) {
        case PackageFit::Agrees:
            found.components << component;
            break;
        // Where unknownFits is false, an unknown package drops the candidate altogether: it is not
        // offered either.
        case PackageFit::Unknown:
            if (unknownFits)
                found.components << component;
            break;
        case PackageFit::Contradicts:
            found.offered << component;
            break;
        }
    }
    return found;
}

// Needs both a value and a known footprint package. An unknown stock package is not enough here,
// but such a component can still be found by the two rules after this one.
Found byValueAndPackage(const Inventory& inventory, const LineKeys& keys)
{
    if (keys.value.isEmpty() || keys.package.packages.empty())
        return {};
    const Candidates exact = inventory.namedBy(keys.value);
    Candidates named = exact;
    // A candidate present in both lists must enter once, or a certain match would count as two and
    // become a choice.
    for (const int candidate : keys.byWord)
        if (std::find(exact.begin(), exact.end(), candidate) == exact.end()) // a few at most: the name is unique
            named.push_back(candidate);
    return byPackage(inventory, named, keys, false,
                     [&](const CandidateIndex& index, int candidate) { return index.hasKind(candidate, keys.kind); });
}

// The name alone decides, so neither the kind nor a known package is demanded; a contradicting
// package still turns the hit into an offer.
Found byValueAsName(const Inventory& inventory, const LineKeys& keys)
{
    if (keys.value.isEmpty())
        return {};
    return byPackage(inventory, inventory.namedBy(keys.value), keys, true,
                     [](const CandidateIndex&, int) { return true; });
}

Found byNameWords(const Inventory& inventory, const LineKeys& keys)
{
    if (keys.package.packages.empty())
        return {};
    return byPackage(inventory, keys.byWord, keys, true, [&](const CandidateIndex& index, int candidate) {
        return index.namePackages.containsAny(candidate, keys.package.packages) && index.hasKind(candidate, keys.kind);
    });
}

// Joins hits by name and by order number without repeats: component 7 found both ways gives one
// entry, so the rule can still win.
QList<int> byPartNumber(const Inventory& inventory, const QString& partNumber)
{
    if (partNumber.isEmpty())
        return {};
    QList<int> found = inventory.byName(partNumber);
    for (const int component : inventory.byOrderNumber(partNumber))
        if (!found.contains(component))
            found << component;
    return found;
}

Found foundAll(QList<int> components)
{
    return Found{std::move(components), {}};
}

} // namespace

// Indexed by the enumerator's number, with an empty text for None. The assert checks only the
// count, so a new rule's text must go in at its enumerator's position.
QString ruleText(MatchRule rule)
{
    static const char16_t* const texts[] = {u"",
                                            u"Spalte Teilvorrat",
                                            u"frühere Zuordnung",
                                            u"Bestellnummer",
                                            u"Herstellernummer",
                                            u"Wert und Gehäuse",
                                            u"Wert = Bezeichnung",
                                            u"Wert und Gehäuse im Namen",
                                            u"von Hand"};
    static_assert(std::size(texts) == std::size_t(MatchRule::UserChoice) + 1, "a text for each rule, in order");
    return QString::fromUtf16(texts[std::size_t(rule)]);
}

Match matchLine(const BomLine& line, const Inventory& inventory)
{
    const LineKeys keys = keysOf(line, inventory);
    const std::pair<MatchRule, std::function<Found()>> rules[] = {
        {MatchRule::TeilvorratColumn,
         [&] { return foundAll(line.teilvorrat.isEmpty() ? QList<int>() : inventory.byName(line.teilvorrat)); }},
        {MatchRule::Remembered,
         [&] { return foundAll(inventory.remembered(line) ? QList<int>{inventory.remembered(line)} : QList<int>()); }},
        {MatchRule::OrderNumber,
         [&] {
             return foundAll(line.orderNumber.isEmpty() ? QList<int>() : inventory.byOrderNumber(line.orderNumber));
         }},
        {MatchRule::PartNumber, [&] { return foundAll(byPartNumber(inventory, keys.partNumber)); }},
        {MatchRule::ValueAndPackage, [&] { return byValueAndPackage(inventory, keys); }},
        {MatchRule::ValueAsName, [&] { return byValueAsName(inventory, keys); }},
        {MatchRule::NameWords, [&] { return byNameWords(inventory, keys); }},
    };
    Match match;
    QList<int> offered;
    QSet<int> offeredOnce;
    for (const auto& [rule, find] : rules) {
        const Found found = find();
        // One hit settles it and discards an earlier ambiguity: if the part number gave 3 and 8
        // and value plus package gives only 8, the result is 8 with no candidates.
        if (found.components.size() == 1) {
            match.component = found.components.first();
            match.rule = rule;
            match.candidates.clear();
            return match;
        }
        // Several hits do not stop the search; the first such list is kept, since it comes from
        // the strongest rule.
        if (found.components.size() > 1 && match.candidates.isEmpty())
            match.candidates = found.components;
        for (const int component : found.offered)
            if (!offeredOnce.contains(component)) { // a set: a rule may offer thousands
                offeredOnce.insert(component);
                offered << component;
            }
    }
    // component stays 0 and rule None from here on; offers count only when no rule found several.
    if (match.candidates.isEmpty())
        match.candidates = offered;
    return match;
}

} // namespace bom
