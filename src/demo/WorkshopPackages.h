#pragma once

#include <vector>

namespace demo {

// How a package's picture is drawn.
enum class Outline
{
    Dual,   // a body with a row of pins on two sides (DIP, SO, TSSOP)
    Quad,   // pins on four sides (QFP, QFN)
    Single, // pins in one row below the body (TO-92, SOT, headers, terminals)
    Tab,    // like Single, with a metal tab above the body (TO-220)
    Axial,  // a body between two leads (resistors, diodes)
    Radial, // an upright body on two legs (capacitors, LEDs, coils)
    Chip    // a block with metal ends (0805, 1206)
};

struct PackageSpec
{
    const char* name;
    int pins;
    double pitch; // millimetres
    bool smd;
    Outline outline;
    const char* text;
};

const std::vector<PackageSpec>& workshopPackages();

} // namespace demo
