// Runs the schema creation on an SQLite file and ends the process abruptly, as a killed program ends, when the
// given statement (counted from 1) begins. Exits with 3 when the creation finished before that statement.
//   interrupted_schema_creation FILE STATEMENT

#include "db/Connection.h"
#include "db/Schema.h"

#include <cstdlib>
#include <sqlite3.h>
#include <unistd.h>

namespace {

long StopAt = 0;
long Begun = 0;

int onStatement(unsigned, void*, void*, void*)
{
    if (++Begun == StopAt)
        _exit(9); // no destructors, no rollback: what a kill leaves behind
    return 0;
}

int watchStatements(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    StopAt = std::strtol(argv[2], nullptr, 10);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchStatements));
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = QString::fromLocal8Bit(argv[1]);
    try {
        db::CreateTables(DB);
    } catch (...) {
        return 1;
    }
    return 3;
}
