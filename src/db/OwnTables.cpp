/*
 * Holds a process-wide list of pointers to table descriptions and turns descriptions into SQL for
 * SQLite or MySQL. Registration fills the list and sorts it, and ownTables hands out a copy.
 * createMissingTables works on the tables passed to it, not on the list: it asks tableExists about
 * each and runs what createStatements returns for those not found.
 */
#include "db/OwnTables.h"

#include "db/Connection.h"
#include "db/Rows.h"

#include <algorithm>

namespace db {

namespace {

std::vector<const OwnTable*>& registry()
{
    // Built on first use, so a static object in another file can register before this file's own
    // statics are initialised.
    static std::vector<const OwnTable*> tables;
    return tables;
}

QString mysqlType(const QString& sqliteType)
{
    // Matched by prefix, so anything after the key words, such as AUTOINCREMENT, is dropped; the
    // types below must match exactly.
    if (sqliteType.startsWith(QLatin1String("INTEGER NOT NULL PRIMARY KEY")))
        return QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
    if (sqliteType == u"INTEGER")
        return QStringLiteral("INT");
    if (sqliteType == u"REAL")
        return QStringLiteral("DATETIME");
    return sqliteType;
}

} // namespace

bool registerOwnTables(const std::vector<OwnTable>& tables)
{
    std::vector<const OwnTable*>& all = registry();
    // Only addresses are kept: growing the caller's vector later would leave them dangling.
    for (const OwnTable& table : tables)
        all.push_back(&table);
    // Static objects register in an order the linker chooses: the copy order is the tables' own.
    std::stable_sort(all.begin(), all.end(), [](const OwnTable* a, const OwnTable* b) { return a->order < b->order; });
    return true;
}

std::vector<const OwnTable*> ownTables()
{
    return registry();
}

bool tableExists(Connection& DB, const QString& table)
{
    const QString sql = DB.isSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                       "name = :t")
                                      : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                       "table_schema = DATABASE() AND table_name = :t");
    return !queryRows(DB, sql, {{QStringLiteral("t"), table}}).empty();
}

QStringList createStatements(const SchemaTable& table, bool sqlite)
{
    QStringList columns;
    for (const SchemaColumn& column : table.columns) {
        const QString type = QString::fromLatin1(column.sqliteType);
        columns << QString::fromLatin1(column.name) + u' ' + (sqlite ? type : mysqlType(type));
    }
    QStringList statements{QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)%3")
                               .arg(QString::fromLatin1(table.name), columns.join(QStringLiteral(", ")),
                                    sqlite ? QString() : QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"))};
    // Index statements go out unchanged on both engines, so their text must suit both.
    for (const SchemaIndex& index : table.indexes)
        statements << QString::fromLatin1(index.statement);
    return statements;
}

void createMissingTables(Connection& DB, const std::vector<OwnTable>& tables)
{
    // An existing table is skipped whole, its indexes included.
    for (const OwnTable& table : tables)
        if (!tableExists(DB, QString::fromLatin1(table.schema.name)))
            for (const QString& statement : createStatements(table.schema, DB.isSqlite()))
                DB.exec(statement);
}

} // namespace db
