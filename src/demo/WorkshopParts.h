#pragma once

#include <QString>
#include <vector>

namespace demo {

// A component of the demo workshop's catalogue.
struct PartSpec
{
    QString name;
    QString description;
    QString typePath; // a path of workshopTypes()
    QString package;  // a name of workshopPackages()
    double price;     // euros per piece
    int box;          // an index into workshopBoxes()
};

// A few hundred components: E12 resistors, capacitors, semiconductors, ICs and mechanical parts.
const std::vector<PartSpec>& workshopParts();

// A value in the notation of part lists: 4.7e3 -> "4k7", 100 -> "100", 1e6 -> "1M" (with unit letters
// "", "k", "M" for resistors; "p", "n", "µ" for capacitors, given in picofarads).
QString resistorValue(double ohms);
QString capacitorValue(double picofarads);

} // namespace demo
