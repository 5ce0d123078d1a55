#include "tools/ReadSnapshot.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "tools/CopyTable.h"

namespace tools {

ReadSnapshot::ReadSnapshot(db::Connection& DB) : FDB(DB)
{
    if (DB.isSqlite()) {
        DB.exec(QStringLiteral("BEGIN"));
        // SQLite takes its read lock at the first read, not at BEGIN: read now, so the moment is this one.
        copyTables().front().rowCount(DB);
        return;
    }
    // A snapshot holds only under repeatable read, whatever the server's default is.
    DB.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    DB.exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
}

ReadSnapshot::~ReadSnapshot()
{
    try {
        FDB.exec(QStringLiteral("ROLLBACK"));
    } catch (const db::Error&) {
        // A lost link ends the transaction by itself.
    }
}

} // namespace tools
