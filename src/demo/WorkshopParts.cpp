/*
 * Builds the demo workshop's component catalogue once and hands it out as a shared read-only
 * vector. It joins a hand-written table of named parts with resistors and capacitors generated
 * from standard value series, whose names and descriptions get their value text from one common
 * formatter. Parts point to their type and package by text and to their box by index, so the
 * spellings and the index order must agree with the type, package and box tables.
 */
#include "demo/WorkshopParts.h"

#include <array>
#include <cmath>

namespace demo {

namespace {

// Box indexes of workshopBoxes().
enum Box
{
    // The enumerators count up from 0 and end up in PartSpec::box as plain integers, so their
    // order must equal the order of the rows in workshopBoxes(). Inserting one in the middle
    // shifts the index of those after it. The enum is unscoped because the brace initialisers
    // below rely on its implicit conversion to int.
    Resistors,
    Capacitors,
    Semiconductors,
    Diodes,
    Leds,
    IcTubes,
    SmdReels,
    SmdStrips,
    Regulators,
    Controllers,
    Connectors,
    Mechanics
};

// One decade of the series, to be multiplied by a power of ten: 4.7 * 1000 gives 4700. Two
// significant digits per value are what lets engineering() write them without loss.
constexpr std::array<double, 12> E12 = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
// The coarser series used for ceramic capacitors: every second value of E12.
constexpr std::array<double, 6> E6 = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8};

// "4k7" style: the unit letter stands where the decimal point would be.
QString engineering(double value, const char* const units[3])
{
    // Index into units, raised by one for each division by 1000. The bound of 2 keeps it inside
    // the three entries, so very large values simply stay in the last unit: 1e9 ohms reads
    // "1000M".
    int unit = 0;
    // The small tolerance catches a product that lands a hair below 1000 through floating-point
    // error. Without it such a value would stay in the lower unit and round to "1000" instead of
    // "1k".
    while (unit < 2 && value >= 1000.0 - 1e-9) {
        value /= 1000.0;
        ++unit;
    }
    // In tenths, so that 8.2 * 100 (819.999...) reads 820.
    const long tenths = std::lround(value * 10.0);
    // For 4700 the loop leaves 4.7 and unit 1, so tenths is 47, whole is "4" and the remainder 7
    // gives "4k7". For 68000 tenths is 680, the remainder is 0 and the result is "68k". Anything
    // finer than a tenth of the unit is rounded: 1250 becomes "1k3".
    const QString whole = QString::number(tenths / 10);
    const QString letter = QString::fromUtf8(units[unit]);
    if (tenths % 10 == 0)
        return whole + letter;
    // The base unit of resistors has no letter, so "R" marks the decimal point there: 4.7 ohms
    // becomes "4R7", where an empty letter would give "47". The generated resistors start at 10
    // ohms and are whole numbers below 1k, so they don't reach this case.
    return whole + (letter.isEmpty() ? QStringLiteral("R") : letter) + QString::number(tenths % 10);
}

// Appends 121 parts: 60 values from 10 ohms to 820k, each as an SMD and as a wired part, and a
// single 1M in SMD only.
void addResistors(std::vector<PartSpec>& parts)
{
    // Runs for the decades 10, 100, 1000, 10000 and 100000. These powers of ten are exact in a
    // double, so the comparison ends the loop reliably before 1e6.
    for (double decade = 10.0; decade < 1e6; decade *= 10.0)
        for (double base : E12) {
            // May be slightly off the decimal value, which is harmless because it is used only for
            // the text that engineering() rounds.
            const double ohms = base * decade;
            // Formatted once and used in the name and the description of both parts. In those
            // patterns only a "%" followed by a number is a placeholder, so the tolerance "1 %,"
            // passes through arg() unchanged.
            const QString value = resistorValue(ohms);
            parts.push_back(
                {QStringLiteral("R %1 0805").arg(value), QStringLiteral("Widerstand %1 Ohm, 1 %, 0,125 W").arg(value),
                 QStringLiteral("Passive Bauteile/Widerstände/SMD 0805"), QStringLiteral("0805"), 0.02, SmdReels});
            // The wired version of the same value differs in type, package, price and box. The
            // "0,6W" in its name keeps it distinct from the 0805 part, for example "R 4k7 0,6W"
            // beside "R 4k7 0805".
            parts.push_back({QStringLiteral("R %1 0,6W").arg(value),
                             QStringLiteral("Metallschichtwiderstand %1 Ohm, 1 %, 0,6 W").arg(value),
                             QStringLiteral("Passive Bauteile/Widerstände/Metallschicht 0,6 W"),
                             QStringLiteral("Axial 0,6 W"), 0.05, Resistors});
        }
    // Closes the SMD range at 1M, which the loop leaves out. Extending the loop to include 1e6
    // would create this name a second time and also add values up to 8M2.
    parts.push_back({QStringLiteral("R 1M 0805"), QStringLiteral("Widerstand 1 MOhm, 1 %, 0,125 W"),
                     QStringLiteral("Passive Bauteile/Widerstände/SMD 0805"), QStringLiteral("0805"), 0.02, SmdReels});
}

// Appends 24 ceramic values, one separate 100n, ten electrolytic capacitors and five inductors, 40
// parts in all.
void addCapacitors(std::vector<PartSpec>& parts)
{
    // Decades are in picofarads and the upper bound is included: the values run from 10 pF to 6.8
    // * 10000 = 68000 pF, written "68n".
    for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
        for (double base : E6) {
            // The result already ends in or contains the unit letter, so the description only adds
            // "F": 1000 pF gives "1n" and then "1nF".
            const QString value = capacitorValue(base * decade);
            parts.push_back({QStringLiteral("C %1 0805").arg(value),
                             QStringLiteral("Keramikkondensator %1F, 50 V").arg(value),
                             QStringLiteral("Passive Bauteile/Kondensatoren/Keramik SMD 0805"), QStringLiteral("0805"),
                             0.03, SmdReels});
        }
    // The next value after the loop's 68n, entered by hand with its own description and a lower
    // price. One more decade in the loop would produce "C 100n 0805" twice.
    parts.push_back({QStringLiteral("C 100n 0805"), QStringLiteral("Keramikkondensator 100 nF, X7R, 50 V"),
                     QStringLiteral("Passive Bauteile/Kondensatoren/Keramik SMD 0805"), QStringLiteral("0805"), 0.02,
                     SmdReels});
    // The voltage and the package don't follow from the capacitance by a formula, so each
    // electrolytic capacitor is listed with its own.
    struct Elko
    {
        // Finished value text that does not pass through capacitorValue(). It holds "µ" as UTF-8
        // and is therefore decoded with fromUtf8() before use.
        const char* value;
        int volts;
        const char* package;
    };
    // The first arg() fills %1 and the second %2, so the entry 2µ2 with 50 volts is named "Elko
    // 2µ2 50V". The package strings must match names in workshopPackages(), including the decimal
    // comma.
    for (const Elko& e : {Elko{"1µ", 50, "Radial 2,0"}, Elko{"2µ2", 50, "Radial 2,0"}, Elko{"4µ7", 50, "Radial 2,0"},
                          Elko{"10µ", 25, "Radial 2,0"}, Elko{"22µ", 25, "Radial 2,0"}, Elko{"47µ", 25, "Radial 2,0"},
                          Elko{"100µ", 25, "Radial 2,0"}, Elko{"220µ", 25, "Radial 3,5"},
                          Elko{"470µ", 16, "Radial 3,5"}, Elko{"1000µ", 16, "Radial 5,0"}})
        parts.push_back(
            {QStringLiteral("Elko %1 %2V").arg(QString::fromUtf8(e.value)).arg(e.volts),
             QStringLiteral("Elektrolytkondensator %1F, %2 V, 105 °C").arg(QString::fromUtf8(e.value)).arg(e.volts),
             QStringLiteral("Passive Bauteile/Kondensatoren/Elektrolyt"), QString::fromUtf8(e.package), 0.12,
             Capacitors});
    // Inductors have no box of their own and share the one for capacitors, with the same radial
    // package as the middle-sized electrolytic capacitors.
    for (const char* value : {"10µ", "22µ", "47µ", "100µ", "220µ"})
        parts.push_back({QStringLiteral("L %1").arg(QString::fromUtf8(value)),
                         QStringLiteral("Festinduktivität %1H, radial").arg(QString::fromUtf8(value)),
                         QStringLiteral("Passive Bauteile/Induktivitäten"), QStringLiteral("Radial 3,5"), 0.25,
                         Capacitors});
}

// Row format of the table below. It uses plain C strings, so the table needs no QString objects;
// addNamed() makes those when the catalogue is built.
struct Named
{
    const char* name;
    const char* description;
    // Full type path with "/" between levels. It must be spelled like a path of workshopTypes(),
    // umlauts included.
    const char* type;
    // Must equal a PackageSpec name character for character, for example "Schraubklemme 2-pol."
    // with its final dot.
    const char* package;
    double price;
    // Set for each row, since it can't be derived from the package: LM1117-3.3 is in SOT-223 yet
    // lies with the regulators, while the SOT-23 transistors lie in the SMD strips.
    Box box;
};

// Initialised by position in the field order of Named. The rows are copied into the catalogue in
// this order and come before the generated parts, so a row's place decides whether a shortened
// demo still includes it.
const Named namedParts[] = {
    {"BC547B", "NPN, 45 V, 100 mA, Kleinsignal", "Halbleiter/Transistoren/NPN", "TO-92", 0.05, Semiconductors},
    {"BC548C", "NPN, 30 V, 100 mA, hohe Verstärkung", "Halbleiter/Transistoren/NPN", "TO-92", 0.05, Semiconductors},
    {"BC337-40", "NPN, 45 V, 800 mA", "Halbleiter/Transistoren/NPN", "TO-92", 0.06, Semiconductors},
    {"2N2222A", "NPN, 40 V, 800 mA, Schalter", "Halbleiter/Transistoren/NPN", "TO-92", 0.08, Semiconductors},
    {"2N3904", "NPN, 40 V, 200 mA, Universal", "Halbleiter/Transistoren/NPN", "TO-92", 0.05, Semiconductors},
    {"MMBT3904", "NPN, 40 V, 200 mA, SMD", "Halbleiter/Transistoren/NPN", "SOT-23", 0.03, SmdStrips},
    {"BD139", "NPN, 80 V, 1,5 A, Treiber", "Halbleiter/Transistoren/NPN", "TO-126", 0.25, Semiconductors},
    {"TIP31C", "NPN, 100 V, 3 A, Leistung", "Halbleiter/Transistoren/NPN", "TO-220", 0.40, Semiconductors},
    {"BC557B", "PNP, 45 V, 100 mA, Kleinsignal", "Halbleiter/Transistoren/PNP", "TO-92", 0.05, Semiconductors},
    {"BC327-40", "PNP, 45 V, 800 mA", "Halbleiter/Transistoren/PNP", "TO-92", 0.06, Semiconductors},
    {"2N3906", "PNP, 40 V, 200 mA, Universal", "Halbleiter/Transistoren/PNP", "TO-92", 0.05, Semiconductors},
    {"MMBT3906", "PNP, 40 V, 200 mA, SMD", "Halbleiter/Transistoren/PNP", "SOT-23", 0.03, SmdStrips},
    {"BD140", "PNP, 80 V, 1,5 A, Treiber", "Halbleiter/Transistoren/PNP", "TO-126", 0.25, Semiconductors},
    {"TIP32C", "PNP, 100 V, 3 A, Leistung", "Halbleiter/Transistoren/PNP", "TO-220", 0.40, Semiconductors},
    {"2N7000", "N-MOSFET, 60 V, 200 mA", "Halbleiter/Transistoren/MOSFET N-Kanal", "TO-92", 0.10, Semiconductors},
    {"BSS138", "N-MOSFET, 50 V, 220 mA, Pegelwandler", "Halbleiter/Transistoren/MOSFET N-Kanal", "SOT-23", 0.05,
     SmdStrips},
    {"IRLZ44N", "N-MOSFET, 55 V, 47 A, Logikpegel", "Halbleiter/Transistoren/MOSFET N-Kanal", "TO-220", 0.90,
     Semiconductors},
    {"IRF540N", "N-MOSFET, 100 V, 33 A", "Halbleiter/Transistoren/MOSFET N-Kanal", "TO-220", 0.80, Semiconductors},
    {"AO3400A", "N-MOSFET, 30 V, 5,7 A, SMD", "Halbleiter/Transistoren/MOSFET N-Kanal", "SOT-23", 0.06, SmdStrips},
    {"IRF9540N", "P-MOSFET, 100 V, 23 A", "Halbleiter/Transistoren/MOSFET P-Kanal", "TO-220", 1.10, Semiconductors},
    {"AO3401A", "P-MOSFET, 30 V, 4 A, SMD", "Halbleiter/Transistoren/MOSFET P-Kanal", "SOT-23", 0.06, SmdStrips},
    {"BSS84", "P-MOSFET, 50 V, 130 mA", "Halbleiter/Transistoren/MOSFET P-Kanal", "SOT-23", 0.05, SmdStrips},
    {"1N4148", "Schaltdiode, 100 V, 200 mA", "Halbleiter/Dioden/Universaldioden", "DO-35", 0.02, Diodes},
    {"1N4007", "Gleichrichterdiode, 1000 V, 1 A", "Halbleiter/Dioden/Universaldioden", "DO-41", 0.03, Diodes},
    {"1N4001", "Gleichrichterdiode, 50 V, 1 A", "Halbleiter/Dioden/Universaldioden", "DO-41", 0.03, Diodes},
    {"LL4148", "Schaltdiode SMD, 100 V", "Halbleiter/Dioden/Universaldioden", "SOD-123", 0.02, SmdStrips},
    {"1N5819", "Schottky, 40 V, 1 A", "Halbleiter/Dioden/Schottky-Dioden", "DO-41", 0.06, Diodes},
    {"SS34", "Schottky SMD, 40 V, 3 A", "Halbleiter/Dioden/Schottky-Dioden", "SMA", 0.08, SmdStrips},
    {"BAT54", "Schottky, 30 V, 200 mA", "Halbleiter/Dioden/Schottky-Dioden", "SOD-123", 0.04, SmdStrips},
    {"BZX79-C3V3", "Z-Diode 3,3 V, 0,5 W", "Halbleiter/Dioden/Z-Dioden", "DO-35", 0.03, Diodes},
    {"BZX79-C5V1", "Z-Diode 5,1 V, 0,5 W", "Halbleiter/Dioden/Z-Dioden", "DO-35", 0.03, Diodes},
    {"BZX79-C12", "Z-Diode 12 V, 0,5 W", "Halbleiter/Dioden/Z-Dioden", "DO-35", 0.03, Diodes},
    {"LED 3mm rot", "Rot, 2 mA, diffus", "Halbleiter/LEDs/LED 3 mm", "LED 3 mm", 0.04, Leds},
    {"LED 3mm grün", "Grün, 2 mA, diffus", "Halbleiter/LEDs/LED 3 mm", "LED 3 mm", 0.04, Leds},
    {"LED 3mm gelb", "Gelb, 2 mA, diffus", "Halbleiter/LEDs/LED 3 mm", "LED 3 mm", 0.04, Leds},
    {"LED 5mm rot", "Rot, 20 mA, diffus", "Halbleiter/LEDs/LED 5 mm", "LED 5 mm", 0.05, Leds},
    {"LED 5mm grün", "Grün, 20 mA, diffus", "Halbleiter/LEDs/LED 5 mm", "LED 5 mm", 0.05, Leds},
    {"LED 5mm blau", "Blau, 20 mA, klar", "Halbleiter/LEDs/LED 5 mm", "LED 5 mm", 0.08, Leds},
    {"LED 5mm weiß", "Weiß, 20 mA, klar", "Halbleiter/LEDs/LED 5 mm", "LED 5 mm", 0.08, Leds},
    {"LED 0805 rot", "Rot, SMD", "Halbleiter/LEDs/SMD-LEDs", "0805", 0.03, SmdReels},
    {"LED 0805 grün", "Grün, SMD", "Halbleiter/LEDs/SMD-LEDs", "0805", 0.03, SmdReels},
    {"7805", "Festspannungsregler +5 V, 1 A", "ICs/Spannungsregler/Linearregler", "TO-220", 0.30, Regulators},
    {"7812", "Festspannungsregler +12 V, 1 A", "ICs/Spannungsregler/Linearregler", "TO-220", 0.30, Regulators},
    {"7905", "Festspannungsregler -5 V, 1 A", "ICs/Spannungsregler/Linearregler", "TO-220", 0.35, Regulators},
    {"78L05", "Festspannungsregler +5 V, 100 mA", "ICs/Spannungsregler/Linearregler", "TO-92", 0.15, Regulators},
    {"LM317T", "Einstellbar 1,2 bis 37 V, 1,5 A", "ICs/Spannungsregler/Linearregler", "TO-220", 0.45, Regulators},
    {"LM1117-3.3", "Low-Drop 3,3 V, 800 mA", "ICs/Spannungsregler/Linearregler", "SOT-223", 0.20, Regulators},
    {"LP2950-5.0", "Low-Drop 5 V, 100 mA, geringer Ruhestrom", "ICs/Spannungsregler/Linearregler", "TO-92", 0.35,
     Regulators},
    {"LM2596S-5.0", "Abwärtswandler 5 V, 3 A, 150 kHz", "ICs/Spannungsregler/Schaltregler", "TO-263", 1.20, Regulators},
    {"MC34063A", "DC/DC-Wandler, 1,5 A", "ICs/Spannungsregler/Schaltregler", "DIP-8", 0.35, Regulators},
    {"NE555P", "Timer, bipolar", "ICs/Timer", "DIP-8", 0.20, IcTubes},
    {"NE555D", "Timer, bipolar, SMD", "ICs/Timer", "SO-8", 0.18, SmdStrips},
    {"NE556N", "Doppeltimer", "ICs/Timer", "DIP-14", 0.35, IcTubes},
    {"ICM7555", "Timer, CMOS, geringer Strom", "ICs/Timer", "DIP-8", 0.60, IcTubes},
    {"LM358N", "Zweifach-OPV, Single Supply", "ICs/Operationsverstärker", "DIP-8", 0.15, IcTubes},
    {"LM358D", "Zweifach-OPV, SMD", "ICs/Operationsverstärker", "SO-8", 0.12, SmdStrips},
    {"LM324N", "Vierfach-OPV, Single Supply", "ICs/Operationsverstärker", "DIP-14", 0.20, IcTubes},
    {"TL072CP", "Zweifach-OPV, JFET-Eingang", "ICs/Operationsverstärker", "DIP-8", 0.30, IcTubes},
    {"TL074CN", "Vierfach-OPV, JFET-Eingang", "ICs/Operationsverstärker", "DIP-14", 0.40, IcTubes},
    {"NE5532P", "Zweifach-OPV, rauscharm, Audio", "ICs/Operationsverstärker", "DIP-8", 0.45, IcTubes},
    {"OP07CP", "Präzisions-OPV", "ICs/Operationsverstärker", "DIP-8", 0.70, IcTubes},
    {"MCP6002", "Zweifach-OPV, Rail-to-Rail, 1,8 V", "ICs/Operationsverstärker", "SO-8", 0.30, SmdStrips},
    {"74HC00", "Vier NAND mit zwei Eingängen", "ICs/Logik/74HC", "DIP-14", 0.15, IcTubes},
    {"74HC04", "Sechs Inverter", "ICs/Logik/74HC", "DIP-14", 0.15, IcTubes},
    {"74HC14", "Sechs Schmitt-Trigger-Inverter", "ICs/Logik/74HC", "DIP-14", 0.18, IcTubes},
    {"74HC138", "3-zu-8-Decoder", "ICs/Logik/74HC", "DIP-16", 0.20, IcTubes},
    {"74HC165", "8-Bit-Schieberegister, parallel ein", "ICs/Logik/74HC", "DIP-16", 0.25, IcTubes},
    {"74HC595", "8-Bit-Schieberegister mit Latch", "ICs/Logik/74HC", "DIP-16", 0.20, IcTubes},
    {"74HC245", "Achtfach-Bustreiber", "ICs/Logik/74HC", "DIP-20", 0.30, IcTubes},
    {"74HC595D", "8-Bit-Schieberegister, SMD", "ICs/Logik/74HC", "SO-16", 0.15, SmdStrips},
    {"ATtiny13A-PU", "AVR, 1 kB Flash, 8 Pins", "ICs/Mikrocontroller/AVR/ATtiny", "DIP-8", 0.70, Controllers},
    {"ATtiny85-20PU", "AVR, 8 kB Flash, 8 Pins", "ICs/Mikrocontroller/AVR/ATtiny", "DIP-8", 1.40, Controllers},
    {"ATtiny2313A-PU", "AVR, 2 kB Flash, UART", "ICs/Mikrocontroller/AVR/ATtiny", "DIP-20", 1.30, Controllers},
    {"ATmega328P-PU", "AVR, 32 kB Flash, 28 Pins", "ICs/Mikrocontroller/AVR/ATmega", "DIP-28", 2.60, Controllers},
    {"ATmega328P-AU", "AVR, 32 kB Flash, SMD", "ICs/Mikrocontroller/AVR/ATmega", "TQFP-32", 2.10, Controllers},
    {"ATmega32U4-AU", "AVR mit USB, 32 kB Flash", "ICs/Mikrocontroller/AVR/ATmega", "LQFP-48", 4.20, Controllers},
    {"STM32F103C8T6", "Cortex-M3, 64 kB Flash, 72 MHz", "ICs/Mikrocontroller/ARM Cortex-M", "LQFP-48", 3.10,
     Controllers},
    {"STM32G030F6P6", "Cortex-M0+, 32 kB Flash", "ICs/Mikrocontroller/ARM Cortex-M", "TSSOP-20", 0.90, Controllers},
    {"RP2040", "Zwei Cortex-M0+, 264 kB RAM, ohne Flash", "ICs/Mikrocontroller/ARM Cortex-M", "QFN-56", 0.95,
     Controllers},
    {"Stiftleiste 1x40 gerade", "Raster 2,54 mm, zum Ablängen", "Elektromechanik/Steckverbinder/Stiftleisten",
     "Stiftleiste 1x40", 0.25, Connectors},
    {"Stiftleiste 2x20 gerade", "Raster 2,54 mm, zweireihig", "Elektromechanik/Steckverbinder/Stiftleisten",
     "Stiftleiste 2x20", 0.45, Connectors},
    {"Buchsenleiste 1x8 gerade", "Raster 2,54 mm", "Elektromechanik/Steckverbinder/Buchsenleisten", "Buchsenleiste 1x8",
     0.20, Connectors},
    {"Schraubklemme 2-pol. 5,08", "Leiterplattenklemme, 16 A", "Elektromechanik/Steckverbinder/Schraubklemmen",
     "Schraubklemme 2-pol.", 0.25, Connectors},
    {"Taster 6x6 mm", "Kurzhubtaster, Höhe 5 mm", "Elektromechanik/Taster und Schalter", "Taster 6x6", 0.05, Mechanics},
    {"Relais 5V 1xUM", "Printrelais, Spule 5 V, 10 A", "Elektromechanik/Relais", "Relais 1xUM", 0.90, Mechanics},
    {"Relais 12V 1xUM", "Printrelais, Spule 12 V, 10 A", "Elektromechanik/Relais", "Relais 1xUM", 0.90, Mechanics},
};

void addNamed(std::vector<PartSpec>& parts)
{
    // Several texts contain umlauts or "ß", which is why the strings are decoded explicitly as
    // UTF-8. Type, package and box are copied without a lookup, so a misspelling isn't noticed
    // here.
    for (const Named& n : namedParts)
        parts.push_back({QString::fromUtf8(n.name), QString::fromUtf8(n.description), QString::fromUtf8(n.type),
                         QString::fromUtf8(n.package), n.price, n.box});
}

} // namespace

QString resistorValue(double ohms)
{
    // Exactly three entries, ones, thousands and millions, because engineering() indexes up to 2.
    // The empty first entry is what selects the "R" notation for fractions.
    static const char* const units[3] = {"", "k", "M"};
    return engineering(ohms, units);
}

QString capacitorValue(double picofarads)
{
    // Each step is a factor of 1000 starting from picofarads, so 2.2e6 pF comes out as "2µ2".
    static const char* const units[3] = {"p", "n", "µ"};
    return engineering(picofarads, units);
}

// The vector is built on the first call and never changed afterwards, so references to its
// elements stay valid until static objects are destroyed at exit.
const std::vector<PartSpec>& workshopParts()
{
    // The lambda is called at once, which allows several filling steps while the finished vector
    // remains const.
    static const std::vector<PartSpec> parts = [] {
        std::vector<PartSpec> all;
        // Named parts first: a small demo (a short --count) still has some of every kind.
        addNamed(all);
        addResistors(all);
        addCapacitors(all);
        return all;
    }();
    return parts;
}

} // namespace demo
