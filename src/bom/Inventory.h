#pragma once

#include "bom/BomLine.h"
#include "bom/CandidateIndex.h"
#include "bom/NameWords.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace bom {

using Candidates = std::vector<int>; // candidate numbers of the CandidateIndex

// What the matching needs to know of the inventory for one bill of materials, read in a few passes over the
// tables instead of a search per line: the candidates by name, by the words of their names that are the BOM's
// values, with the packages of their names and stock entries; the supplier order numbers the BOM names, and the
// assignments users made earlier. Only what the BOM can use is kept.
class Inventory
{
public:
    Inventory(db::Connection& DB, const std::vector<BomLine>& lines, NameSource names = NameSource::Words);

    QList<int> byName(const QString& name) const;  // name equal, case ignored
    Candidates namedBy(const QString& name) const; // the same as candidates
    // A word of the name is the value, literally (case ignored) or normalised: the literal ones first, each in
    // the order of the names.
    Candidates carryingValue(const QString& value) const;
    QList<int> byOrderNumber(const QString& number) const; // a supplier entry's BestellNr
    int remembered(const BomLine& line) const;             // 0: none
    // The BOM's packages among these package keys.
    PackageIds packageIds(const QStringList& keys) const;
    // Whether one of these is the package of an entry in the workshop's packages (`case`), stocked or not.
    bool isWorkshopPackage(const PackageIds& packages) const;
    const CandidateIndex& candidates() const { return FIndex; }

    // The key under which an assignment is remembered: value, footprint and MPN, case ignored.
    static QString assignmentKey(const QString& value, const QString& footprint, const QString& mpn);

private:
    void loadOrderNumbers(db::Connection& DB, const std::vector<BomLine>& lines);
    void loadAssignments(db::Connection& DB);

    PackageNumbers FPackages;
    CandidateIndex FIndex;
    std::vector<bool> FWorkshopPackages; // by package number
    QHash<QString, QList<int>> FByOrderNumber;
    QHash<QString, int> FRemembered;
    mutable std::vector<bool> FMarked; // by candidate number, all false between the calls of carryingValue
};

} // namespace bom
