#pragma once

#include "bom/CandidateIndex.h"
#include "bom/PartValue.h"

namespace bom {

// A footprint's package as the rules compare it with the packages of a candidate's stock entries.
struct LinePackage
{
    PackageIds packages; // the footprint's packages among the BOM's
    QStringList kindWords;
    double pitch = 0;
    bool named = false; // the footprint names a package: of the trade, of the workshop, or by its kind or pitch

    static LinePackage of(const FootprintPackage& footprint, PackageIds packages, bool workshopPackage);
};

enum class PackageFit
{
    Unknown,    // the footprint names no known package, or the candidate has no stock entry with one
    Agrees,     // a stock entry's package is the footprint's (and its pitch, where both give one)
    Contradicts // the footprint names a package, and none of the candidate's stock entries has it
};

// How a candidate's stock packages compare with a line's footprint. A package agrees by a key both name
// ("0805", "DIP8", "LED5MM"), or by a kind word both have with the same pitch ("Radial 2,0" with a Raster of
// 2.0 and "CP_Radial_D5.0mm_P2.00mm"); a pitch that differs from the package's Raster never agrees.
PackageFit packageFit(const CandidateIndex& index, int candidate, const LinePackage& line);

} // namespace bom
