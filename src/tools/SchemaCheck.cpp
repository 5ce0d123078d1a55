/*
 * Tests whether a database can be read and holds the expected tables and columns, counts its rows,
 * and builds the schema on a server. The two checks run a cheap query and turn a db::Error into a
 * std::runtime_error. requireReadable belongs before requireSchema, or a locked file would be
 * reported as a missing table.
 */
#include "tools/SchemaCheck.h"

#include "db/Rows.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/SqlScript.h"
#include "db/Transaction.h"
#include "tools/OwnTables.h"

#include <QFile>
#include <stdexcept>

namespace tools {

namespace {

// The program's tables that a server database has, by the catalogue.
QStringList serverTables(db::Connection& DB)
{
    QStringList names;
    // The lookup below is case-sensitive, so the server's spelling is lowered to meet the names in
    // copyTables().
    db::forEachRow(DB,
                   QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"),
                   {}, [&names](const db::Row& row) { names << row.at(0).toString().toLower(); });
    QStringList tables;
    for (const CopyTable& table : copyTables())
        if (names.contains(table.name()))
            tables << table.name();
    return tables;
}

} // namespace

void requireReadable(db::Connection& DB, const QString& role)
{
    try {
        // SQLite opens a file without reading it; this first query is what brings out a damaged
        // one.
        db::queryValue(DB, DB.isSqlite() ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                                         : QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES"));
    } catch (const db::Error& error) {
        throw std::runtime_error(
            QStringLiteral("%1: die Datenbank lässt sich nicht lesen: %2").arg(role, error.message()).toStdString());
    }
}

void requireSchema(db::Connection& DB, const QString& role)
{
    for (const CopyTable& table : copyTables()) {
        try {
            // No row comes back, but the engine must still resolve the table and its columns, so a
            // missing one fails even when the table is empty.
            db::queryValue(DB, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                   .arg(table.columns().join(QStringLiteral(", ")), table.quotedName()));
        } catch (const db::Error& error) {
            throw std::runtime_error(QStringLiteral("%1: Tabelle %2 fehlt oder passt nicht zum Schema: %3")
                                         .arg(role, table.name(), error.message())
                                         .toStdString());
        }
    }
}

// The nine tables are counted without an existence test, so requireSchema belongs before this.
QStringList tablesWithRows(db::Connection& DB)
{
    QStringList tables;
    for (const CopyTable& table : allTablesOf(DB))
        if (const long long rows = table.rowCount(DB); rows > 0)
            tables << QStringLiteral("%1: %2 Zeilen").arg(table.name()).arg(rows);
    return tables;
}

void runSchemaStatement(db::Connection& DB, const QString& statement)
{
    db::retryTransaction([&] { DB.exec(statement); });
}

QStringList loadMysqlSchema(db::Connection& DB)
{
    // Noted before the script runs, as IF NOT EXISTS does not tell what was made: with two of nine
    // tables present, seven are returned.
    const QStringList before = serverTables(DB);
    QFile script(QStringLiteral(":/sql/mysql-schema.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("Das Schema sql/mysql-schema.sql fehlt im Programm");
    for (const QString& statement : db::sqlScriptStatements(QString::fromUtf8(script.readAll())))
        runSchemaStatement(DB, statement);
    QStringList made;
    for (const QString& table : serverTables(DB))
        if (!before.contains(table))
            made << table;
    return made;
}

} // namespace tools
