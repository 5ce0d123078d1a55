#include "db/Schema.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/SchemaTables.h"

namespace db {

namespace {

void addTableLines(Dataset& query, const SchemaTable& table)
{
    const QString name = QString::fromLatin1(table.name);
    // `case` is a keyword: the statement names it in single quotes, which SQLite reads as a name here.
    query.addSql(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (").arg(name == u"case" ? QStringLiteral("'case'") : name));
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const bool last = i + 1 == table.columns.size();
        query.addSql(QStringLiteral("%1 %2%3").arg(QLatin1String(table.columns[i].name),
                                                   QLatin1String(table.columns[i].sqliteType),
                                                   last ? QString() : QStringLiteral(",")));
    }
    query.addSql(QStringLiteral(");"));
}

bool hasComponentTable(Dataset& query)
{
    query.addSql(QStringLiteral("SELECT tbl_name FROM"));
    query.addSql(QStringLiteral("(SELECT * FROM sqlite_master UNION ALL"));
    query.addSql(QStringLiteral("SELECT * FROM sqlite_temp_master)"));
    query.addSql(QStringLiteral("WHERE tbl_name LIKE 'bauteil' AND type!='meta'"));
    query.addSql(QStringLiteral("ORDER BY type DESC, name"));
    query.open();
    const bool found = !query.isEmpty();
    query.close();
    query.clearSql();
    return found;
}

// One transaction: a program ended half-way leaves no half-built schema, which the check for `bauteil` would
// take for complete or whose indexes would block every later attempt.
void createSchema(Connection& DB, Dataset& query)
{
    DB.exec(QStringLiteral("BEGIN"));
    for (const SchemaTable& table : schemaTables()) {
        addTableLines(query, table);
        query.execSQL();
        for (const char* index : table.indexes) {
            query.setSql(QString::fromLatin1(index));
            query.execSQL();
        }
        query.clearSql();
    }
    DB.exec(QStringLiteral("COMMIT"));
}

} // namespace

// A failing statement ends it with the trace still naming it. The connection is closed then (which rolls an
// open transaction back), so the timer's attempts find it closed and retry like after any failed connect; a
// file that is not a database or is locked fails at the first read and is never written.
void CreateTables(Connection& DB)
{
    uErrMessages::Enter(QStringLiteral("CreateTables"));
    DB.connect();
    try {
        Dataset query(DB, QStringLiteral("qCreateTables"));
        if (!hasComponentTable(query))
            createSchema(DB, query);
    } catch (...) {
        DB.disconnect();
        throw;
    }
    DB.disconnect();
    uErrMessages::Leave();
}

} // namespace db
