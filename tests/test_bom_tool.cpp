// teilvorrat-bom, run as the real program against a real SQLite file and the MariaDB test server.

#include "bom/Assignments.h"
#include "bom/BomCheck.h"
#include "bom/BomReader.h"
#include "bom/BuildBooking.h"
#include "bom/CheckTable.h"
#include "db/Rows.h"
#include "support/Databases.h"
#include "support/QtPrinters.h"
#include "support/ToolRun.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Runs the BOM tool as a process of its own and judges it by exit code, output and error text: 0
// when the stock suffices, 1 when something is short, 2 when the input is wrong. One fixture seeds
// a small inventory on the engine under test and writes a board file next to it; the other has
// only a temporary folder, and its tests make their own SQLite files. The seeded quantities and
// the board's quantities belong together, as the expected texts are worked out from both. The
// database password travels in the environment, so it appears in no argument list.
ToolRun runBomTool(const QStringList& arguments, const QString& program = QStringLiteral(TEILVORRAT_BOM))
{
    return runTool(program, arguments,
                   {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
}

// Takes the whole file into the hash, so two equal digests mean the same bytes. A failed open is
// only recorded by EXPECT_TRUE; the function still returns a value.
QByteArray digest(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Writes `bytes` to the file `path` and gives its name back.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    // The file object closes on return, which flushes the bytes before a tool started afterwards
    // reads them. An existing file of that name is overwritten.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// One board needs four resistors and one NE555P. U2 has the same value as U1 but is marked DNP, so
// it must show up in the table without adding to the demand.
const char* const Board = "\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
                          "\"R1-R4\",\"2k2\",\"Resistor_SMD:R_0805_2012Metric\",\"4\",\"\"\n"
                          "\"U1\",\"NE555P\",\"Package_DIP:DIP-8_W7.62mm\",\"1\",\"\"\n"
                          "\"U2\",\"NE555P\",\"Package_DIP:DIP-8_W7.62mm\",\"1\",\"DNP\"\n";

class BomTool : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test writes into a
        // folder that does not exist.
        ASSERT_TRUE(FDir.isValid());
        // The order of these inserts matters: in empty tables the box gets ID 1 and the packages
        // get 1 and 2, and the calls of stock() rely on these numbers.
        DB().exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste A')"));
        DB().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('0805')"));
        DB().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('DIP-8')"));
        // Ten resistors at four per board are enough for two boards, three NE555P for three. Two
        // boards therefore pass, and the third fails on the resistors alone.
        stock("R 2k2 0805", 1, 10);
        stock("NE555P", 2, 3);
        bomFile = writeFile(FDir.filePath(QStringLiteral("platine.csv")), Board);
    }
    void stock(const char* name, int package, int quantity)
    {
        DB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES (:n)"), {{"n", QString::fromUtf8(name)}});
        // The parameter list is built before the statement runs, so lastInsertId() still means the
        // part inserted just above and not this stock row.
        DB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (:b, :c, 1, "
                                 ":m)"),
                  {{"b", DB().lastInsertId()}, {"c", package}, {"m", quantity}});
    }
    QString address()
    {
        // SQLite is addressed by its file name, MariaDB by a URL with user, host, port and
        // database. The URL leaves the password out because runBomTool() hands it over separately.
        if (isSqlite())
            return database().database();
        return QStringLiteral("mysql://%1@%2:%3/%4")
            .arg(qEnvironmentVariable("TV_MYSQL_USER"), qEnvironmentVariable("TV_MYSQL_HOST"),
                 qEnvironmentVariable("TV_MYSQL_PORT"), database().database());
    }

    QTemporaryDir FDir;
    QString bomFile;
};

TEST_P(BomTool, ExitsZeroWhenEveryLineIsInStockAndPrintsTheCheckAsCsv)
{
    const ToolRun run = runBomTool({"--database", address(), "--boards", "2", "--csv", bomFile});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // For two boards the resistors need 4 x 2 = 8 of 10 and U1 needs 2 of 3. The DNP line keeps
    // its part and box but leaves the calculated columns empty, and it does not change the exit
    // code. R1-R4 comes back spelled out, in quotes because of its commas.
    EXPECT_EQ(run.out, QStringLiteral("Pos,Referenzen,Wert,Footprint,Bauteil,je Platine,für 2,Lager,Kisten,bestellt,"
                                      "fehlt,zu bestellen,Status,Hinweis\n"
                                      "1,\"R1,R2,R3,R4\",2k2,Resistor_SMD:R_0805_2012Metric,R 2k2 0805,4,8,10,"
                                      "Kiste A: 10,0,0,0,genug,\n"
                                      "2,U1,NE555P,Package_DIP:DIP-8_W7.62mm,NE555P,1,2,3,Kiste A: 3,0,0,0,genug,\n"
                                      "3,U2,NE555P,Package_DIP:DIP-8_W7.62mm,NE555P,1,,,Kiste A: 3,,,,DNP,\n"));
}

TEST_P(BomTool, ExitsOneWhenShortAndTellsHowManyBoardsTheStockGives)
{
    const ToolRun run = runBomTool({"--database", address(), "--boards", "3", bomFile});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("teilweise"))) << run.out.toStdString();
    // Three boards need 12 resistors and only 10 are there, so that line is partly covered; the
    // NE555P need exactly the 3 in stock. One line is short, and 10 / 4 rounded down gives the two
    // boards that can be built now.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Jetzt baubar: 2 Platine(n); für 3 Platine(n) fehlen 1 Zeile(n)")))
        << run.out.toStdString();
}

// The copy tool moves the BOM check's own tables with the inventory: remembered assignments and builds.
TEST_P(BomTool, TheCopyToolCopiesTheAssignmentsAndBuildsToo)
{
    // The source is SQLite on both runs; only the target follows the engine, so the MariaDB run
    // also covers copying from one engine to the other.
    TestDatabase source(Engine::Sqlite);
    db::Connection& from = source.connection();
    from.exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('NE555P')"));
    from.exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Menge) VALUES (1, 5)"));
    const bom::BomFile file = bom::parseBom(Board, "platine.csv");
    // Index 1 is the U1 line of Board, and part 1 is the NE555P inserted above. Its value and
    // footprint are what the copied assignment must show.
    bom::rememberAssignment(from, file.lines[1], 1);
    bom::BomCheck check(from, bom::parseBom("Refs,Value,Teilvorrat\nU1,NE555P,NE555P\n", "platine.csv"));
    // The count of two must be set before planBuild(), as the plan is made from the check: one
    // NE555P per board gives the quantity 2 expected in the booked item.
    check.count(2);
    bom::bookBuild(from, check, "Platine", bom::planBuild(check));
    // Lets go of the source file before another process opens it.
    from.disconnect();

    QString target = address();
    if (isSqlite()) { // a new file: the copy makes it
        target = FDir.filePath("Kopie.sq3");
        DB().disconnect();
    }
    // On MariaDB the target already holds what SetUp() seeded, hence --replace.
    const ToolRun copy =
        runTool(QStringLiteral(TEILVORRAT_COPY), {"-q", "--replace", "--yes", source.database(), target},
                {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    ASSERT_EQ(copy.exitCode, 0) << copy.err.toStdString();

    db::Connection to;
    if (isSqlite()) {
        to.protocol = QStringLiteral("sqlite-3");
        to.database = target;
    } else {
        database().configure(to);
    }
    to.connect();
    // Puts all values of all rows into one flat list, so a missing or an additional row fails the
    // comparison just as a wrong value does.
    const auto texts = [&](const char* sql) {
        QStringList all;
        for (const db::Row& row : db::queryRows(to, QString::fromUtf8(sql)))
            for (const QVariant& value : row)
                all << value.toString();
        return all;
    };
    EXPECT_EQ(texts("SELECT Wert, Footprint, Bauteil_ID FROM bom_zuordnung"),
              QStringList({"NE555P", "Package_DIP:DIP-8_W7.62mm", "1"}));
    EXPECT_EQ(texts("SELECT Platine, Datei, Anzahl, Zurueck FROM bom_bau"),
              QStringList({"Platine", "platine.csv", "2", "0"}));
    EXPECT_EQ(texts("SELECT Bau_ID, Bauteil_ID, BauteilLager_ID, Menge FROM bom_bau_posten"),
              QStringList({"1", "1", "1", "2"}));
}

// Googletest expands parameterised tests when the program starts, so the TEST_P cases further down
// run on both engines too.
TV_ON_BOTH_ENGINES(BomTool);

// A BOM is outside input: in the CSV a spreadsheet must not run its "=HYPERLINK(…)", on a terminal its escape
// sequences must not run either.
TEST_P(BomTool, NeutralisesFormulasInItsCsvAndControlCharactersInItsTable)
{
    const QString file = writeFile(FDir.filePath(QStringLiteral("boese.csv")),
                                   "Refs,Value,Footprint\n"
                                   "R1,\"=HYPERLINK(\"\"http://example.invalid\"\",\"\"x\"\")\",@SUM(A1)\n"
                                   "R2,\x1b]0;gekapert\x07\x1b[2J,-2+3\n");
    const ToolRun csv = runBomTool({"--database", address(), "--csv", file});
    // A cell starting with =, @ or - gets an apostrophe in front; the usual CSV quoting then goes
    // around the result, doubling the inner quotes.
    EXPECT_TRUE(csv.out.contains(QStringLiteral("\"'=HYPERLINK(\"\"http://example.invalid\"\",\"\"x\"\")\",'@SUM(A1)")))
        << csv.out.toStdString();
    EXPECT_TRUE(csv.out.contains(QStringLiteral(",'-2+3,"))) << csv.out.toStdString();
    const ToolRun table = runBomTool({"--database", address(), file});
    EXPECT_FALSE(table.out.contains(QChar(0x1b)));
    EXPECT_FALSE(table.out.contains(QChar(0x07)));
    // Each control character becomes one question mark. The two in a row stand for the 0x07 and
    // the 0x1b that follow each other in the input; the printable rest stays readable.
    EXPECT_TRUE(table.out.contains(QStringLiteral("?]0;gekapert??[2J"))) << table.out.toStdString();
    const ToolRun refused = runBomTool(
        {"--database", address(), writeFile(FDir.filePath(QStringLiteral("menge.csv")), "Refs,Qty\nR1,\x1b[2J\n")});
    // Error messages quote the input as well, so they need the same replacement. Comparing the
    // whole text also shows that nothing else was written there.
    EXPECT_EQ(refused.err, QStringLiteral("teilvorrat-bom: Stückliste menge.csv, Zeile 2: die Menge „?[2J“ ist keine "
                                          "ganze Zahl; erwartet eine Stückzahl wie 3\n"));
}

// The samples of every form the page reads: the tool reads them alike and prints what the page's grid shows.
TEST_P(BomTool, ReadsEveryFormThePageReads)
{
    for (const char* sample : {"jlcpcb-tools.csv", "kibom.csv", "pcbnew.csv", "kicad-netlist.xml", "kitspace.tsv"}) {
        const QString file = QStringLiteral(TV_BOM_DATA "/") + QString::fromUtf8(sample);
        const ToolRun run = runBomTool({"--database", address(), "--csv", file});
        EXPECT_EQ(run.exitCode, 1) << sample << run.err.toStdString();
        // The expected text is computed in this process from the same file and database, so the
        // tool has to agree with the library whatever the sample contains.
        bom::BomCheck check(DB(), bom::readBom(file));
        EXPECT_EQ(run.out, bom::csvText(bom::checkTable(check))) << sample;
    }
}

class BomToolCalls : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    QString path(const char* name) const { return FDir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir FDir;
};

TEST_F(BomToolCalls, WrongInputExitsTwoWithTheReasonAndCreatesNoDatabase)
{
    TestDatabase database(Engine::Sqlite);
    const QString bad = writeFile(path("kaputt.csv"), "Refs,Value\nR?,1k\n");
    const QString good = writeFile(path("gut.csv"), Board);
    // Each case has one thing wrong and the rest usable, so the message can only come from that
    // one. The checks below hold for all of them: exit code 2 and nothing on standard output.
    const struct
    {
        QStringList arguments;
        QString message;
    } cases[] = {
        {{"--database", database.database(), bad},
         "teilvorrat-bom: Stückliste kaputt.csv, Zeile 2: Referenz „R?“ ist nicht annotiert"},
        {{"--database", path("fehlt.sq3"), good},
         "teilvorrat-bom: Datenbank nicht gefunden: " + path("fehlt.sq3") + " (sie wird nicht angelegt)"},
        {{"--database", database.database(), path("nichtda.csv")},
         "teilvorrat-bom: Stückliste nichtda.csv: kann die Datei nicht lesen"},
        {{"--database", database.database(), "--boards", "0", good},
         "teilvorrat-bom: --boards braucht eine Anzahl ab 1"},
        {{"--sauber", good}, "teilvorrat-bom: Unbekannte Option --sauber"},
        // A file name a glob took from a repository is outside input too.
        {{"--\x1b]0;gekapert\x07", good}, "teilvorrat-bom: Unbekannte Option --?]0;gekapert?"},
        {{"--database", "mysql://nutzer@127.0.0.1:1/nichts", good},
         "teilvorrat-bom: Datenbank mysql://nutzer@127.0.0.1:1/nichts nicht erreichbar: "},
    };
    for (const auto& c : cases) {
        const ToolRun run = runBomTool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        // Only the beginning is compared, because the unreachable server's message goes on after
        // its colon with a reason this test does not fix.
        EXPECT_TRUE(run.err.startsWith(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // SQLite creates a missing file when it is opened in the ordinary way, so a mistyped name
    // could leave an empty database behind.
    EXPECT_FALSE(QFile::exists(path("fehlt.sq3")));
}

TEST_F(BomToolCalls, ReadsTheDatabaseOfTheConfigurationFileAndWritesNothing)
{
    // The tool reads teilvorrat.ini beside itself: a copy of it in a folder of its own.
    const QString program = path("teilvorrat-bom");
    // QFile::copy takes the permissions along, so the copy can be run.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEILVORRAT_BOM), program));
    TestDatabase database(Engine::Sqlite);
    database.connection().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('NE555P')"));
    // Closed first, because the copy takes just the main file and an open connection may keep a
    // journal beside it.
    database.connection().disconnect();
    ASSERT_TRUE(QFile::copy(database.database(), path("Werkstatt.sq3")));
    writeFile(path("teilvorrat.ini"), "[DB]\r\nProtocol=sqlite-3\r\nDatabase=Werkstatt.sq3\r\n");
    const QString board = writeFile(path("platine.csv"), Board);
    const QByteArray before = digest(path("Werkstatt.sq3"));

    const ToolRun run = runBomTool({"--csv", board}, program);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString(); // the resistors are not there; NE555P has no stock
    // Without --boards the demand is for one board: 1 needed, 0 in stock, 0 on order, so 1 is
    // missing and 1 is to be ordered.
    EXPECT_TRUE(run.out.contains(QStringLiteral("2,U1,NE555P,Package_DIP:DIP-8_W7.62mm,NE555P,1,1,0,,0,1,1,fehlt,")))
        << run.out.toStdString();
    EXPECT_EQ(digest(path("Werkstatt.sq3")), before);
}

} // namespace
