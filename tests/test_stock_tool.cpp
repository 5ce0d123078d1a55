// teilvorrat-lager, run as the real program against a real SQLite file and the MariaDB test server: its bookings,
// refusals and exit codes, the history, and the check that finds a change made outside the program.

#include "copytool_fixture.h"
#include "db/Rows.h"
#include "stock/Ledger.h"
#include "support/ToolRun.h"

#include <QProcess>

using namespace testsupport;

namespace {

// Runs the command line tool as a process of its own for each command and judges it from outside,
// by its exit code, its output and the tables it leaves. The fixture starts with two stock entries
// at 0 and no bookings, so quantities and booking numbers can be foretold. Commands within a test
// build on each other and must keep their order. Exit code 0 means done, 1 a refusal or a
// difference found, and 2 input the tool cannot use.
ToolRun runStockTool(const QStringList& arguments)
{
    // The password is handed over in the environment and so does not appear among the arguments.
    return runTool(QStringLiteral(TEILVORRAT_LAGER), arguments,
                   {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
}

class StockTool : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'R 2k2 0805'), (2, 'NE555P')");
        DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'Kiste A'), (6, 'Kiste B')");
        // A quantity of 0 agrees with an empty ledger, so the later check starts without a
        // difference.
        DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge) VALUES (10, 1, 5, 0), (11, 2, 6, 0)");
    }
    ToolRun lager(QStringList arguments)
    {
        return runStockTool(QStringList{QStringLiteral("--database"), copytest::address(database())} + arguments);
    }
    int quantity(int entry)
    {
        return db::queryValue(DB(), "SELECT Menge FROM bauteillager WHERE ID = :id", db::keyParam(entry)).toInt();
    }
};

TEST_P(StockTool, BooksRefusesAndTellsBadInputApartByItsExitCode)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* output; // in standard output, or in the error output when refused
        int left;           // in stock entry 10 afterwards
    };
    // The cases run in this order on one database: 0 + 25 = 25, 25 - 7 = 18, and cancelling
    // booking 2 gives the 7 back, 18 + 7 = 25. The cancellation is booking 3 because the refused
    // commands in between wrote none.
    const Case cases[] = {
        {{"zugang", "10", "25", "--grund", "Lieferung 4711"}, 0, "Lagereintrag 10, 0 -> 25", 25},
        {{"entnehmen", "10", "7"}, 0, "Lagereintrag 10, 25 -> 18", 18},
        {{"entnehmen", "10", "19"}, 1, "im Lagereintrag 10 sind nur 18 Stück, 19 sollten entnommen werden", 18},
        {{"entnehmen", "99", "1"}, 2, "Lagereintrag 99 nicht gefunden", 18},
        {{"entnehmen", "10", "-3"}, 2, "MENGE muss eine ganze Zahl ab 1 sein", 18},
        {{"entnehmen", "10"}, 2, "entnehmen braucht 2 Angabe(n)", 18},
        {{"umbuchen"}, 2, "Unbekannter Befehl umbuchen", 18},
        {{"storno", "2"}, 0, "Buchung 2 storniert durch Buchung 3: 18 -> 25", 25},
        {{"storno", "2"}, 1, "Buchung 2 ist schon storniert", 25},
        {{"storno", "77"}, 2, "Buchung 77 nicht gefunden", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = lager(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.all().toStdString();
        EXPECT_TRUE(run.all().contains(QString::fromUtf8(c.output))) << run.all().toStdString();
        EXPECT_EQ(quantity(10), c.left);
    }
    // The text given with --grund ends up in the booking's ledger row.
    EXPECT_EQ(db::queryValue(DB(), "SELECT Grund FROM lagerbuch WHERE ID = 1").toString(), "Lieferung 4711");
}

TEST_P(StockTool, TheHistoryListsAComponentsOrABoxsMovementsNewestFirst)
{
    // Booking 1 takes entry 10 from 0 to 5, booking 2 puts 2 into entry 11, and booking 3 takes
    // entry 10 from 5 to 4.
    ASSERT_EQ(lager({"zugang", "10", "5"}).exitCode, 0);
    ASSERT_EQ(lager({"zugang", "11", "2"}).exitCode, 0);
    ASSERT_EQ(lager({"entnehmen", "10", "1", "--grund", "=HYPERLINK(\"x\")"}).exitCode, 0);

    const ToolRun csv = lager({"verlauf", "--bauteil", "R 2k2 0805", "--csv"});
    ASSERT_EQ(csv.exitCode, 0) << csv.all().toStdString();
    QStringList lines = csv.out.split('\n', Qt::SkipEmptyParts);
    // The header and bookings 3 and 1; booking 2 belongs to the other component.
    ASSERT_EQ(lines.size(), 3) << csv.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Buchung,Zeit,Bauteil,Kiste")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("3,")) << "newest first: " << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(",Entnahme,5,4,")) << lines[1].toStdString();
    // A spreadsheet evaluates a cell that begins with "=", so the reason must not follow its comma
    // unchanged.
    EXPECT_FALSE(lines[1].contains(",=HYPERLINK")) << "a formula is neutralised: " << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("1,")) << lines[2].toStdString();

    const ToolRun box = lager({"verlauf", "--kiste", "Kiste B"});
    EXPECT_EQ(box.exitCode, 0);
    EXPECT_EQ(box.out.split('\n', Qt::SkipEmptyParts).size(), 2) << box.out.toStdString();
    EXPECT_TRUE(box.out.contains("NE555P"));
    // An unknown name counts as bad input, not as an empty history.
    EXPECT_EQ(lager({"verlauf", "--bauteil", "gibt es nicht"}).exitCode, 2);
}

TEST_P(StockTool, TheCheckFindsAChangeMadeOutsideTheProgramAndReconcilingRecordsIt)
{
    ASSERT_EQ(lager({"zugang", "10", "5"}).exitCode, 0);
    ASSERT_EQ(lager({"zugang", "11", "3"}).exitCode, 0);
    const ToolRun agrees = lager({"pruefen"});
    EXPECT_EQ(agrees.exitCode, 0) << agrees.all().toStdString();

    // As the SQL console or another program would: past the program.
    if (isSqlite()) {
        // The sqlite3 program changes the file over its own connection, so nothing set up on the
        // tool's or the test's connection takes part. It has to be installed for this test.
        QProcess sqlite3;
        sqlite3.start(QStringLiteral("sqlite3"),
                      {database().database(), QStringLiteral("UPDATE bauteillager SET Menge = 40 WHERE ID = 10")});
        ASSERT_TRUE(sqlite3.waitForFinished(10000));
        ASSERT_EQ(sqlite3.exitCode(), 0) << sqlite3.readAllStandardError().toStdString();
    } else {
        DB().exec("UPDATE bauteillager SET Menge = 40 WHERE ID = 10");
    }
    const ToolRun found = lager({"pruefen"});
    EXPECT_EQ(found.exitCode, 1);
    // The whole output is compared, so entry 11, which still agrees, must not be listed.
    EXPECT_EQ(found.out, "Lagereintrag 10 (R 2k2 0805, Kiste A): Menge 40, Lagerbuch 5\n");

    const ToolRun reconciled = lager({"abgleichen"});
    EXPECT_EQ(reconciled.exitCode, 0) << reconciled.all().toStdString();
    EXPECT_EQ(reconciled.out, "1 Korrektur(en) gebucht.\n");
    // Reconciling leaves the quantity at 40 and adds the missing step 5 -> 40 to the ledger, after
    // which the check finds no difference.
    EXPECT_EQ(db::queryRows(DB(), "SELECT Art, Grund, Menge_alt, Menge_neu FROM lagerbuch ORDER BY ID DESC LIMIT 1"),
              (std::vector<db::Row>{
                  {QStringLiteral("Korrektur"), QStringLiteral("außerhalb des Programms geändert"), 5, 40}}));
    EXPECT_EQ(lager({"pruefen"}).exitCode, 0);
}

TV_ON_BOTH_ENGINES(StockTool);

} // namespace
