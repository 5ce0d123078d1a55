// Creating the SQLite schema, and the MySQL schema script agreeing with it.

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Schema.h"
#include "db/SchemaTables.h"
#include "support/DatasetFixture.h"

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

TEST_F(CreateTablesTest, MakesNineTablesAndElevenIndexesInANewFileOnce)
{
    db::CreateTables(DB);
    EXPECT_FALSE(DB.connected());
    EXPECT_EQ(catalogue("table"), QStringList({"adr", "bauteil", "bauteiladr", "bauteillager", "bestellen", "case",
                                               "foto", "kiste", "tree_typ"}));
    QStringList indexes = catalogue("index");
    EXPECT_EQ(indexes.size(), 11);
    EXPECT_TRUE(indexes.contains(QStringLiteral("bauteillager_BauteilLager_ID_IX")));

    // The statements are the lines of the table list, one column a line.
    DB.connect();
    EXPECT_EQ(rows(DB, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'tree_typ'")),
              QStringList({"CREATE TABLE tree_typ (\nID INTEGER NOT NULL PRIMARY KEY,\nID_ID INTEGER,\n"
                           "Bezeichnung VARCHAR(100),\nText VARCHAR(100),\nAendDatum REAL\n)"}));
    DB.exec(QStringLiteral("DROP INDEX tree_typ_ID_ID_IX"));
    DB.disconnect();

    db::CreateTables(DB); // finds bauteil and creates nothing
    EXPECT_EQ(catalogue("index").size(), 10);
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
}

TEST_F(CreateTablesTest, ATableNamedInUpperCaseCountsAsComplete)
{
    DB.connect();
    DB.exec(QStringLiteral("CREATE TABLE BAUTEIL (ID INTEGER NOT NULL PRIMARY KEY)"));
    DB.disconnect();
    db::CreateTables(DB);
    EXPECT_EQ(catalogue("table"), QStringList({"BAUTEIL"}));
}

TEST_F(CreateTablesTest, StopsAtTheFirstFailingStatementAndLeavesItsNameOnTheTrace)
{
    DB.connect();
    DB.exec(
        QStringLiteral("CREATE TABLE adr (ID INTEGER NOT NULL PRIMARY KEY, foto_ID INTEGER, Bezeichnung VARCHAR(50))"));
    DB.exec(QStringLiteral("CREATE UNIQUE INDEX adr_Bezeichnung_IX ON adr(Bezeichnung);"));
    DB.exec(QStringLiteral("CREATE INDEX adr_foto_ID_IX ON adr(foto_ID);"));
    DB.disconnect();
    try {
        db::CreateTables(DB);
        ADD_FAILURE() << "no error";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("adr_Bezeichnung_IX"))) << error.what();
    }
    EXPECT_EQ(uErrMessages::ErrMsg->traceNames(), QStringList({"CreateTables"}));
    EXPECT_TRUE(DB.connected()); // no protection of its own
    EXPECT_EQ(catalogue("table"), QStringList({"adr"}));
}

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
                                                           "table_schema = :db AND index_name <> 'PRIMARY'"),
                                            {{QStringLiteral("db"), database().database()}})
                                         .toInt();
    EXPECT_EQ(indexes, 11);
}

TV_ON_BOTH_ENGINES(SchemaOnBothEngines);

} // namespace
