/*
 * Builds one text mark per table from its largest ID and a write mark the engine keeps, so that a
 * caller can compare marks instead of reading rows. The ID part comes from one query on both
 * engines; lastWriteMarks() then appends '|' and either SQLite's file-wide version or the MariaDB
 * table's own time. Nothing is remembered between calls.
 */
#include "db/TableChanges.h"

#include "db/Connection.h"
#include "db/Rows.h"

#include <vector>

namespace db {

namespace {

// Every table's largest key in one statement: one round trip to a server, whatever the number of tables.
std::map<QString, QString> largestKeys(Connection& DB, const std::set<QString>& tables)
{
    QStringList maxima;
    for (const QString& table : tables)
        maxima << QStringLiteral("(SELECT MAX(ID) FROM `%1`)").arg(table);
    const std::vector<Row> result = queryRows(DB, QStringLiteral("SELECT ") + maxima.join(u','));
    std::map<QString, QString> keys;
    int column = 0;
    // The set iterates in the same sorted order as above, so for {a, b} column 0 is a's maximum
    // and column 1 is b's.
    for (const QString& table : tables)
        keys[table] = result.front().at(std::size_t(column++)).toString();
    return keys;
}

QString sqliteDataVersion(Connection& DB)
{
    return queryValue(DB, QStringLiteral("PRAGMA data_version")).toString();
}

std::map<QString, QString> mariadbWriteTimes(Connection& DB, const std::set<QString>& tables)
{
    QStringList names;
    Params params;
    for (const QString& table : tables) {
        // The first table gives ":t0" in the SQL and "t0", without the colon, in the parameters.
        names << QStringLiteral(":t%1").arg(params.size());
        params.emplace_back(names.last().mid(1), table);
    }
    const std::vector<Row> result =
        queryRows(DB,
                  QStringLiteral("SELECT TABLE_NAME, UPDATE_TIME, UPDATE_TIME >= NOW() - INTERVAL 1 SECOND "
                                 "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (") +
                      names.join(u',') + u')',
                  params);
    // Keyed in lower case, as the server may spell a name differently from the caller;
    // lastWriteMarks() looks names up the same way.
    std::map<QString, QString> times;
    for (const Row& row : result)
        times[row[0].toString().toLower()] = row[1].toString() + (row[2].toInt() ? QStringLiteral("?") : QString());
    return times;
}

} // namespace

std::map<QString, QString> lastWriteMarks(Connection& DB, const std::set<QString>& tables)
{
    // Without tables the SELECT would have an empty column list.
    if (tables.empty())
        return {};
    std::map<QString, QString> marks = largestKeys(DB, tables);
    if (DB.isSqlite()) {
        const QString version = sqliteDataVersion(DB);
        for (auto& [table, mark] : marks)
            mark += u'|' + version;
        return marks;
    }
    const std::map<QString, QString> times = mariadbWriteTimes(DB, tables);
    for (auto& [table, mark] : marks) {
        // A table without an entry here still keeps its key part: largest ID 42 gives "42|".
        const auto time = times.find(table.toLower());
        mark += u'|' + (time == times.end() ? QString() : time->second);
    }
    return marks;
}

} // namespace db
