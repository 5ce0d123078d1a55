/*
 * Defines the layout of three tables as one static list and registers it while the program loads;
 * ensureBomTables uses the same list to create what is missing, so both see one definition.
 */
#include "bom/BomTables.h"

#include "db/Connection.h"

namespace bom {

const std::vector<db::OwnTable>& bomTables()
{
    // Built on the first call, so the initialiser of Registered below can use it during static
    // initialisation. Platine and Datei must stay at least as wide as the 100 and 250 characters
    // to which BuildBooking.cpp cuts their values.
    static const std::vector<db::OwnTable> tables = {
        {{"bom_zuordnung",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Wert", "VARCHAR(100)"},
           {"Footprint", "VARCHAR(150)"},
           {"MPN", "VARCHAR(100)"},
           {"Bauteil_ID", "INTEGER"},
           {"AendDatum", "REAL"}},
          {}},
         100},
        {{"bom_bau",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Platine", "VARCHAR(100)"},
           {"Datei", "VARCHAR(250)"},
           {"Anzahl", "INTEGER"},
           {"Zurueck", "INTEGER"},
           {"AendDatum", "REAL"}},
          {}},
         110},
        {{"bom_bau_posten",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Bau_ID", "INTEGER"},
           {"Bauteil_ID", "INTEGER"},
           {"BauteilLager_ID", "INTEGER"},
           {"Menge", "INTEGER"},
           {"AendDatum", "REAL"}},
          {}},
         120},
    };
    return tables;
}

namespace {
[[maybe_unused]] const bool Registered = db::registerOwnTables(bomTables());
} // namespace

void ensureBomTables(db::Connection& DB)
{
    db::createMissingTables(DB, bomTables());
}

} // namespace bom
