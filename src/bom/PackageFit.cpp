/*
 * Decides whether a candidate's stock packages fit the footprint of a BOM line. LinePackage::of
 * condenses the parsed footprint into ids, kind words, pitch and the named flag, and packageFit
 * puts the candidate's cases to agrees until one fits. A contradiction therefore needs a named
 * footprint and at least one case.
 */
#include "bom/PackageFit.h"

#include <algorithm>
#include <cmath>

namespace bom {

namespace {

// Pitches are written with two decimals at most ("P2.54mm", a Raster of 2,54).
constexpr double PitchTolerance = 0.005;

// The pitch is a veto and comes first: 2.5 against 2.54 differs by 0.04 and fails even with a
// shared key. A pitch of 0 is unknown and vetoes nothing, but then only a shared key can agree.
bool agrees(const StockPackage& stock, const LinePackage& line)
{
    const bool bothPitches = line.pitch > 0 && stock.pitch > 0;
    if (bothPitches && std::abs(line.pitch - stock.pitch) > PitchTolerance)
        return false;
    const bool sameKey = std::any_of(stock.packages.begin(), stock.packages.end(), [&](int id) {
        return std::find(line.packages.begin(), line.packages.end(), id) != line.packages.end();
    });
    return sameKey || (bothPitches && !stock.kindWord.isEmpty() && line.kindWords.contains(stock.kindWord));
}

} // namespace

LinePackage LinePackage::of(const FootprintPackage& footprint, PackageIds packages, bool workshopPackage)
{
    // A workshop's own footprint ("Relay_SPDT_Finder_36.11") that names no package anyone knows contradicts nothing.
    const bool named = workshopPackage || !footprint.kindWords.isEmpty() || footprint.pitch > 0 ||
                       std::any_of(footprint.keys.begin(), footprint.keys.end(), isTradePackage);
    return LinePackage{std::move(packages), footprint.kindWords, footprint.pitch, named};
}

PackageFit packageFit(const CandidateIndex& index, int candidate, const LinePackage& line)
{
    const std::vector<int>& cases = index.stockCases[std::size_t(candidate)];
    if (!line.named || cases.empty())
        return PackageFit::Unknown;
    for (const int caseId : cases)
        if (agrees(*index.cases.constFind(caseId), line))
            return PackageFit::Agrees;
    return PackageFit::Contradicts;
}

} // namespace bom
