#include "db/KeyTable.h"

#include "db/Error.h"
#include "db/Rows.h"

namespace db {

namespace {

// AUTOINCREMENT on the key table itself also makes sure that the file has SQLite's sqlite_sequence.
QString createKeyTable()
{
    return createStatements(keyTable().schema, true).front();
}

// One statement, so that two programs on the file never get the same key: SQLite runs it under its write lock.
// It records the highest of the `:n` keys it gives.
QString nextKeyStatement(const QString& table)
{
    return QStringLiteral("INSERT INTO tv_schluessel (Tabelle, Hoechster) VALUES (:t, MAX("
                          "(SELECT COALESCE(MAX(ID), 0) FROM `%1`), "
                          "COALESCE((SELECT seq FROM sqlite_sequence WHERE name = :t), 0)) + :n) "
                          "ON CONFLICT(Tabelle) DO UPDATE SET Hoechster = MAX(Hoechster + :n, excluded.Hoechster) "
                          "RETURNING Hoechster")
        .arg(table);
}

// Well below the smallest max_allowed_packet of a server (1 MB up to MySQL 5.7). SQLite finds a named parameter
// by a search through those before it, so that preparing a statement takes time by the square of its parameters:
// with 8000 of them a tenth of a second, with SQLite's old limit of 999 a millisecond.
constexpr qint64 BytesPerStatement = 512 * 1024;
constexpr qsizetype ParametersPerStatement = 999;

qint64 payload(const std::vector<QVariant>& row)
{
    qint64 bytes = 0;
    for (const QVariant& value : row)
        bytes += value.typeId() == QMetaType::QString ? value.toString().size() * 3 : 8;
    return bytes;
}

// "INSERT INTO `t` (`a`, `b`) VALUES (:v0, :v1), (:v2, :v3)": the parameters named by position, so that the
// drivers bind them without a search.
class RowsStatement
{
public:
    RowsStatement(const QString& table, const QStringList& columns) : FTable(table), FColumns(columns) {}

    const QString& sql(std::size_t rows)
    {
        if (FStatements.size() <= rows)
            FStatements.resize(rows + 1);
        QString& sql = FStatements[rows];
        if (sql.isEmpty()) {
            QStringList tuples, quoted;
            for (const QString& column : FColumns)
                quoted << u'`' + column + u'`';
            for (std::size_t r = 0; r < rows; ++r) {
                QStringList placeholders;
                for (qsizetype c = 0; c < FColumns.size(); ++c)
                    placeholders << u':' + name(qsizetype(r) * FColumns.size() + c);
                tuples << u'(' + placeholders.join(u',') + u')';
            }
            sql = QStringLiteral("INSERT INTO `%1` (%2) VALUES %3")
                      .arg(FTable, quoted.join(QStringLiteral(", ")), tuples.join(u','));
        }
        return sql;
    }

    const QString& name(qsizetype index)
    {
        while (FNames.size() <= index)
            FNames << QStringLiteral("v%1").arg(FNames.size());
        return FNames[index];
    }

private:
    QString FTable;
    QStringList FColumns;
    QStringList FNames;
    std::vector<QString> FStatements;
};

// The keys a server gave the `count` rows of the INSERT just run: from the first one on, in the order of the rows.
// Rows of other transactions committed meanwhile are not visible to this one's read.
void readBackKeys(Connection& DB, const QString& table, long long count, std::vector<long long>& keys)
{
    const long long first = DB.lastInsertId();
    const std::size_t before = keys.size();
    forEachRow(DB, QStringLiteral("SELECT ID FROM `%1` WHERE ID >= :first ORDER BY ID LIMIT %2").arg(table).arg(count),
               {{QStringLiteral("first"), first}}, [&keys](const Row& row) { keys.push_back(row[0].toLongLong()); });
    if (keys.size() - before != std::size_t(count) || keys[before] != first)
        throw Error(QStringLiteral("Die Schlüssel der neuen Zeilen der Tabelle %1 sind nicht zu finden").arg(table));
}

const std::vector<OwnTable>& keyTables()
{
    static const std::vector<OwnTable> tables = {{{"tv_schluessel",
                                                   {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
                                                    {"Tabelle", "VARCHAR(64) NOT NULL UNIQUE"},
                                                    {"Hoechster", "INTEGER"}},
                                                   {}},
                                                  10}};
    return tables;
}

[[maybe_unused]] const bool Registered = registerOwnTables(keyTables());

} // namespace

const OwnTable& keyTable()
{
    return keyTables().front();
}

long long newKey(Connection& DB, const QString& table)
{
    if (!DB.isSqlite())
        return 0;
    static const QString create = createKeyTable();
    DB.exec(create);
    return newKeys(DB, table, 1);
}

long long newKeys(Connection& DB, const QString& table, long long count)
{
    if (!DB.isSqlite())
        return 0;
    static const QString create = createKeyTable();
    DB.exec(create);
    const long long highest =
        queryValue(DB, nextKeyStatement(table), {{QStringLiteral("t"), table.toLower()}, {QStringLiteral("n"), count}})
            .toLongLong();
    if (highest < count)
        throw Error(QStringLiteral("Kein neuer Schlüssel für die Tabelle %1").arg(table));
    return highest - count + 1;
}

std::vector<long long> insertRows(Connection& DB, const QString& table, const QStringList& columns,
                                  const std::vector<std::vector<QVariant>>& rows)
{
    std::vector<long long> keys;
    if (rows.empty())
        return keys;
    keys.reserve(rows.size());
    const long long first = newKeys(DB, table, qint64(rows.size()));
    QStringList allColumns = columns;
    if (first > 0)
        allColumns << QStringLiteral("ID");
    RowsStatement statement(table, allColumns);
    const std::size_t perStatement = std::size_t(std::max<qsizetype>(1, ParametersPerStatement / allColumns.size()));
    Params params;
    for (std::size_t from = 0; from < rows.size();) {
        params.clear();
        qint64 bytes = 0;
        std::size_t to = from;
        while (to < rows.size() && to - from < perStatement && (to == from || bytes < BytesPerStatement)) {
            bytes += payload(rows[to]);
            for (const QVariant& value : rows[to])
                params.emplace_back(statement.name(qsizetype(params.size())), value);
            if (first > 0)
                params.emplace_back(statement.name(qsizetype(params.size())), first + qint64(to));
            ++to;
        }
        DB.exec(statement.sql(to - from), params);
        if (first > 0)
            for (std::size_t r = from; r < to; ++r)
                keys.push_back(first + qint64(r));
        else
            readBackKeys(DB, table, qint64(to - from), keys);
        from = to;
    }
    return keys;
}

long long insertRow(Connection& DB, const QString& table, const Params& values)
{
    QStringList columns, placeholders;
    Params params = values;
    const long long key = newKey(DB, table);
    if (key > 0)
        params.emplace_back(QStringLiteral("ID"), key);
    for (const auto& [name, value] : params) {
        columns << u'`' + name + u'`';
        placeholders << u':' + name;
    }
    DB.exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))),
            params);
    return key > 0 ? key : DB.lastInsertId();
}

long long nextFreeKey(Connection& DB, const QString& table)
{
    QStringList highest{QStringLiteral("(SELECT COALESCE(MAX(ID), 0) FROM `%1`)").arg(table)};
    if (DB.isSqlite() && tableExists(DB, QStringLiteral("sqlite_sequence")))
        highest << QStringLiteral("(SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE name = :t)");
    if (DB.isSqlite() && tableExists(DB, QString::fromLatin1(keyTable().schema.name)))
        highest << QStringLiteral("(SELECT COALESCE(MAX(Hoechster), 0) FROM tv_schluessel WHERE Tabelle = :t)");
    return queryValue(
               DB,
               QStringLiteral("SELECT %1 + 1")
                   .arg(highest.size() == 1 ? highest.front() : QStringLiteral("MAX(%1)").arg(highest.join(u','))),
               {{QStringLiteral("t"), table.toLower()}})
        .toLongLong();
}

void keepKeysFrom(Connection& DB, const QString& table, long long next)
{
    if (!DB.isSqlite()) // a statement of the server's that takes no parameter: the number is ours
        DB.exec(QStringLiteral("ALTER TABLE `%1` AUTO_INCREMENT = %2").arg(table).arg(next));
}

} // namespace db
