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
QString nextKeyStatement(const QString& table)
{
    return QStringLiteral("INSERT INTO tv_schluessel (Tabelle, Hoechster) VALUES (:t, MAX("
                          "(SELECT COALESCE(MAX(ID), 0) FROM `%1`), "
                          "COALESCE((SELECT seq FROM sqlite_sequence WHERE name = :t), 0)) + 1) "
                          "ON CONFLICT(Tabelle) DO UPDATE SET Hoechster = MAX(Hoechster + 1, excluded.Hoechster) "
                          "RETURNING Hoechster")
        .arg(table);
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
    const long long key =
        queryValue(DB, nextKeyStatement(table), {{QStringLiteral("t"), table.toLower()}}).toLongLong();
    if (key <= 0)
        throw Error(QStringLiteral("Kein neuer Schlüssel für die Tabelle %1").arg(table));
    return key;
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
