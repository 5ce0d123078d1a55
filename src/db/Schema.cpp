#include "db/Schema.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/SchemaTables.h"

#include <QSet>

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

// The tables and indexes the file holds, as "table bauteil", "index adr_foto_ID_IX": SQLite's names ignore ASCII
// case, so a table `BAUTEIL` is `bauteil`; a table that holds an index's name is no index.
QSet<QString> catalogue(Dataset& query)
{
    query.setSql(QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('table', 'index')"));
    query.open();
    QSet<QString> entries;
    for (; !query.eof(); query.next())
        entries.insert(query.field(0).asString().toLower());
    query.close();
    query.clearSql();
    return entries;
}

bool lacks(const QSet<QString>& catalogue, const char* type, const char* name)
{
    return !catalogue.contains(QStringLiteral("%1 %2").arg(QLatin1String(type), QLatin1String(name)).toLower());
}

// Creates what the file lacks, whatever an earlier version or an interrupted start left behind: tables and
// indexes that exist are kept with their rows. One transaction, so that a program ended half-way leaves the
// file as it found it; a complete file is only read.
void createMissing(Connection& DB, Dataset& query)
{
    DB.exec(QStringLiteral("BEGIN"));
    const QSet<QString> existing = catalogue(query);
    for (const SchemaTable& table : schemaTables()) {
        if (lacks(existing, "table", table.name)) {
            addTableLines(query, table);
            query.execSQL();
        }
        for (const SchemaIndex& index : table.indexes) {
            if (lacks(existing, "index", index.name)) {
                query.setSql(QString::fromLatin1(index.statement));
                query.execSQL();
            }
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
        createMissing(DB, query);
    } catch (...) {
        DB.disconnect();
        throw;
    }
    DB.disconnect();
    uErrMessages::Leave();
}

} // namespace db
