/*
 * Reads what the matching of one bill of materials needs from the database while it is
 * constructed, and answers the queries from memory afterwards. The packages of the footprints are
 * numbered first, the candidates are read against those numbers, then order numbers and earlier
 * assignments are loaded. Order numbers and assignment keys are trimmed and lower-cased both when
 * stored and when asked for; changing one side alone would make lookups miss. Calls of
 * carryingValue on one object must not overlap, as they share a scratch vector.
 */
#include "bom/Inventory.h"

#include "bom/BomTables.h"
#include "bom/NameWords.h"
#include "bom/PartValue.h"
#include "db/Connection.h"
#include "db/Rows.h"

#include <QSet>
#include <algorithm>

namespace bom {

namespace {

// Every package any line's footprint names, numbered.
PackageNumbers packagesOf(const std::vector<BomLine>& lines)
{
    // A new key gets the count so far as its number: the first 0, the next 1, a repeated one keeps
    // its own. The numbers thus have no gaps and can index a vector.
    PackageNumbers numbers;
    for (const BomLine& line : lines)
        for (const QString& key : footprintPackages(line.footprint))
            if (!key.isEmpty() && !numbers.contains(key))
                numbers.insert(key, int(numbers.size()));
    return numbers;
}

} // namespace

// FIndex is initialised from FPackages, so FPackages must stay declared before it. When
// useNameWords returns false, also after a database error, the candidates are read without the
// word table.
Inventory::Inventory(db::Connection& DB, const std::vector<BomLine>& lines, NameSource names)
    : FPackages(packagesOf(lines)), FIndex(useNameWords(DB, names) ? readCandidatesByWords(DB, lines, FPackages)
                                                                   : readCandidates(DB, lines, FPackages))
{
    FWorkshopPackages.assign(std::size_t(FPackages.size()), false);
    for (const StockPackage& package : std::as_const(FIndex.cases))
        for (const int id : package.packages)
            FWorkshopPackages[std::size_t(id)] = true;
    loadOrderNumbers(DB, lines);
    loadAssignments(DB);
}

QString Inventory::assignmentKey(const QString& value, const QString& footprint, const QString& mpn)
{
    // The separator keeps the parts apart: "ab" with "c" gives another key than "a" with "bc".
    return (value.trimmed() + u'\x1f' + footprint.trimmed() + u'\x1f' + mpn.trimmed()).toLower();
}

void Inventory::loadOrderNumbers(db::Connection& DB, const std::vector<BomLine>& lines)
{
    QVariantList numbers; // the part numbers too: a supplier's order number is often the manufacturer's
    QSet<QString> seen;
    for (const BomLine& line : lines)
        for (const QString& number : {line.orderNumber, line.mpn, partNumberBeforeValue(line.value)})
            if (const QString trimmed = number.trimmed(); !trimmed.isEmpty() && !seen.contains(trimmed)) {
                seen.insert(trimmed);
                numbers << trimmed;
            }
    forEachRowIn(DB, QStringLiteral("SELECT BestellNr, Bauteil_ID FROM bauteiladr WHERE BestellNr IN (%1)"), numbers,
                 [&](const db::Row& row) {
                     // Entries differing only in case share one list, and a component with several
                     // entries of the same number is in it once.
                     QList<int>& found = FByOrderNumber[row[0].toString().trimmed().toLower()];
                     if (!found.contains(row[1].toInt()))
                         found << row[1].toInt();
                 });
}

void Inventory::loadAssignments(db::Connection& DB)
{
    // Without the table nothing is remembered, and every line gets 0.
    if (!tableExists(DB, QStringLiteral("bom_zuordnung")))
        return;
    // In the order of the IDs, because insert replaces: of several assignments with the same key
    // the one with the highest ID stays.
    forEachRow(DB, QStringLiteral("SELECT Wert, Footprint, MPN, Bauteil_ID FROM bom_zuordnung ORDER BY ID"), {},
               [&](const db::Row& row) {
                   FRemembered.insert(assignmentKey(row[0].toString(), row[1].toString(), row[2].toString()),
                                      row[3].toInt());
               });
}

QList<int> Inventory::byName(const QString& name) const
{
    QList<int> found;
    for (const int candidate : namedBy(name))
        found << FIndex.components[std::size_t(candidate)];
    return found;
}

Candidates Inventory::namedBy(const QString& name) const
{
    return FIndex.byName.value(name.trimmed().toLower());
}

Candidates Inventory::carryingValue(const QString& value) const
{
    // Stands in for a key that is not found, so that the index's lists can be used by reference
    // instead of copied.
    static const std::vector<int> none;
    const auto literal = FIndex.byWord.constFind(value.trimmed().toLower());
    const auto normal = FIndex.byNormal.constFind(normalisedValue(value));
    const std::vector<int>& literals = literal == FIndex.byWord.constEnd() ? none : *literal;
    const std::vector<int>& normals = normal == FIndex.byNormal.constEnd() ? none : *normal;
    // The normalised ones not found literally after the literal ones, each in the order of the names. The literal
    // ones marked by candidate number (a list may hold thousands, a set of them cost a tenth of a large check), and
    // unmarked again.
    Candidates found = literals;
    // Allocates on the first call only. With literals 4, 9 and normals 2, 9, 11 the result is 4,
    // 9, 2, 11.
    FMarked.resize(FIndex.components.size(), false);
    for (const int candidate : literals)
        FMarked[std::size_t(candidate)] = true;
    std::copy_if(normals.begin(), normals.end(), std::back_inserter(found),
                 [&](int candidate) { return !FMarked[std::size_t(candidate)]; });
    for (const int candidate : literals)
        FMarked[std::size_t(candidate)] = false;
    return found;
}

QList<int> Inventory::byOrderNumber(const QString& number) const
{
    return FByOrderNumber.value(number.trimmed().toLower());
}

int Inventory::remembered(const BomLine& line) const
{
    return FRemembered.value(assignmentKey(line.value, line.footprint, line.mpn));
}

bool Inventory::isWorkshopPackage(const PackageIds& packages) const
{
    // The ids must be numbers from FPackages, as packageIds gives them: the index is not checked.
    // An empty list gives false.
    return std::any_of(packages.begin(), packages.end(), [this](int id) { return FWorkshopPackages[std::size_t(id)]; });
}

PackageIds Inventory::packageIds(const QStringList& keys) const
{
    // Keys that no footprint of the BOM names are dropped, and a number is taken once, in the
    // order of its first key.
    PackageIds ids;
    for (const QString& key : keys)
        if (const auto id = FPackages.constFind(key);
            id != FPackages.constEnd() && std::find(ids.begin(), ids.end(), *id) == ids.end())
            ids.push_back(*id);
    return ids;
}

} // namespace bom
