#pragma once

#include "bom/BomLine.h"

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace bom {

// The packages of the BOM's footprints are numbered when the inventory is read: comparing a line's packages with
// those of hundreds of candidates tests a few bits, not texts.
using PackageNumbers = QHash<QString, int>; // package key -> its number
using PackageIds = std::vector<int>;        // numbers of packages

// A set of the BOM's packages for each candidate, as bits in one array.
class PackageSets
{
public:
    explicit PackageSets(qsizetype packages = 0) : FWords(std::size_t(packages + 63) / 64) {}
    void addSet()
    {
        for (std::size_t word = 0; word < FWords; ++word)
            FBits.push_back(0);
    }
    void add(int set, int package) { FBits[word(set, package)] |= bit(package); }
    bool containsAny(int set, const PackageIds& packages) const
    {
        for (const int package : packages)
            if (FBits[word(set, package)] & bit(package))
                return true;
        return false;
    }

private:
    std::size_t word(int set, int package) const { return std::size_t(set) * FWords + std::size_t(package) / 64; }
    static quint64 bit(int package) { return quint64(1) << (package % 64); }

    std::size_t FWords;
    std::vector<quint64> FBits;
};

// A package (`case`) that a stock entry of a candidate has, as the package rules compare it with a footprint.
struct StockPackage
{
    PackageIds packages; // the BOM's packages among the keys of its name
    QString kindWord;    // its name's first word where that is LED, Radial or THT, as a key
    double pitch = 0;    // its "Raster", 0 where none is given
};

// The candidates of one BOM: the components whose name is a name of the BOM or carries one of its values as a
// word, with what the package rules look at of them; and how to find them, each list of candidate numbers in the
// order of the names.
struct CandidateIndex
{
    std::vector<int> components;               // the component of each candidate
    std::vector<quint8> kinds;                 // kindBit of the kinds its name's first word names
    PackageSets namePackages;                  // the BOM's packages among the package keys of its name's words
    std::vector<std::vector<int>> stockCases;  // the packages (`case` keys) of its stock entries, each once
    QHash<int, StockPackage> cases;            // every named package, by its key
    QHash<QString, std::vector<int>> byName;   // by the name in lower case
    QHash<QString, std::vector<int>> byWord;   // by a word of the name in lower case
    QHash<QString, std::vector<int>> byNormal; // by the normalised value of a word of the name

    bool hasKind(int candidate, quint8 kind) const { return kind == 0 || (kinds[std::size_t(candidate)] & kind) != 0; }
};

// One pass over the names of all components and one over all stock entries: a name is split into words once,
// and what a word is (in lower case, as a value, as a package) is looked up among what the BOM names, so that
// the lines need no search of their own.
CandidateIndex readCandidates(db::Connection& DB, const std::vector<BomLine>& lines, const PackageNumbers& packages);

// The same candidates from the table of the names' words (bom/NameWords, brought up to date first): the rows of the
// BOM's keys only, with the names and stock packages they carry. The candidates are numbered as met, each list in
// the order of the names.
CandidateIndex readCandidatesByWords(db::Connection& DB, const std::vector<BomLine>& lines,
                                     const PackageNumbers& packages);

} // namespace bom
