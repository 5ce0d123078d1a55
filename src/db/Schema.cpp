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

} // namespace

// No protection of its own: a failing statement ends it with the trace still naming it, and the
// connection stays open.
void CreateTables(Connection& DB)
{
    uErrMessages::Enter(QStringLiteral("CreateTables"));
    DB.connect();
    auto query = std::make_unique<Dataset>(DB, QStringLiteral("qCreateTables"));
    query->addSql(QStringLiteral("SELECT tbl_name FROM"));
    query->addSql(QStringLiteral("(SELECT * FROM sqlite_master UNION ALL"));
    query->addSql(QStringLiteral("SELECT * FROM sqlite_temp_master)"));
    query->addSql(QStringLiteral("WHERE tbl_name LIKE 'bauteil' AND type!='meta'"));
    query->addSql(QStringLiteral("ORDER BY type DESC, name"));
    query->open();
    if (!query->isEmpty()) {
        query->close();
        query.reset();
        DB.disconnect();
        uErrMessages::Leave();
        return;
    }
    query->close();
    query->clearSql();
    for (const SchemaTable& table : schemaTables()) {
        addTableLines(*query, table);
        query->execSQL();
        for (const char* index : table.indexes) {
            query->setSql(QString::fromLatin1(index));
            query->execSQL();
        }
        query->clearSql();
    }
    DB.disconnect();
    query.reset();
    uErrMessages::Leave();
}

} // namespace db
