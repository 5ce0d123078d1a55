#pragma once
// teilvorrat-copy run as the real program between a real SQLite file and the MariaDB test server: sample data
// that tends to break a copy, the tool's runs, and the checks of what arrived.

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/DateTimeValue.h"
#include "support/Databases.h"
#include "support/ToolRun.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

namespace copytest {

using namespace testsupport;

// One row as the test writes it into the source: column -> value, `ID` included; columns not named are null.
using Row = std::vector<std::pair<const char*, QVariant>>;
struct TableRows
{
    const char* table;
    std::vector<Row> rows;
};

// A change date as the wall-clock value it is: in UTC, which skips no hour, so it means the same in any local
// zone (2022-03-27 02:30 does not exist in Berlin's local time).
inline QDateTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// The date and time of day a date-time shows, whatever its zone.
inline QString wallClock(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

inline QByteArray picture(qsizetype size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(4711);
    for (qsizetype i = 0; i < size; i += 2) // every other byte zero
        bytes[i] = char(generator.bounded(256));
    return bytes;
}

// Every table, with the values that tend to break a copy: umlauts, emoji, quotes, separators, line breaks,
// NULLs, the extremes of an integer, inexact floats, a 2 MB picture, dates, gaps between IDs.
inline const std::vector<TableRows>& sampleData()
{
    static const std::vector<TableRows> data = {
        {"adr",
         {{{"ID", 3},
           {"foto_ID", 5},
           {"Bezeichnung", QStringLiteral("Bürklin & Söhne")},
           {"Firma", QStringLiteral("O'Reilly \"Bauteile\"; GmbH")},
           {"PLZ", QStringLiteral("80331")},
           {"Bemerkung", QStringLiteral("Zeile 1\nZeile 2\r\n\tTab 😀 ") + QString(3000, u'ä')},
           {"AendDatum", at(2024, 2, 29, 23, 59, 58)}},
          {{"ID", 17}, {"Bezeichnung", QStringLiteral("Reichelt")}, {"Internet", QVariant()}}}},
        {"bauteil",
         {{{"ID", 1},
           {"tree_typ_ID", 1000},
           {"Foto_ID", 5},
           {"Bezeichnung", QStringLiteral("BC547 „NPN“ 🔌")},
           {"Beschreibung", QStringLiteral("Kleinsignal-Transistor; \\n ist kein Zeilenumbruch, ` und ' auch nicht")},
           {"Handbuch", QStringLiteral("C:\\Daten\\bc547.pdf")},
           {"AendDatum", at(1999, 12, 31, 0, 0, 0)}},
          {{"ID", 40}, {"Bezeichnung", QStringLiteral("Widerstand 4,7 kΩ")}, {"Library", QStringLiteral("")}}}},
        {"bauteiladr",
         {{{"ID", 2},
           {"Bauteil_ID", 1},
           {"Adr_ID", 3},
           {"BauteilLager_ID", 9},
           {"BestellNr", QStringLiteral("647-BC547")},
           {"Bemerkung", QStringLiteral("Preis ≥ 0,05 €")},
           {"AendDatum", at(2020, 1, 1, 12, 0, 0)}}}},
        {"bauteillager",
         {{{"ID", 9},
           {"Bauteil_ID", 1},
           {"Case_ID", 4},
           {"Kiste_ID", 6},
           {"Bezeichnung", QStringLiteral("Fach ÄÖÜ ß")},
           {"SMD", 0},
           {"Menge", 2147483647},
           {"Lagernr", QStringLiteral("A-1")},
           {"AendDatum", at(2021, 6, 30, 8, 15, 0)}},
          {{"ID", 10}, {"Bauteil_ID", 40}, {"SMD", 1}, {"Menge", -2147483647 - 1}}}},
        {"bestellen",
         {{{"ID", 5},
           {"Bauteil_ID", 1},
           {"BauteilLager_ID", 9},
           {"BauteilAdr_ID", 2},
           {"Menge", 100},
           {"Status", 3},
           {"Lief1_Adr_ID", 3},
           {"Lief1_EPreis", 0.1},
           {"Lief2_EPreis", 12345.678901234567},
           {"AendDatum", at(2022, 3, 27, 2, 30, 0)}}}},
        {"case",
         {{{"ID", 4},
           {"Bezeichnung", QStringLiteral("TO-92")},
           {"Pins", 3},
           {"Raster", 2.54},
           {"Text", QStringLiteral("`backquote` \\ backslash; \"quoted\"")},
           {"SMD", 0}}}},
        {"foto",
         {{{"ID", 5},
           {"Bezeichnung", QStringLiteral("BC547")},
           {"Tabelle", QStringLiteral("bauteil")},
           {"BildTyp", QStringLiteral("png")},
           {"Bild", picture(2 * 1024 * 1024)},
           {"AendDatum", at(2023, 10, 29, 2, 59, 59)}},
          {{"ID", 6}, {"Bild", QByteArray(1, '\0')}}}},
        {"kiste",
         {{{"ID", 6},
           {"Bezeichnung", QStringLiteral("Kiste 1")},
           {"Nummer", 1},
           {"PosX", 0},
           {"PosY", -1},
           {"Lagerort", QStringLiteral("Keller")},
           {"Groesse", QStringLiteral("groß")}}}},
        {"tree_typ",
         {{{"ID", 2}, {"ID_ID", 0}, {"Bezeichnung", QStringLiteral("Halbleiter")}},
          {{"ID", 1000}, {"ID_ID", 2}, {"Bezeichnung", QStringLiteral("Transistoren")}}}},
    };
    return data;
}

inline QString quoted(const char* table)
{
    return QStringLiteral("`%1`").arg(QLatin1String(table));
}

inline void insertRow(db::Connection& DB, const char* table, const Row& row)
{
    QStringList columns, placeholders;
    db::Params params;
    for (const auto& [column, value] : row) {
        columns << QLatin1String(column);
        placeholders << u':' + QLatin1String(column);
        params.emplace_back(QLatin1String(column), value);
    }
    DB.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoted(table), columns.join(u','), placeholders.join(u',')),
            params);
}

inline void fill(db::Connection& DB, const std::vector<TableRows>& data)
{
    for (const TableRows& table : data)
        for (const Row& row : table.rows)
            insertRow(DB, table.table, row);
}

// A field made from SQLite's REAL column holds the change date as the text stored there.
inline QDateTime dateTime(const db::Field& field)
{
    const QVariant value = field.value();
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : db::DateTimeValue::fromText(value.toString());
}

// Compares every row of a table, read back through a dataset as the program reads it, with the rows
// written into the source.
inline void expectRows(db::Connection& DB, const TableRows& expected)
{
    db::Dataset q(DB, QStringLiteral("qCheck"), true);
    q.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(quoted(expected.table)));
    q.open();
    ASSERT_EQ(q.recordCount(), int(expected.rows.size())) << expected.table;
    for (const Row& row : expected.rows) {
        SCOPED_TRACE(QStringLiteral("%1 ID %2").arg(expected.table).arg(row.front().second.toInt()).toStdString());
        ASSERT_TRUE(q.locate(QStringLiteral("ID"), row.front().second));
        for (int f = 0; f < q.fieldCount(); ++f) {
            const db::Field& field = q.field(f);
            auto given = std::find_if(row.begin(), row.end(), [&](const auto& column) {
                return field.name().compare(QLatin1String(column.first), Qt::CaseInsensitive) == 0;
            });
            const QVariant value = given == row.end() ? QVariant() : given->second;
            SCOPED_TRACE(field.name().toStdString());
            if (value.isNull())
                EXPECT_TRUE(field.isNull());
            else if (value.typeId() == QMetaType::QDateTime)
                EXPECT_EQ(wallClock(dateTime(field)), wallClock(value.toDateTime()));
            else if (value.typeId() == QMetaType::Double)
                EXPECT_EQ(field.asFloat(), value.toDouble());
            else if (value.typeId() == QMetaType::Int)
                EXPECT_EQ(field.asInteger(), value.toInt());
            else if (value.typeId() == QMetaType::QByteArray)
                EXPECT_EQ(field.asBytes(), value.toByteArray());
            else {
                EXPECT_FALSE(field.isNull()); // an empty text stays an empty text
                EXPECT_EQ(field.asString(), value.toString());
            }
        }
    }
}

inline void expectData(db::Connection& DB, const std::vector<TableRows>& data)
{
    for (const TableRows& table : data)
        expectRows(DB, table);
}

inline QString serverPassword()
{
    return qEnvironmentVariable("TV_MYSQL_PASSWORD");
}

// Starts the tool with the password in its environment, standard input not a terminal, and TZ as given (the
// test's own when empty).
inline void startCopy(QProcess& process, const QStringList& arguments, const QString& password = serverPassword(),
                      const QString& zone = {})
{
    ToolEnvironment environment = {{QStringLiteral("TEILVORRAT_PASSWORD"), password}};
    if (!zone.isEmpty())
        environment.emplace_back(QStringLiteral("TZ"), zone);
    startTool(process, QStringLiteral(TEILVORRAT_COPY), arguments, environment);
}

inline ToolRun finishCopy(QProcess& process, const QString& password = serverPassword())
{
    const ToolRun run = finishTool(process);
    // The server's password is never shown, whatever happened.
    if (!password.isEmpty()) {
        EXPECT_FALSE(run.all().contains(password)) << run.all().toStdString();
    }
    return run;
}

inline ToolRun runCopy(const QStringList& arguments, const QString& password = serverPassword(),
                       const QString& zone = {})
{
    QProcess process;
    startCopy(process, arguments, password, zone);
    return finishCopy(process, password);
}

// A database as the copy tool addresses it on its command line.
inline QString address(TestDatabase& database)
{
    if (database.engine() == Engine::Sqlite)
        return database.database();
    return QStringLiteral("mysql://%1@%2:%3/%4")
        .arg(qEnvironmentVariable("TV_MYSQL_USER"), qEnvironmentVariable("TV_MYSQL_HOST"),
             qEnvironmentVariable("TV_MYSQL_PORT"), database.database());
}

inline long long newId(db::Connection& DB, const char* table)
{
    DB.exec(QStringLiteral("INSERT INTO %1 (Bezeichnung) VALUES ('neu')").arg(quoted(table)));
    return DB.lastInsertId();
}

} // namespace copytest
