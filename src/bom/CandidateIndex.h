#pragma once

#include "bom/BomLine.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <deque>
#include <vector>

namespace db {
class Connection;
}

namespace bom {

// Packages of the BOM's footprints as numbers given when the inventory is read: comparing a line's packages with
// those of hundreds of candidates compares a few numbers, not texts.
using PackageIds = QVarLengthArray<int, 2>;
using PackageNumbers = QHash<QString, int>; // package key -> its number

bool intersects(const PackageIds& a, const PackageIds& b);

// A component whose name is a name of the BOM or carries one of its values as a word, with what the package
// rules look at of it.
struct Candidate
{
    int component = 0;
    quint8 kinds = 0;         // kindBit of the kinds its name's first word names
    PackageIds namePackages;  // the BOM's packages among the package keys of its name's words
    PackageIds stockPackages; // the BOM's packages among those of its stock entries' packages

    bool hasKind(quint8 kind) const { return kind == 0 || (kinds & kind) != 0; }
};

// The candidates of one BOM and how to find them, each list of indexes into `candidates` in the order read.
struct CandidateIndex
{
    std::deque<Candidate> candidates;          // grows without moving the tens of thousands read before
    QHash<QString, std::vector<int>> byName;   // by the name in lower case
    QHash<QString, std::vector<int>> byWord;   // by a word of the name in lower case
    QHash<QString, std::vector<int>> byNormal; // by the normalised value of a word of the name
};

// One pass over the names of all components and one over all stock entries: a name is split into words once,
// and what a word is (in lower case, as a value, as a package) is looked up among what the BOM names, so that
// the lines need no search of their own.
CandidateIndex readCandidates(db::Connection& DB, const std::vector<BomLine>& lines, const PackageNumbers& packages);

} // namespace bom
