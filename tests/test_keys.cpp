// No key is given twice in one database: a deleted newest row's key stays unused, on a server, on a file made
// now (AUTOINCREMENT) and on a file made before (the program's own key record), whichever way a row is added.
#include "db/Dataset.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "db/Schema.h"
#include "db/SchemaTables.h"
#include "db/Transaction.h"
#include "import/ColumnMapping.h"
#include "import/Importer.h"
#include "import/SpreadsheetFile.h"
#include "stock/StockBookings.h"
#include "stock/StockCount.h"
#include "support/Databases.h"
#include "support/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace testsupport;

namespace {

// A file as versions before AUTOINCREMENT made it: the same tables, keys declared without it.
void createFileOfAnEarlierVersion(db::Connection& DB)
{
    for (const db::SchemaTable& table : db::schemaTables()) {
        QStringList columns;
        for (const db::SchemaColumn& column : table.columns)
            columns << QStringLiteral("%1 %2").arg(
                QLatin1String(column.name),
                QString::fromLatin1(column.sqliteType).replace(QLatin1String(" AUTOINCREMENT"), QString()));
        DB.exec(QStringLiteral("CREATE TABLE `%1` (%2)")
                    .arg(QLatin1String(table.name), columns.join(QStringLiteral(", "))));
    }
}

// How a new row comes in: typed on a page (the dataset), or written by the program's own bookings.
struct Adding
{
    const char* name;
    std::function<long long(db::Connection&, const QString& name)> add;
};

long long throughTheDataset(db::Connection& DB, const QString& name)
{
    db::Dataset q(DB, QStringLiteral("qBauteil"));
    q.setSql(QStringLiteral("SELECT * FROM bauteil"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("Bezeichnung")).setAsString(name);
    q.post();
    return q.fieldByName(QStringLiteral("ID")).asInteger();
}

long long throughInsertRow(db::Connection& DB, const QString& name)
{
    return db::insertRow(DB, QStringLiteral("bauteil"), {{QStringLiteral("Bezeichnung"), name}});
}

long long throughInsertRows(db::Connection& DB, const QString& name)
{
    return db::insertRows(DB, QStringLiteral("bauteil"), {QStringLiteral("Bezeichnung")}, {{name}}).front();
}

const Adding Ways[] = {
    {"dataset", throughTheDataset}, {"insertRow", throughInsertRow}, {"insertRows", throughInsertRows}};

// Adds two, deletes the newest, adds again: the third key is above both, with each way of adding.
void expectNoKeyTwice(db::Connection& DB)
{
    for (const Adding& way : Ways) {
        SCOPED_TRACE(way.name);
        DB.exec(QStringLiteral("DELETE FROM bauteil"));
        const long long first = way.add(DB, QStringLiteral("A"));
        const long long newest = way.add(DB, QStringLiteral("B"));
        ASSERT_GT(newest, first);
        DB.exec(QStringLiteral("DELETE FROM bauteil WHERE ID = :id"), {{QStringLiteral("id"), newest}});
        EXPECT_GT(way.add(DB, QStringLiteral("C")), newest);
        // Nor after the table was emptied.
        DB.exec(QStringLiteral("DELETE FROM bauteil"));
        EXPECT_GT(way.add(DB, QStringLiteral("D")), newest + 1);
    }
}

class NewKeys : public EngineTest
{
};

} // namespace

TEST_P(NewKeys, AKeyOfADeletedRowIsNeverGivenAgain)
{
    expectNoKeyTwice(DB());
}

// Rows written many per statement (an import) get keys of their own in the order of the rows, on a server read
// back from what it assigned.
TEST_P(NewKeys, ManyRowsAtOnceGetTheirKeysInTheirOrder)
{
    throughInsertRow(DB(), QStringLiteral("vorher"));
    std::vector<std::vector<QVariant>> rows;
    for (int i = 0; i < 2500; ++i)
        rows.push_back({QStringLiteral("Teil %1").arg(i, 4, 10, QLatin1Char('0')), i % 7 ? QVariant(i) : QVariant()});
    db::Transaction transaction(DB());
    const std::vector<long long> keys = db::insertRows(
        DB(), QStringLiteral("bauteil"), {QStringLiteral("Bezeichnung"), QStringLiteral("tree_typ_ID")}, rows);
    transaction.commit();
    ASSERT_EQ(keys.size(), rows.size());
    QHash<long long, QString> names;
    db::forEachRow(DB(), QStringLiteral("SELECT ID, Bezeichnung, tree_typ_ID FROM bauteil"), {},
                   [&names](const db::Row& row) {
                       names.insert(row[0].toLongLong(), row[1].toString() + u'|' + row[2].toString());
                   });
    EXPECT_EQ(names.size(), 2501);
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(names.value(keys[i]), rows[i][0].toString() + u'|' + rows[i][1].toString()) << i;
    EXPECT_GT(throughInsertRow(DB(), QStringLiteral("danach")), keys.back());
}

TV_ON_BOTH_ENGINES(NewKeys);

TEST(NewKeysOnSqlite, ANewFileDeclaresItsKeysWithAutoincrement)
{
    TestDatabase database(Engine::Sqlite);
    for (const db::SchemaTable& table : db::schemaTables())
        EXPECT_TRUE(
            db::queryValue(
                database.connection(),
                QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(table.name)))
                .toString()
                .contains(QLatin1String("ID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT")))
            << table.name;
}

// A file of an earlier version keeps its tables as they are; the keys come from the program's own record, and
// another workstation on the same file gets keys above those this one gave.
TEST(NewKeysOnSqlite, AFileOfAnEarlierVersionGetsNoKeyTwiceAndKeepsItsTables)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection DB, other;
    for (db::Connection* connection : {&DB, &other}) {
        connection->protocol = QStringLiteral("sqlite-3");
        connection->database = dir.filePath(QStringLiteral("alt.sq3"));
    }
    DB.connect();
    createFileOfAnEarlierVersion(DB);
    const QString declared =
        db::queryValue(DB, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'bauteil'")).toString();
    DB.disconnect();
    db::CreateTables(DB); // the start-up finds every table there and changes none
    DB.connect();
    other.connect();

    expectNoKeyTwice(DB);
    const long long mine = throughTheDataset(DB, QStringLiteral("E"));
    DB.exec(QStringLiteral("DELETE FROM bauteil WHERE ID = :id"), {{QStringLiteral("id"), mine}});
    EXPECT_GT(throughInsertRow(other, QStringLiteral("F")), mine);
    EXPECT_EQ(db::queryValue(DB, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'bauteil'")).toString(),
              declared);
}

// The stock's own ways of adding a stock entry (moving into another box, a count's found entry, an import) give no
// key of a deleted one again either: its ledger rows and orders would name the new entry.
TEST(NewKeysOnSqlite, TheStocksNewEntriesGetNoKeyOfADeletedOne)
{
    const std::pair<const char*, std::function<long long(db::Connection&)>> stockWays[] = {
        {"moveToBox", [](db::Connection& DB) { return stock::moveToBox(DB, 10, 5, 1, QString()); }},
        {"addFoundEntry",
         [](db::Connection& DB) { return stock::addFoundEntry(DB, stock::beginCount(DB, 5), 1, 0, 5, 2); }},
        // The file's first row is the entry there is, the second a new one.
        {"import",
         [](db::Connection& DB) {
             QTemporaryDir files;
             QFile file(files.filePath(QStringLiteral("liste.csv")));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Bauteil;Kiste;Menge\r\nR 1k;Kiste A;4\r\nR 1k;Kiste A;7\r\n");
             file.close();
             const import::Sheet sheet = import::readSpreadsheet(file.fileName());
             EXPECT_TRUE(import::importSheet(DB, sheet, import::mapColumns(import::sheetHeaders(sheet)), true).written);
             return db::queryValue(DB, QStringLiteral("SELECT ID FROM bauteillager WHERE Menge = 7")).toLongLong();
         }},
    };
    for (const auto& [name, add] : stockWays) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        db::Connection DB;
        DB.protocol = QStringLiteral("sqlite-3");
        DB.database = dir.filePath(QStringLiteral("alt.sq3"));
        DB.connect();
        createFileOfAnEarlierVersion(DB);
        DB.exec(QStringLiteral("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'R 1k')"));
        DB.exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'Kiste A')"));
        DB.exec(QStringLiteral("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge) VALUES (10, 1, 5, 4)"));
        const long long deleted = db::newKey(DB, QStringLiteral("bauteillager"));
        DB.exec(QStringLiteral("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID) VALUES (:id, 1, 5)"),
                {{QStringLiteral("id"), deleted}});
        DB.exec(QStringLiteral("DELETE FROM bauteillager WHERE ID = :id"), {{QStringLiteral("id"), deleted}});
        EXPECT_GT(add(DB), deleted);
    }
}

// A copy of a file of an earlier version into a new file carries the record of the keys given: the key of a
// component deleted before the copy is not given again in the copy either.
TEST(NewKeysOnSqlite, ACopyKeepsTheKeysGivenBeforeUnused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = dir.filePath(QStringLiteral("alt.sq3"));
    DB.connect();
    createFileOfAnEarlierVersion(DB);
    throughInsertRow(DB, QStringLiteral("A"));
    const long long deleted = throughInsertRow(DB, QStringLiteral("B"));
    DB.exec(QStringLiteral("DELETE FROM bauteil WHERE ID = :id"), {{QStringLiteral("id"), deleted}});
    DB.disconnect();

    const QString copied = dir.filePath(QStringLiteral("kopie.sq3"));
    const ToolRun run = runTool(QStringLiteral(TEILVORRAT_COPY), {QStringLiteral("-q"), DB.database, copied});
    ASSERT_EQ(run.exitCode, 0) << run.all().toStdString();
    db::Connection copy;
    copy.protocol = QStringLiteral("sqlite-3");
    copy.database = copied;
    copy.connect();
    EXPECT_GT(throughTheDataset(copy, QStringLiteral("C")), deleted);
}

// The same to a server: it goes on above the keys the file gave, not above the rows it got.
TEST(NewKeysOnSqlite, ACopyToAServerKeepsTheKeysGivenBeforeUnused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = dir.filePath(QStringLiteral("Teilvorrat.sq3"));
    db::CreateTables(DB);
    DB.connect();
    throughTheDataset(DB, QStringLiteral("A"));
    const long long deleted = throughTheDataset(DB, QStringLiteral("B"));
    DB.exec(QStringLiteral("DELETE FROM bauteil WHERE ID = :id"), {{QStringLiteral("id"), deleted}});
    DB.disconnect();

    TestDatabase server(Engine::Mysql);
    const QString address = QStringLiteral("mysql://%1@%2:%3/%4")
                                .arg(qEnvironmentVariable("TV_MYSQL_USER"), qEnvironmentVariable("TV_MYSQL_HOST"),
                                     qEnvironmentVariable("TV_MYSQL_PORT"), server.database());
    const ToolRun run = runTool(QStringLiteral(TEILVORRAT_COPY), {QStringLiteral("-q"), DB.database, address},
                                {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    ASSERT_EQ(run.exitCode, 0) << run.all().toStdString();
    server.connection().reconnect(); // the copy's statements changed the tables under this link
    EXPECT_GT(throughInsertRow(server.connection(), QStringLiteral("C")), deleted);
}

// Rows another program added with keys of its own count too: the next key is above them.
TEST(NewKeysOnSqlite, KeysWrittenByAnotherProgramAreLeftBelow)
{
    TestDatabase database(Engine::Sqlite);
    db::Connection& DB = database.connection();
    throughTheDataset(DB, QStringLiteral("A"));
    DB.exec(QStringLiteral("INSERT INTO bauteil (ID, Bezeichnung) VALUES (500, 'von außen')"));
    EXPECT_EQ(throughInsertRow(DB, QStringLiteral("B")), 501);
    EXPECT_EQ(db::newKey(DB, QStringLiteral("case")), 1) << "each table counts on its own";
}
