#include "db/KeyTable.h"

#include "db/Error.h"

namespace db {

namespace {

// AUTOINCREMENT on the key table itself also makes sure that the file has SQLite's sqlite_sequence.
QString createKeyTable()
{
    return createStatements(keyTable().schema, true).front();
}

// One statement, so that two programs on the file never get the same key: SQLite runs it under its write lock.
QString nextKeyStatement(const QString& table)
{
    return QStringLiteral("INSERT INTO tv_schluessel (Tabelle, Hoechster) VALUES (:t, MAX("
                          "(SELECT COALESCE(MAX(ID), 0) FROM `%1`), "
                          "COALESCE((SELECT seq FROM sqlite_sequence WHERE name = :t), 0)) + 1) "
                          "ON CONFLICT(Tabelle) DO UPDATE SET Hoechster = MAX(Hoechster + 1, excluded.Hoechster) "
                          "RETURNING Hoechster")
        .arg(table);
}

class FirstValue : public RowSink
{
public:
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { value = values.at(0).toLongLong(); }
    long long value = 0;
};

} // namespace

namespace {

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
    FirstValue key;
    DB.query(nextKeyStatement(table), {{QStringLiteral("t"), table.toLower()}}, key);
    if (key.value <= 0)
        throw Error(QStringLiteral("Kein neuer Schlüssel für die Tabelle %1").arg(table));
    return key.value;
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

} // namespace db
