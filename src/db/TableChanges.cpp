#include "db/TableChanges.h"

#include "db/Connection.h"

#include <vector>

namespace db {

namespace {

// The rows of a small result.
class Rows : public RowSink
{
public:
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { FRows.push_back(values); }
    const std::vector<std::vector<QVariant>>& rows() const { return FRows; }

private:
    std::vector<std::vector<QVariant>> FRows;
};

// Every table's largest key in one statement: one round trip to a server, whatever the number of tables.
std::map<QString, QString> largestKeys(Connection& DB, const std::set<QString>& tables)
{
    QStringList maxima;
    for (const QString& table : tables)
        maxima << QStringLiteral("(SELECT MAX(ID) FROM `%1`)").arg(table);
    Rows result;
    DB.query(QStringLiteral("SELECT ") + maxima.join(u','), {}, result);
    std::map<QString, QString> keys;
    int column = 0;
    for (const QString& table : tables)
        keys[table] = result.rows().front().at(std::size_t(column++)).toString();
    return keys;
}

QString sqliteDataVersion(Connection& DB)
{
    Rows result;
    DB.query(QStringLiteral("PRAGMA data_version"), {}, result);
    return result.rows().front().front().toString();
}

std::map<QString, QString> mariadbWriteTimes(Connection& DB, const std::set<QString>& tables)
{
    QStringList names;
    Params params;
    for (const QString& table : tables) {
        names << QStringLiteral(":t%1").arg(params.size());
        params.emplace_back(names.last().mid(1), table);
    }
    Rows result;
    DB.query(QStringLiteral("SELECT TABLE_NAME, UPDATE_TIME, UPDATE_TIME >= NOW() - INTERVAL 1 SECOND "
                            "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN (") +
                 names.join(u',') + u')',
             params, result);
    std::map<QString, QString> times;
    for (const std::vector<QVariant>& row : result.rows())
        times[row[0].toString().toLower()] = row[1].toString() + (row[2].toInt() ? QStringLiteral("?") : QString());
    return times;
}

} // namespace

std::map<QString, QString> lastWriteMarks(Connection& DB, const std::set<QString>& tables)
{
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
        const auto time = times.find(table.toLower());
        mark += u'|' + (time == times.end() ? QString() : time->second);
    }
    return marks;
}

} // namespace db
