/*
 * Supplies the demo workshop's type tree as one flat, constant table. A node's place in the tree
 * follows from its path alone: slashes separate the levels, so "ICs/Logik/74HC" hangs below
 * "ICs/Logik", and that below the root "ICs". The vector is built on the first call and shared by
 * all callers through a reference that stays valid while the program runs.
 */
#include "demo/WorkshopTypes.h"

namespace demo {

// A path is also the key by which PartSpec::typePath refers to a node, so renaming one here means
// changing the parts that name it and the paths of its children too.
const std::vector<TypeSpec>& workshopTypes()
{
    // Add a node behind its parent, so that a single pass from top to bottom finds each parent
    // already present: "ICs/Mikrocontroller/AVR" has to stand before
    // "ICs/Mikrocontroller/AVR/ATtiny". A slash cannot be part of a node's own name, as it would
    // read as a further level.
    static const std::vector<TypeSpec> types = {
        {"Halbleiter", "Aktive diskrete Bauteile"},
        {"Halbleiter/Transistoren", "Bipolar und Feldeffekt"},
        {"Halbleiter/Transistoren/NPN", "Bipolartransistoren NPN"},
        {"Halbleiter/Transistoren/PNP", "Bipolartransistoren PNP"},
        {"Halbleiter/Transistoren/MOSFET N-Kanal", "Anreicherungstyp"},
        {"Halbleiter/Transistoren/MOSFET P-Kanal", "Anreicherungstyp"},
        {"Halbleiter/Dioden", "Dioden aller Art"},
        {"Halbleiter/Dioden/Universaldioden", "Signal- und Gleichrichterdioden"},
        {"Halbleiter/Dioden/Schottky-Dioden", "Geringe Durchlassspannung"},
        {"Halbleiter/Dioden/Z-Dioden", "Spannungsreferenz, 0,5 W"},
        {"Halbleiter/LEDs", "Leuchtdioden"},
        {"Halbleiter/LEDs/LED 3 mm", "Bedrahtet, diffus"},
        {"Halbleiter/LEDs/LED 5 mm", "Bedrahtet, diffus"},
        {"Halbleiter/LEDs/SMD-LEDs", "Bauform 0805"},
        {"Passive Bauteile", "Widerstände, Kondensatoren, Spulen"},
        {"Passive Bauteile/Widerstände", "Festwiderstände, Reihe E12"},
        {"Passive Bauteile/Widerstände/SMD 0805", "Dickschicht, 1 %, 0,125 W"},
        {"Passive Bauteile/Widerstände/Metallschicht 0,6 W", "Bedrahtet, 1 %"},
        {"Passive Bauteile/Kondensatoren", "Feste Kapazitäten"},
        {"Passive Bauteile/Kondensatoren/Keramik SMD 0805", "X7R bis 100 nF, darunter C0G"},
        {"Passive Bauteile/Kondensatoren/Elektrolyt", "Aluminium, radial, 105 °C"},
        {"Passive Bauteile/Induktivitäten", "Festinduktivitäten, radial"},
        {"ICs", "Integrierte Schaltungen"},
        {"ICs/Spannungsregler", "Spannungsversorgung"},
        {"ICs/Spannungsregler/Linearregler", "Fest und einstellbar"},
        {"ICs/Spannungsregler/Schaltregler", "Abwärtswandler"},
        {"ICs/Timer", "555 und Verwandte"},
        {"ICs/Operationsverstärker", "Einfach, zweifach, vierfach"},
        {"ICs/Logik", "CMOS-Logik"},
        {"ICs/Logik/74HC", "2 bis 6 V"},
        {"ICs/Mikrocontroller", "Programmierbare Bausteine"},
        {"ICs/Mikrocontroller/AVR", "8 Bit"},
        {"ICs/Mikrocontroller/AVR/ATtiny", "Kleine AVR"},
        {"ICs/Mikrocontroller/AVR/ATmega", "Große AVR"},
        {"ICs/Mikrocontroller/ARM Cortex-M", "32 Bit"},
        {"Elektromechanik", "Verbinder, Schalter, Relais"},
        {"Elektromechanik/Steckverbinder", "Raster 2,54 und 5,08 mm"},
        {"Elektromechanik/Steckverbinder/Stiftleisten", "Gerade, einreihig und zweireihig"},
        {"Elektromechanik/Steckverbinder/Buchsenleisten", "Gerade"},
        {"Elektromechanik/Steckverbinder/Schraubklemmen", "Für Leiterplatten"},
        {"Elektromechanik/Taster und Schalter", "Für Leiterplatten"},
        {"Elektromechanik/Relais", "Spulenspannung 5 V und 12 V"},
    };
    return types;
}

} // namespace demo
