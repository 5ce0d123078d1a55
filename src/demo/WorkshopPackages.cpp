/*
 * Holds the demo workshop's package table as one read-only vector, built on first use and then
 * shared by its callers. A catalogue part refers to a row by the text of its name, for instance
 * "DIP-8", so the names act as keys and must stay spelled exactly as in the parts list.
 */
#include "demo/WorkshopPackages.h"

namespace demo {

// Returns a reference to a function-local static, so references and pointers into the table stay
// valid until static objects are destroyed at program exit. Initialisation runs once, even when
// several threads make the first call together.
const std::vector<PackageSpec>& workshopPackages()
{
    // Rows fill PackageSpec by position: name, pins, pitch in millimetres, smd, outline, text. A
    // reordered struct field needs the same change in each row. For a two-terminal part the pitch
    // is the distance between its two ends or leads: "0805" has 2.00, the 2,0 mm length given in
    // its text.
    static const std::vector<PackageSpec> packages = {
        {"TO-92", 3, 1.27, false, Outline::Single, "Kunststoff, drei Beine in einer Reihe"},
        {"TO-126", 3, 2.29, false, Outline::Tab, "Kunststoff mit Befestigungsloch"},
        {"TO-220", 3, 2.54, false, Outline::Tab, "Metallfahne zum Kühlkörper"},
        {"TO-263", 3, 2.54, true, Outline::Tab, "D2PAK, Fahne aufgelötet"},
        {"SOT-23", 3, 0.95, true, Outline::Single, "Kleinsignal SMD"},
        {"SOT-23-5", 5, 0.95, true, Outline::Dual, "Fünf Anschlüsse"},
        {"SOT-223", 4, 2.30, true, Outline::Tab, "Mit Kühlfahne"},
        {"DIP-8", 8, 2.54, false, Outline::Dual, "Dual in-line, 300 mil"},
        {"DIP-14", 14, 2.54, false, Outline::Dual, "Dual in-line, 300 mil"},
        {"DIP-16", 16, 2.54, false, Outline::Dual, "Dual in-line, 300 mil"},
        {"DIP-20", 20, 2.54, false, Outline::Dual, "Dual in-line, 300 mil"},
        {"DIP-28", 28, 2.54, false, Outline::Dual, "Dual in-line, 300 mil"},
        {"SO-8", 8, 1.27, true, Outline::Dual, "Small outline, 150 mil"},
        {"SO-14", 14, 1.27, true, Outline::Dual, "Small outline, 150 mil"},
        {"SO-16", 16, 1.27, true, Outline::Dual, "Small outline, 150 mil"},
        {"TSSOP-20", 20, 0.65, true, Outline::Dual, "Dünn, feines Raster"},
        {"TQFP-32", 32, 0.80, true, Outline::Quad, "Quad flat, 7 x 7 mm"},
        {"LQFP-48", 48, 0.50, true, Outline::Quad, "Quad flat, 7 x 7 mm"},
        {"QFN-56", 56, 0.40, true, Outline::Quad, "Ohne Beine, 7 x 7 mm"},
        {"DO-35", 2, 7.62, false, Outline::Axial, "Glas, axial"},
        {"DO-41", 2, 10.16, false, Outline::Axial, "Kunststoff, axial"},
        {"SOD-123", 2, 3.65, true, Outline::Chip, "Diode SMD"},
        {"SMA", 2, 4.30, true, Outline::Chip, "Diode SMD, DO-214AC"},
        {"0805", 2, 2.00, true, Outline::Chip, "2,0 x 1,25 mm"},
        {"1206", 2, 3.20, true, Outline::Chip, "3,2 x 1,6 mm"},
        {"Axial 0,6 W", 2, 10.16, false, Outline::Axial, "Widerstand bedrahtet"},
        {"Radial 2,0", 2, 2.00, false, Outline::Radial, "Elko 5 mm Durchmesser"},
        {"Radial 3,5", 2, 3.50, false, Outline::Radial, "Elko 8 mm Durchmesser"},
        {"Radial 5,0", 2, 5.00, false, Outline::Radial, "Elko 10 mm Durchmesser"},
        {"LED 3 mm", 2, 2.54, false, Outline::Radial, "Rund, bedrahtet"},
        {"LED 5 mm", 2, 2.54, false, Outline::Radial, "Rund, bedrahtet"},
        {"Stiftleiste 1x40", 40, 2.54, false, Outline::Single, "Zum Ablängen"},
        {"Stiftleiste 2x20", 40, 2.54, false, Outline::Dual, "Zweireihig"},
        {"Buchsenleiste 1x8", 8, 2.54, false, Outline::Single, "Gerade"},
        {"Schraubklemme 2-pol.", 2, 5.08, false, Outline::Single, "Für Leiterplatten"},
        {"Taster 6x6", 4, 4.50, false, Outline::Dual, "Kurzhubtaster"},
        {"Relais 1xUM", 6, 2.54, false, Outline::Dual, "Printrelais, ein Umschalter"},
    };
    return packages;
}

} // namespace demo
