/*
 * Creates a table on a server only after a probe has failed for lack of it.
 */
#include "db/MissingTable.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Rows.h"

namespace db {

namespace {

constexpr int MysqlNoSuchTable = 1146;

} // namespace

void ensureTable(Connection& DB, const QString& table, const QString& create)
{
    if (DB.isSqlite()) { // a question to the file's own catalogue
        DB.exec(create);
        return;
    }
    try {
        queryRows(DB, QStringLiteral("SELECT 1 FROM `%1` WHERE 1 = 0").arg(table));
    } catch (const Error& error) {
        // Any other failure, such as a broken link, says nothing about the table and goes to the
        // caller.
        if (error.number() != MysqlNoSuchTable)
            throw;
        DB.exec(create);
    }
}

} // namespace db
