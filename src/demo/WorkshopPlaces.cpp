#include "demo/WorkshopPlaces.h"

namespace demo {

const std::vector<SupplierSpec>& workshopSuppliers()
{
    static const std::vector<SupplierSpec> suppliers = {
        {"Bauteilkiste Nord", "Bauteilkiste Nord GmbH", "Deichstraße 12", "27568", "Bremerhaven", "Frau Jansen",
         "0471 5550123", "bauteilkiste-nord.example", "K-104711", "BKN-"},
        {"Lötpunkt", "Lötpunkt Handels KG", "Am Lötkolben 3", "09111", "Chemnitz", "Herr Albrecht", "0371 5550188",
         "loetpunkt.example", "77812", "LP"},
        {"Ohmsche Teile", "Ohmsche Teile OHG", "Widerstandsweg 47", "91052", "Erlangen", "Frau Demir", "09131 555014",
         "ohmsche-teile.example", "OT-2210", "OT."},
        {"Platinenhof", "Platinenhof Süd GmbH", "Leiterbahnstraße 8", "79098", "Freiburg", "Herr Brenner",
         "0761 5550170", "platinenhof.example", "PH/5531", "PH-"},
        {"Voltwerk", "Voltwerk Komponenten e.K.", "Kondensatorgasse 21", "04109", "Leipzig", "Herr Schuster",
         "0341 5550102", "voltwerk.example", "31415", "VW"},
        {"Restposten Kramer", "Elektronik-Restposten Kramer", "Hinterhof 5", "44135", "Dortmund", "Herr Kramer",
         "0231 5550199", "restposten-kramer.example", "", "RK "},
    };
    return suppliers;
}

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
