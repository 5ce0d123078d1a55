/*
 * Supplies the demo workshop's invented suppliers and its storage boxes as two constant tables.
 * Each accessor builds its vector on the first call and returns a reference to that same vector
 * from then on, so a caller can keep the reference while the program runs. The entries only point
 * to string literals, so nothing in them has to be freed.
 */
#include "demo/WorkshopPlaces.h"

namespace demo {

// SupplierSpec is filled by position and all its fields are const char*, so two swapped values
// would still compile. A prefix brings its own separator, down to the trailing blank of "RK ";
// trimming it would change how the order numbers begin.
const std::vector<SupplierSpec>& workshopSuppliers()
{
    // Invented firms: names, streets and postcodes made up, telephone numbers in the unassigned 000 area.
    static const std::vector<SupplierSpec> suppliers = {
        {"Bauteilkiste Nord", "Bauteilkiste Nord Beispiel-GmbH", "Spulendeich 12", "00101", "Musterhaven",
         "Frau Jansen", "+49 000 1000123", "bauteilkiste-nord.example", "K-104711", "BKN-"},
        {"Lötpunkt", "Lötpunkt Beispielhandel KG", "Am Lötkolben 3", "00102", "Zinnstadt", "Herr Albrecht",
         "+49 000 1000188", "loetpunkt.example", "77812", "LP"},
        {"Ohmsche Teile", "Ohmsche Teile Beispiel-OHG", "Widerstandsweg 47", "00103", "Ohmhausen", "Frau Demir",
         "+49 000 1000014", "ohmsche-teile.example", "OT-2210", "OT."},
        {"Platinenhof", "Platinenhof Süd Beispiel-GmbH", "Leiterbahnstraße 8", "00104", "Lötingen", "Herr Brenner",
         "+49 000 1000170", "platinenhof.example", "PH/5531", "PH-"},
        {"Kondensatorei", "Kondensatorei Quastmann Beispiel-e.K.", "Kondensatorgasse 21", "00105", "Faradorf",
         "Herr Schuster", "+49 000 1000102", "kondensatorei.example", "31415", "KQ"},
        {"Restposten Kramer", "Beispiel-Restposten Kramer", "Hinterhof 5", "00106", "Kramersfeld", "Herr Kramer",
         "+49 000 1000199", "restposten-kramer.example", "", "RK "},
    };
    return suppliers;
}

// The order counts: PartSpec::box is an index into this vector, from 0 for the resistor box to 11
// for "Kasten Mechanik". Append new boxes at the end, since one inserted at index 3 would shift
// the parts of all boxes behind it.
const std::vector<BoxSpec>& workshopBoxes()
{
    static const std::vector<BoxSpec> boxes = {
        {"Sortimentskasten Widerstände", "Regal A, Boden 1", "klein, 24 Fächer"},
        {"Sortimentskasten Kondensatoren", "Regal A, Boden 1", "klein, 24 Fächer"},
        {"Sortimentskasten Halbleiter", "Regal A, Boden 2", "mittel, 32 Fächer"},
        {"Sortimentskasten Dioden", "Regal A, Boden 2", "klein, 24 Fächer"},
        {"Sortimentskasten LEDs", "Regal A, Boden 3", "klein, 24 Fächer"},
        {"IC-Stangenkasten", "Regal A, Boden 3", "lang, 12 Stangen"},
        {"SMD-Rollenmagazin", "Regal B, Boden 1", "groß, 40 Rollen"},
        {"SMD-Streifenbox", "Werkbank, Schublade 1", "flach, 60 Fächer"},
        {"Schublade Regler", "Werkbank, Schublade 2", "Schublade 40 x 30 cm"},
        {"Schublade Mikrocontroller", "Werkbank, Schublade 3", "Schublade 40 x 30 cm"},
        {"Kasten Steckverbinder", "Regal B, Boden 2", "mittel, 16 Fächer"},
        {"Kasten Mechanik", "Regal B, Boden 3", "groß, 8 Fächer"},
    };
    return boxes;
}

} // namespace demo
