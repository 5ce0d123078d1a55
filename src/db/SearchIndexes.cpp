/*
 * Gives SQLite's name index and the ORDER BY the same collation, without which SQLite would have
 * to sort the rows itself.
 */
#include "db/SearchIndexes.h"

#include "db/Connection.h"

namespace db {

void createNameIndex(Connection& DB)
{
    if (DB.isSqlite())
        DB.exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS bauteil_Bezeichnung_NC ON bauteil(Bezeichnung COLLATE NOCASE)"));
}

const char* componentNameOrder(const Connection& DB)
{
    return DB.isSqlite() ? "Bezeichnung COLLATE NOCASE, ID" : "Bezeichnung, ID";
}

} // namespace db
