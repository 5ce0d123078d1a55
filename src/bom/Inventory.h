#pragma once

#include "bom/BomLine.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace bom {

// What the matching needs to know of the inventory for one bill of materials, read in a few passes over the
// tables instead of a search per line: components by name, by the words of their names that are the BOM's
// values, the packages of their stock entries, the supplier order numbers the BOM names, and the assignments
// users made earlier. Only what the BOM can use is kept.
// What the name rules look at of a candidate, made once when the inventory is read.
struct Candidate
{
    QString name;
    QString firstWord;     // "R", "C", "Elko", ... the kind where the name starts with one
    QStringList wordKeys;  // package keys of the name's words
    QStringList stockKeys; // package keys of its stock entries' packages
};

class Inventory
{
public:
    Inventory(db::Connection& DB, const std::vector<BomLine>& lines);

    QList<int> byName(const QString& name) const;          // name equal, case ignored
    QList<int> byValueWord(const QString& value) const;    // a word of the name is the value (also normalised)
    QList<int> byOrderNumber(const QString& number) const; // a supplier entry's BestellNr
    int remembered(const BomLine& line) const;             // 0: none
    // A component found by name or value word; nullptr for any other.
    const Candidate* candidate(int component) const;

    // The key under which an assignment is remembered: value, footprint and MPN, case ignored.
    static QString assignmentKey(const QString& value, const QString& footprint, const QString& mpn);

private:
    void loadComponents(db::Connection& DB, const std::vector<BomLine>& lines);
    void loadPackages(db::Connection& DB);
    void loadOrderNumbers(db::Connection& DB, const std::vector<BomLine>& lines);
    void loadAssignments(db::Connection& DB);

    QHash<QString, QList<int>> FByName;
    QHash<QString, QList<int>> FByWord;
    QHash<QString, QList<int>> FByOrderNumber;
    QHash<QString, int> FRemembered;
    QHash<int, Candidate> FCandidates;
};

} // namespace bom
