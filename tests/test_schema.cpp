// Creating the SQLite schema, and the MySQL schema script agreeing with it.

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Schema.h"
#include "db/SchemaTables.h"
#include "support/DatasetFixture.h"

#include <QFile>
#include <QProcess>
#include <functional>
#include <stdexcept>

using namespace testsupport;

namespace {

QStringList rows(db::Connection& connection, const QString& sql)
{
    db::Dataset q(connection, QStringLiteral("qRows"), true);
    q.setSql(sql);
    q.open();
    QStringList result;
    for (; !q.eof(); q.next())
        result << q.field(0).asString();
    return result;
}

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

const QStringList SchemaTableNames = {"adr",  "bauteil", "bauteiladr", "bauteillager", "bestellen",
                                      "case", "foto",    "kiste",      "tree_typ"};

class CreateTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        DB.protocol = QStringLiteral("sqlite-3");
        DB.database = FDir.filePath(QStringLiteral("Teilvorrat.sq3"));
        uErrMessages::Initialize();
    }
    void TearDown() override
    {
        DB.disconnect();
        uErrMessages::Finalize();
    }
    QStringList catalogue(const char* type)
    {
        const bool was = DB.connected();
        DB.connect();
        QStringList names = rows(DB, QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' AND name NOT "
                                                    "LIKE 'sqlite_%' ORDER BY name")
                                         .arg(QLatin1String(type)));
        if (!was)
            DB.disconnect();
        return names;
    }

    QTemporaryDir FDir;
    db::Connection DB;
};

TEST_F(CreateTablesTest, MakesNineTablesAndElevenIndexesInANewFile)
{
    db::CreateTables(DB);
    EXPECT_FALSE(DB.connected());
    EXPECT_EQ(catalogue("table"), SchemaTableNames);
    QStringList indexes = catalogue("index");
    EXPECT_EQ(indexes.size(), 11);
    EXPECT_TRUE(indexes.contains(QStringLiteral("bauteillager_BauteilLager_ID_IX")));
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());

    // The statements are the lines of the table list, one column a line.
    DB.connect();
    EXPECT_EQ(rows(DB, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tree_typ'")),
              QStringList({"CREATE TABLE tree_typ (\nID INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\nID_ID INTEGER,\n"
                           "Bezeichnung VARCHAR(100),\nText VARCHAR(100),\nAendDatum REAL\n)"}));
}

namespace {

// A file as an earlier version or an interrupted start may have left it; each case makes it, writing one row
// into a table it has, and names that table.
struct HalfBuilt
{
    const char* name;
    std::function<QString(db::Connection&)> make;
};

class HalfBuiltFileTest : public CreateTablesTest, public ::testing::WithParamInterface<HalfBuilt>
{
};

const db::SchemaTable& schemaTable(const char* name)
{
    for (const db::SchemaTable& table : db::schemaTables())
        if (qstrcmp(table.name, name) == 0)
            return table;
    throw std::invalid_argument(name);
}

// A table of the schema with all its columns, under the given spelling of its name, and its indexes.
void createTable(db::Connection& DB, const char* name, const QString& spelling)
{
    QStringList columns;
    for (const db::SchemaColumn& column : schemaTable(name).columns)
        columns << QStringLiteral("%1 %2").arg(QLatin1String(column.name), QLatin1String(column.sqliteType));
    DB.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(spelling, columns.join(QStringLiteral(", "))));
    for (const db::SchemaIndex& index : schemaTable(name).indexes)
        DB.exec(QString::fromLatin1(index.statement));
}

QString adrWithItsIndexesOnly(db::Connection& DB)
{
    createTable(DB, "adr", QStringLiteral("adr"));
    DB.exec(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')"));
    return QStringLiteral("adr");
}

QString bauteilOnly(db::Connection& DB)
{
    createTable(DB, "bauteil", QStringLiteral("bauteil"));
    DB.exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    return QStringLiteral("bauteil");
}

QString upperCaseBauteilOnly(db::Connection& DB)
{
    createTable(DB, "bauteil", QStringLiteral("BAUTEIL"));
    DB.exec(QStringLiteral("INSERT INTO BAUTEIL (Bezeichnung) VALUES ('BC547')"));
    return QStringLiteral("BAUTEIL");
}

QString everythingButOneIndexAndOneTable(db::Connection& DB)
{
    for (const char* table : {"adr", "bauteil", "bauteiladr", "bauteillager", "bestellen", "case", "foto", "kiste"})
        createTable(DB, table, QStringLiteral("`%1`").arg(QLatin1String(table)));
    DB.exec(QStringLiteral("DROP INDEX bauteil_Bezeichnung_IX"));
    DB.exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste 1')"));
    return QStringLiteral("kiste");
}

} // namespace

// Whatever part of the schema a file holds, creation adds the rest and keeps the rows; a complete file is then
// only read.
TEST_P(HalfBuiltFileTest, GetsTheWholeSchemaAndKeepsItsRows)
{
    DB.connect();
    const QString keptTable = GetParam().make(DB);
    DB.disconnect();

    db::CreateTables(DB);
    EXPECT_FALSE(DB.connected());
    QStringList tables = catalogue("table");
    for (QString& table : tables)
        table = table.toLower();
    tables.sort();
    EXPECT_EQ(tables, SchemaTableNames);
    EXPECT_TRUE(tables.contains(keptTable.toLower()));
    EXPECT_EQ(catalogue("index").size(), 11);
    DB.connect();
    EXPECT_EQ(rows(DB, QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(keptTable)), QStringList({"1"}));
    DB.disconnect();

    const QByteArray complete = bytesOf(DB.database);
    db::CreateTables(DB);
    EXPECT_EQ(bytesOf(DB.database), complete);
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, HalfBuiltFileTest,
    ::testing::Values(HalfBuilt{"AdrWithItsIndexesOnly", adrWithItsIndexesOnly}, HalfBuilt{"BauteilOnly", bauteilOnly},
                      HalfBuilt{"UpperCaseBauteilOnly", upperCaseBauteilOnly},
                      HalfBuilt{"EverythingButOneIndexAndOneTable", everythingButOneIndexAndOneTable}),
    [](const auto& info) { return std::string(info.param.name); });

// A failure at the very last statement (a table holds the last index's name) ends creation with the trace still
// naming it and leaves no table of the schema behind; once the obstacle is gone, the next creation makes all.
TEST_F(CreateTablesTest, FailureLeavesTheFileAsItWasAndItsNameOnTheTrace)
{
    DB.connect();
    DB.exec(QStringLiteral("CREATE TABLE tree_typ_ID_ID_IX (x INTEGER)"));
    DB.disconnect();
    try {
        db::CreateTables(DB);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("tree_typ_ID_ID_IX"))) << error.what();
    }
    EXPECT_EQ(uErrMessages::ErrMsg->traceNames(), QStringList({"CreateTables"}));
    EXPECT_FALSE(DB.connected()); // closed, so the timer retries like after a failed connect
    EXPECT_EQ(catalogue("table"), QStringList({"tree_typ_ID_ID_IX"}));
    EXPECT_TRUE(catalogue("index").isEmpty());

    DB.connect();
    DB.exec(QStringLiteral("DROP TABLE tree_typ_ID_ID_IX"));
    DB.disconnect();
    uErrMessages::ClearTrace();
    db::CreateTables(DB);
    EXPECT_EQ(catalogue("table"), SchemaTableNames);
    EXPECT_EQ(catalogue("index").size(), 11);
}

// A start killed after any statement of the creation leaves a file that the next start completes.
TEST_F(CreateTablesTest, StartKilledAfterAnyStatementRecovers)
{
    std::size_t creating = 0; // the statements that make tables and indexes
    for (const db::SchemaTable& table : db::schemaTables())
        creating += 1 + table.indexes.size();
    std::size_t killed = 0;
    for (int statement = 1;; ++statement) {
        SCOPED_TRACE(statement);
        const int exitCode = QProcess::execute(QStringLiteral(TV_INTERRUPTED_SCHEMA_CREATION),
                                               {DB.database, QString::number(statement)});
        if (exitCode == 3)
            break; // the creation ran to its end before this statement
        ASSERT_EQ(exitCode, 9);
        ++killed;
        db::CreateTables(DB);
        EXPECT_EQ(catalogue("table").size(), 9);
        EXPECT_EQ(catalogue("index").size(), 11);
        ASSERT_TRUE(QFile::remove(DB.database));
    }
    EXPECT_GT(killed, creating); // the check and every table and index were each interrupted once
}

// Files that creation must not touch; each case makes the file and returns what keeps it in that state.
struct Untouchable
{
    const char* name;
    std::function<std::shared_ptr<void>(const QString& file)> make;
};

class UntouchableFileTest : public CreateTablesTest, public ::testing::WithParamInterface<Untouchable>
{
};

std::shared_ptr<void> notADatabase(const QString& file)
{
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray("Stückliste Werkstatt\r\n").repeated(200));
    return nullptr;
}

// Another program holds the database's exclusive lock for as long as the returned handle lives.
std::shared_ptr<void> lockedByAnotherProgram(const QString& file)
{
    auto other = std::make_shared<db::Connection>();
    other->protocol = QStringLiteral("sqlite-3");
    other->database = file;
    other->connect();
    other->exec(QStringLiteral("CREATE TABLE notiz (ID INTEGER)"));
    other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    return other;
}

TEST_P(UntouchableFileTest, FailsClosedAndLeavesTheFileAsItWas)
{
    const std::shared_ptr<void> keep = GetParam().make(DB.database);
    const QByteArray before = bytesOf(DB.database);
    ASSERT_FALSE(before.isEmpty());
    EXPECT_THROW(db::CreateTables(DB), db::Error);
    EXPECT_FALSE(DB.connected());
    EXPECT_EQ(bytesOf(DB.database), before);
}

INSTANTIATE_TEST_SUITE_P(Files, UntouchableFileTest,
                         ::testing::Values(Untouchable{"NotADatabase", notADatabase},
                                           Untouchable{"LockedByAnotherProgram", lockedByAnotherProgram}),
                         [](const auto& info) { return std::string(info.param.name); });

class SchemaOnBothEngines : public DatasetFixture
{
};

TEST_P(SchemaOnBothEngines, RefusesASecondRecordWithAnExistingName)
{
    for (const char* table : {"bauteil", "adr"}) {
        SCOPED_TRACE(table);
        const QString insert =
            QStringLiteral("INSERT INTO %1 (Bezeichnung) VALUES ('BC547')").arg(QLatin1String(table));
        DB().exec(insert);
        EXPECT_THROW(DB().exec(insert), db::Error);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 1);
    }
}

TEST_P(SchemaOnBothEngines, HasTheColumnsOfTheTableListInOrder)
{
    for (const db::SchemaTable& table : db::schemaTables()) {
        SCOPED_TRACE(table.name);
        db::Dataset q(DB(), QStringLiteral("qColumns"), true);
        q.setSql(QStringLiteral("SELECT * FROM `%1` WHERE 1 = 0").arg(QLatin1String(table.name)));
        q.open();
        QStringList expected, actual;
        for (const db::SchemaColumn& column : table.columns)
            expected << QLatin1String(column.name);
        for (int i = 0; i < q.fieldCount(); ++i)
            actual << q.field(i).name();
        EXPECT_EQ(actual, expected);
    }
    const int indexes = isSqlite() ? scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' "
                                                           "AND name NOT LIKE 'sqlite_%'"))
                                         .toInt()
                                   : scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.statistics WHERE "
                                                           "table_schema = :db AND index_name <> 'PRIMARY' AND "
                                                           "table_name <> 'lagerbuch'"), // the nine tables' own
                                            {{QStringLiteral("db"), database().database()}})
                                         .toInt();
    EXPECT_EQ(indexes, 11);
}

TV_ON_BOTH_ENGINES(SchemaOnBothEngines);

} // namespace
