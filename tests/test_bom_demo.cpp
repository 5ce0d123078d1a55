// The demo workshop's boards: each BOM file finds its parts in the demo inventory, whatever layout it was saved
// in; a build of two boards books out exactly its parts, and taking it back restores every stock entry.

#include "bom/BomCheck.h"
#include "bom/BomReader.h"
#include "bom/BuildBooking.h"
#include "bom/ShortageOrders.h"
#include "db/Rows.h"
#include "demo/DemoWorkshop.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <map>

namespace {

class BomDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Held by pointer so that the folder's life can end in TearDownTestSuite: QTemporaryDir
        // removes its directory when it is destroyed.
        FDir = new QTemporaryDir;
        demo::makeDemoSqlite(FDir->filePath(QStringLiteral("Demo.sq3")));
    }
    static void TearDownTestSuite()
    {
        delete FDir;
        FDir = nullptr;
    }
    void SetUp() override
    {
        DB.protocol = QStringLiteral("sqlite-3");
        DB.database = FDir->filePath(QStringLiteral("Demo.sq3"));
        DB.sqlHourGlass = false;
        DB.connect();
    }

    static bom::BomFile board(const char* name)
    {
        return bom::readBom(QStringLiteral(TV_DEMO_BOARDS "/") + QString::fromUtf8(name));
    }
    // component -> quantity per board, over the lines that found one; "?" + the value for the others.
    static std::map<QString, int> needs(const bom::BomCheck& check)
    {
        std::map<QString, int> result;
        for (const bom::CheckLine& line : check.lines())
            if (line.counted())
                result[line.match.component
                           ? line.componentName
                           : QStringLiteral("?%1 %2").arg(line.bom.value, bom::statusText(line.status))] =
                    line.match.component ? line.perBoard : 0;
        return result;
    }
    std::map<int, int> allStock()
    {
        std::map<int, int> stock;
        for (const db::Row& row : db::queryRows(DB, QStringLiteral("SELECT ID, Menge FROM bauteillager")))
            stock[row[0].toInt()] = row[1].toInt();
        return stock;
    }

    static QTemporaryDir* FDir;
    db::Connection DB;
};

QTemporaryDir* BomDemo::FDir = nullptr;

TEST_F(BomDemo, BlinkerFindsItsPartsFromTheKicadCliFileAndFromItsGroupedFileAlike)
{
    const std::map<QString, int> expected = {
        {"R 10k 0805", 1},  {"R 100k 0805", 1}, {"R 470 0805", 3},      {"R 2k2 0805", 1}, {"Elko 10µ 25V", 1},
        {"C 100n 0805", 1}, {"C 10n 0805", 1},  {"?LED mehrdeutig", 0}, {"BC547B", 1},     {"NE555P", 1}};
    for (const char* file : {"blinker-kicad-cli.csv", "blinker-grouped.csv"}) {
        bom::BomCheck check(DB, board(file));
        EXPECT_EQ(needs(check), expected) << file;
        for (const bom::CheckLine& line : check.lines()) {
            if (!line.match.component || !line.counted())
                continue;
            const QString sum = QStringLiteral("SELECT SUM(Menge) FROM bauteillager WHERE Bauteil_ID = :b");
            EXPECT_EQ(line.inStock, db::queryRows(DB, sum, {{"b", line.match.component}})[0][0].toInt());
        }
    }
}

// The same board as a JLCPCB assembly BOM (which leaves out the part not fitted), KiBoM's CSV with its
// statistics, KiCad's XML netlist, and pcbnew's BOM, which knows nothing of DNP and counts R7.
TEST_F(BomDemo, BlinkerFindsTheSamePartsFromEveryFormOfBom)
{
    const std::map<QString, int> expected = {
        {"R 10k 0805", 1},  {"R 100k 0805", 1}, {"R 470 0805", 3},      {"R 2k2 0805", 1}, {"Elko 10µ 25V", 1},
        {"C 100n 0805", 1}, {"C 10n 0805", 1},  {"?LED mehrdeutig", 0}, {"BC547B", 1},     {"NE555P", 1}};
    for (const char* file : {"blinker-jlcpcb.csv", "blinker-kibom.csv", "blinker.xml", "blinker-pcbnew.csv"}) {
        bom::BomCheck check(DB, board(file));
        std::map<QString, int> wanted = expected;
        if (QByteArray(file) == "blinker-pcbnew.csv")
            wanted["R 10k 0805"] = 2;
        EXPECT_EQ(needs(check), wanted) << file;
        // The four LEDs of 5 mm are offered; the 3 mm and SMD ones are not.
        for (const bom::CheckLine& line : check.lines()) {
            if (line.bom.value == u"LED") {
                EXPECT_EQ(line.match.candidates.size(), 4) << file;
            }
        }
    }
}

TEST_F(BomDemo, PowerSupplyFindsItsPartsFromThePythonScriptFileAndFromTheGermanSpreadsheetAlike)
{
    const std::map<QString, int> expected = {{"7805", 1},
                                             {"1N4007", 4},
                                             {"Elko 1000µ 16V", 1},
                                             {"Elko 10µ 25V", 1},
                                             {"C 100n 0805", 2},
                                             {"R 1k 0805", 1},
                                             {"?Screw_Terminal_01x02 nicht zugeordnet", 0}};
    for (const char* file : {"netzteil-python.csv", "netzteil-tabelle.csv"}) {
        bom::BomCheck check(DB, board(file));
        EXPECT_EQ(needs(check), expected) << file;
    }
}

TEST_F(BomDemo, TwoBoardsBookedOutAndTakenBackLeaveEveryStockEntryAsItWas)
{
    bom::BomCheck check(DB, board("blinker-grouped.csv"));
    // assign() takes a line index, so the loop runs by index and asks lines() afresh instead of
    // holding on to a line that assign() may change.
    for (std::size_t i = 0; i < check.lines().size(); ++i) // the user picks the first of the LEDs offered
        if (check.lines()[i].status == bom::LineStatus::Ambiguous)
            check.assign(int(i), check.lines()[i].match.candidates.front());
    check.count(2);
    // The demo is short of a few parts on purpose: they arrive in their first box, and go again at the end.
    std::map<int, int> arrived;
    // The first short line of a stock entry decides how much arrives there. places.front() needs a
    // component with at least one stock entry.
    for (const bom::CheckLine& line : check.lines())
        if (line.shortBy > 0 && !arrived.contains(line.places.front().stockEntry))
            arrived[line.places.front().stockEntry] = line.shortBy;
    const auto add = [this](int stockEntry, int quantity) {
        DB.exec(QStringLiteral("UPDATE bauteillager SET Menge = Menge + :n WHERE ID = :id"),
                {{QStringLiteral("n"), quantity}, {QStringLiteral("id"), stockEntry}});
    };
    for (const auto& [stockEntry, quantity] : arrived)
        add(stockEntry, quantity);
    // The stock has changed under the check, so it is counted again before complete() is asked.
    check.count(2);
    ASSERT_TRUE(check.complete()) << check.summary().toStdString();

    // Taken after the delivery, so the state to return to includes the parts just added.
    const std::map<int, int> before = allStock();
    const std::vector<bom::Withdrawal> plan = bom::planBuild(check);
    const int build = bom::bookBuild(DB, check, "Blinker", plan);
    std::map<int, int> expected = before;
    for (const bom::Withdrawal& w : plan)
        expected[w.stockEntry] -= w.quantity;
    EXPECT_EQ(allStock(), expected);
    std::map<QString, int> taken;
    for (const bom::Withdrawal& w : plan)
        taken[w.componentName] += w.quantity;
    // Three per board times two boards is 6, summed over however many stock entries the plan draws
    // on.
    EXPECT_EQ(taken["R 470 0805"], 6);
    EXPECT_EQ(taken["NE555P"], 2);
    bom::undoBuild(DB, build);
    EXPECT_EQ(allStock(), before);
    // The same update with a negative quantity takes the delivery out again, which brings the
    // shared database back to its state before this test.
    for (const auto& [stockEntry, quantity] : arrived)
        add(stockEntry, -quantity);
}

} // namespace
