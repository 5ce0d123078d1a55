/*
 * Checks databases before a copy and sets up the schema on a server. requireReadable and
 * requireSchema run queries whose results do not matter, and turn a database error into a message
 * naming the database's role. tablesWithRows reports what a target already holds. loadMysqlSchema
 * runs the built-in script and compares the server's tables before and after.
 */
#include "tools/SchemaCheck.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/SqlScript.h"
#include "db/Transaction.h"
#include "tools/OwnTables.h"

#include <QFile>
#include <stdexcept>

namespace tools {

namespace {

// For queries that are run only to see whether they fail.
class IgnoreRows : public db::RowSink
{
public:
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override {}
};

// The program's tables that a server database has, by the catalogue.
QStringList serverTables(db::Connection& DB)
{
    class Names : public db::RowSink
    {
    public:
        QStringList names;
        void columns(const std::vector<db::ResultColumn>&) override {}
        // Lowered because a server may report names in another case, while the comparison below is
        // case-sensitive.
        void row(const std::vector<QVariant>& values) override { names << values.at(0).toString().toLower(); }
    } found;
    DB.query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"), {},
             found);
    QStringList tables;
    // Going through copyTables() keeps the schema's order and leaves out foreign tables in the
    // same database.
    for (const CopyTable& table : copyTables())
        if (found.names.contains(table.name()))
            tables << table.name();
    return tables;
}

} // namespace

void requireReadable(db::Connection& DB, const QString& role)
{
    IgnoreRows none;
    try {
        // SQLite reads a file's content only at the first query, so a file that is no database
        // shows up here, not on opening.
        DB.query(DB.isSqlite() ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master")
                               : QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES"),
                 {}, none);
    } catch (const db::Error& error) {
        throw std::runtime_error(
            QStringLiteral("%1: die Datenbank lässt sich nicht lesen: %2").arg(role, error.message()).toStdString());
    }
}

void requireSchema(db::Connection& DB, const QString& role)
{
    for (const CopyTable& table : copyTables()) {
        IgnoreRows none;
        try {
            // The condition is never true, so no rows come back, but the engine must still resolve
            // the table and every column name. A missing column therefore fails as a missing table
            // does; extra columns go unnoticed.
            DB.query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                         .arg(table.columns().join(QStringLiteral(", ")), table.quotedName()),
                     {}, none);
        } catch (const db::Error& error) {
            throw std::runtime_error(QStringLiteral("%1: Tabelle %2 fehlt oder passt nicht zum Schema: %3")
                                         .arg(role, table.name(), error.message())
                                         .toStdString());
        }
    }
}

QStringList tablesWithRows(db::Connection& DB)
{
    QStringList tables;
    // Includes the program's own tables. An entry reads like "case: 12 Zeilen", meant for messages
    // and not as a table name.
    for (const CopyTable& table : allTablesOf(DB))
        if (const long long rows = table.rowCount(DB); rows > 0)
            tables << QStringLiteral("%1: %2 Zeilen").arg(table.name()).arg(rows);
    return tables;
}

void runSchemaStatement(db::Connection& DB, const QString& statement)
{
    // No db::Transaction is opened here; the wrapper only repeats the statement.
    db::retryTransaction([&] { DB.exec(statement); });
}

QStringList loadMysqlSchema(db::Connection& DB)
{
    // Must be taken before the script runs, since the result is the difference between the two
    // lists.
    const QStringList before = serverTables(DB);
    QFile script(QStringLiteral(":/sql/mysql-schema.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("Das Schema sql/mysql-schema.sql fehlt im Programm");
    // Each statement runs on its own. If one fails, the exception ends the loop and tables made by
    // earlier ones remain.
    for (const QString& statement : db::sqlScriptStatements(QString::fromUtf8(script.readAll())))
        runSchemaStatement(DB, statement);
    QStringList made;
    for (const QString& table : serverTables(DB))
        if (!before.contains(table))
            made << table;
    return made;
}

} // namespace tools
