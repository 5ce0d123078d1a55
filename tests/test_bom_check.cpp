// Matching BOM lines to components and counting stock, on a real SQLite file and a real MariaDB server.

#include "bom/Assignments.h"
#include "bom/BomCheck.h"
#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/BomTables.h"
#include "bom/BuildBooking.h"
#include "bom/CheckTable.h"
#include "bom/ShortageOrders.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "support/Databases.h"
#include "support/PinnedClock.h"
#include "support/QtPrinters.h"

#include <functional>
#include <limits>

using namespace testsupport;

namespace {

// A small workshop: two packages of 2k2, a 100n with an open and a stored order, a 10k with a numbered variant,
// two 1µ that differ only in a remark word, an empty BC547B with a supplier number.
class BomCheckTest : public EngineTest
{
protected:
    // Packages and boxes go in first, then components with their stock, then orders, since later
    // rows carry the IDs of earlier ones. The quantities are worked into the expected texts of the
    // tests, so a number changed here shifts results far below.
    void SetUp() override
    {
        EngineTest::SetUp();
        const int r0805 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('0805')");
        const int axial = insert("INSERT INTO `case` (Bezeichnung) VALUES ('Axial 0,6 W')");
        const int dip8 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('DIP-8')");
        const int to92 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('TO-92')");
        boxA = insert("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste A')");
        boxB = insert("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste B')");
        r2k2 = component("R 2k2 0805", {{r0805, boxA, 40}, {r0805, boxB, 10}});
        // The same value in another package: a 2k2 line with an 0805 footprint must count 40 + 10
        // = 50, without these 500.
        component("R 2k2 0,6W", {{axial, boxA, 500}});
        c100n = component("C 100n 0805", {{r0805, boxB, 5}});
        ne555 = component("NE555P", {{dip8, boxA, 3}});
        // An entry that holds 0 is still a stock entry: a shortage order for this component can
        // point at it, and the check finds the component but no stock.
        bc547 = component("BC547B", {{to92, boxB, 0}});
        // Two 10k in 0805 whose names differ by a numbered suffix: a plain 10k line is expected to
        // settle on this one, while the two 1µ below leave their line ambiguous.
        r10k = component("R 10k 0805", {{r0805, boxA, 7}});
        component("R 10k 0805-00001", {{r0805, boxA, 7}});
        component("C 1µ 0805", {{r0805, boxA, 7}});
        component("C 1µ 0805 X7R", {{r0805, boxA, 7}});
        reichelt = insert("INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')");
        // The one supplier entry of the fixture, so of its components BC547B alone can become a
        // draft order.
        bc547Offer = insert("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BestellNr) VALUES (:b, :a, 'REI-BC547B')",
                            {{"b", bc547}, {"a", reichelt}});
        order(c100n, 20, 1);
        order(c100n, 99, 3); // stored: in stock already, not on order
    }

    // Names such as "C 1µ 0805" are UTF-8 literals, hence fromUtf8. The ID is the last one the
    // connection gave out, so `sql` must be an INSERT.
    int insert(const char* sql, const db::Params& params = {})
    {
        DB().exec(QString::fromUtf8(sql), params);
        return int(DB().lastInsertId());
    }
    struct Stock
    {
        // `package` and `box` are row IDs; tests in which the package plays no part pass 0 for it.
        int package, box, quantity;
    };
    // Returns the component's ID, not those of its stock entries. The entries are inserted in the
    // order given, so their IDs rise in that order, on which stockOf() and the expected order of
    // the boxes rely. An empty list makes a component that was never stocked.
    int component(const char* name, const std::vector<Stock>& stock)
    {
        const int id = insert("INSERT INTO bauteil (Bezeichnung) VALUES (:n)", {{"n", QString::fromUtf8(name)}});
        for (const Stock& s : stock)
            insert("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (:b, :c, :k, :m)",
                   {{"b", id}, {"c", s.package}, {"k", s.box}, {"m", s.quantity}});
        return id;
    }
    // The status decides whether the quantity counts as on order: order(c100n, 20, 1) adds 20 to
    // that figure, order(c100n, 99, 3) adds nothing.
    void order(int component, int quantity, int status)
    {
        insert("INSERT INTO bestellen (Bauteil_ID, Menge, Status) VALUES (:b, :m, :s)",
               {{"b", component}, {"m", quantity}, {"s", status}});
    }

    static bom::BomFile board()
    {
        return bom::parseBom("Refs,Value,Footprint,Qty,DNP,Teilvorrat,SKU\n"
                             "\"R1,R2\",2k2,Resistor_SMD:R_0805_2012Metric,2,,,\n"
                             "R3,4k7,Resistor_SMD:R_0805_2012Metric,1,,,\n"
                             "C1-C3,100n,Capacitor_SMD:C_0805_2012Metric,3,,,\n"
                             "C4,0.1µF,Capacitor_SMD:C_0805_2012Metric,1,,,\n"
                             "U1,NE555,Package_DIP:DIP-8_W7.62mm,1,,NE555P,\n"
                             "Q1,BC547,Package_TO_SOT_THT:TO-92_Inline,1,,,\n"
                             "Q2,BC547,Package_TO_SOT_THT:TO-92_Inline,1,,,REI-BC547B\n"
                             "C5,1u,Capacitor_SMD:C_0805_2012Metric,1,,,\n"
                             "R4,10k,Resistor_SMD:R_0805_2012Metric,1,,,\n"
                             "R5,10k,Resistor_SMD:R_0805_2012Metric,1,DNP,,\n",
                             "platine.csv");
    }

    // "component|rule|status|perBoard needed inStock onOrder short toOrder" of a line.
    static QString row(const bom::CheckLine& line)
    {
        return QStringLiteral("%1|%2|%3|%4 %5 %6 %7 %8 %9")
            .arg(line.componentName, bom::ruleText(line.match.rule), bom::statusText(line.status))
            .arg(line.perBoard)
            .arg(line.needed)
            .arg(line.inStock)
            .arg(line.onOrder)
            .arg(line.shortBy)
            .arg(line.toOrder);
    }
    static QStringList rows(const bom::BomCheck& check)
    {
        QStringList all;
        for (const bom::CheckLine& line : check.lines())
            all << row(line);
        return all;
    }

    // The quantities of a component's stock entries, in their order.
    std::vector<int> stockOf(int component)
    {
        // Sorting by ID gives the order of insertion: for r2k2 Kiste A comes first, then Kiste B,
        // so {0, 5} means that A is empty and B has 5 left.
        std::vector<int> quantities;
        for (const db::Row& row : db::queryRows(
                 DB(), "SELECT Menge FROM bauteillager WHERE Bauteil_ID = :b ORDER BY ID", {{"b", component}}))
            quantities.push_back(row[0].toInt());
        return quantities;
    }

    // Books and expects a refusal with `message`, nothing taken out and no build recorded.
    void expectRefused(const bom::BomCheck& check, const std::vector<bom::Withdrawal>& plan, const QString& message)
    {
        // The whole table is compared, so a withdrawal from some other component's entry would
        // show too. The last check below asks for no recorded build at all, so a test must call
        // this before it books one successfully.
        const auto allStock = [this] { return db::queryRows(DB(), "SELECT ID, Menge FROM bauteillager ORDER BY ID"); };
        const std::vector<db::Row> before = allStock();
        try {
            bom::bookBuild(DB(), check, "Teiler", plan);
            ADD_FAILURE() << "booked although incomplete";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(allStock(), before);
        EXPECT_TRUE(bom::recordedBuilds(DB()).empty());
    }

    // Row IDs, 0 until SetUp() fills them. In match.component and rememberAssignment() 0 stands
    // for no component.
    int boxA = 0, boxB = 0, r2k2 = 0, c100n = 0, ne555 = 0, bc547 = 0, r10k = 0, reichelt = 0, bc547Offer = 0;
};

TEST_P(BomCheckTest, MatchesEveryLineByTheFirstRuleThatGivesOneComponentAndCountsForTheBoards)
{
    bom::BomCheck check(DB(), board());
    // For 2 boards the 100n needs 4 x 2 = 8: with 5 in stock 3 are short, and the 20 on order
    // cover them, so none is to be ordered. BC547B needs 2, has none and none on order, so 2 are.
    // The DNP line keeps its component but its figures are 0.
    check.count(2);
    EXPECT_EQ(rows(check),
              QStringList({"R 2k2 0805|Wert und Gehäuse|genug|2 4 50 0 0 0", "||nicht zugeordnet|0 0 0 0 0 0",
                           "C 100n 0805|Wert und Gehäuse|teilweise|4 8 5 20 3 0",
                           "C 100n 0805|Wert und Gehäuse|teilweise|4 8 5 20 3 0",
                           "NE555P|Spalte Teilvorrat|genug|1 2 3 0 0 0", "||nicht zugeordnet|0 0 0 0 0 0",
                           "BC547B|Bestellnummer|fehlt|1 2 0 0 2 2", "||mehrdeutig|0 0 0 0 0 0",
                           "R 10k 0805|Wert und Gehäuse im Namen|genug|1 2 7 0 0 0",
                           "R 10k 0805|Wert und Gehäuse im Namen|DNP|0 0 0 0 0 0"}));
    EXPECT_EQ(check.lines()[0].placesText(), QStringLiteral("Kiste A: 40; Kiste B: 10"));
    EXPECT_EQ(check.lines()[7].match.candidates.size(), 2);
    // BC547B without stock holds the number at 0, however well the other components are stocked.
    EXPECT_EQ(check.buildableBoards(), 0);
    EXPECT_FALSE(check.complete());
}

TEST_P(BomCheckTest, SparePercentIsRoundedUpAndAnAssignmentIsCountedAtOnce)
{
    bom::BomCheck check(DB(), board());
    check.count(3, 10);
    EXPECT_EQ(check.lines()[0].needed, 7); // 2 x 3 = 6, plus 10 % = 6.6
    // assign() counts again for the same boards and spare. The line joins R1,R2 on one component:
    // 2 + 1 = 3 per board, 3 x 3 = 9, plus 10 % = 9.9, rounded up to 10. The percentage goes on
    // the component's sum, and both lines show that sum.
    check.assign(1, r2k2);                 // the 4k7 taken from the 2k2 box, on purpose
    EXPECT_EQ(row(check.lines()[0]), "R 2k2 0805|Wert und Gehäuse|genug|3 10 50 0 0 0");
    EXPECT_EQ(row(check.lines()[1]), "R 2k2 0805|von Hand|genug|3 10 50 0 0 0");
}

TEST_P(BomCheckTest, AnAssignmentIsRememberedInATableOfItsOwnForTheNextCheck)
{
    const bom::BomFile file = board();
    EXPECT_FALSE(db::tableExists(DB(), QStringLiteral("bom_zuordnung")));
    {
        const bom::BomCheck check(DB(), file);
    } // a check alone creates nothing
    EXPECT_FALSE(db::tableExists(DB(), QStringLiteral("bom_zuordnung")));
    bom::rememberAssignment(DB(), file.lines[5], bc547); // Q1 BC547
    bom::rememberAssignment(DB(), file.lines[7], r10k);  // C5 1u, a wrong choice corrected next
    // Component 0 drops the remembered choice, so C5 falls back to its two candidates and is
    // ambiguous again.
    bom::rememberAssignment(DB(), file.lines[7], 0);
    bom::BomCheck again(DB(), file);
    // Without a call of count() the figures are for one board. Q1 now joins Q2 on BC547B: 1 + 1 =
    // 2 needed, 0 in stock, 2 to order.
    EXPECT_EQ(row(again.lines()[5]), "BC547B|frühere Zuordnung|fehlt|2 2 0 0 2 2");
    EXPECT_EQ(again.lines()[7].status, bom::LineStatus::Ambiguous);
}

// 0,022 µF is 22 nF, so the name fits the line twice over; it must still count as one candidate
// and not make the line ambiguous. The package row added here is a second one named '0805', so the
// match cannot hang on there being a single row of that name.
TEST_P(BomCheckTest, ANameThatCarriesTheValueInTwoSpellingsIsOneCandidate)
{
    const int r0805 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('0805')");
    const int c22n = component("C 22n 0,022µ", {{r0805, boxA, 12}});
    const bom::BomCheck check(
        DB(), bom::parseBom("Refs,Value,Footprint,Qty\nC1,22nF,Capacitor_SMD:C_0805_2012Metric,1\n", "zwei.csv"));
    EXPECT_EQ(row(check.lines()[0]), "C 22n 0,022µ|Wert und Gehäuse|genug|1 1 12 0 0 0");
    EXPECT_EQ(check.lines()[0].match.component, c22n);
}

// More components than one statement may name: each line is counted from its own component's stock entries.
TEST_P(BomCheckTest, ALongBomIsCountedFromEachComponentsOwnStock)
{
    // Each part has two stock entries, i and 1000 + i, so the totals of 1000 + 2i differ from part
    // to part, and a sum taken from a neighbour would show. Part 1 has 1 + 1001 = 1002, part 2 has
    // 2 + 1002 = 1004.
    constexpr int Parts = 450;
    QByteArray text = "Refs,Value,Qty,Teilvorrat\n";
    std::vector<int> ids;
    {
        // Three inserts for a part, 1350 in all, go in under one commit. The block ends the
        // transaction before the check reads the stock.
        db::Transaction transaction(DB());
        for (int i = 1; i <= Parts; ++i) {
            ids.push_back(component(QStringLiteral("Teil %1").arg(i).toUtf8().constData(),
                                    {{0, i % 2 ? boxA : boxB, i}, {0, boxB, 1000 + i}}));
            text += QStringLiteral("X%1,Wert %1,1,Teil %1\n").arg(i).toUtf8();
        }
        transaction.commit();
    }
    const bom::BomCheck check(DB(), bom::parseBom(text, "lang.csv"));
    ASSERT_EQ(check.lines().size(), std::size_t(Parts));
    for (int i = 1; i <= Parts; ++i) {
        const bom::CheckLine& line = check.lines()[std::size_t(i - 1)];
        // An even part has both its entries in Kiste B, and they are listed one after the other,
        // not merged: part 2 reads "Kiste B: 2; Kiste B: 1002".
        EXPECT_EQ(std::tuple(line.match.component, line.componentName, line.inStock, line.placesText()),
                  std::tuple(ids[std::size_t(i - 1)], QStringLiteral("Teil %1").arg(i), 1000 + 2 * i,
                             QStringLiteral("Kiste %1: %2; Kiste B: %3").arg(i % 2 ? "A" : "B").arg(i).arg(1000 + i)))
            << i;
    }
}

TEST_P(BomCheckTest, AllInStockIsComplete)
{
    bom::BomCheck check(DB(), bom::parseBom("Refs,Value,Footprint,Qty,DNP\nU1,NE555P,Package_DIP:DIP-8_W7.62mm,1,\n"
                                            "R9,10k,Resistor_SMD:R_0805_2012Metric,1,DNP\n",
                                            "klein.csv"));
    // The fixture has 3 NE555P and a board takes one: enough for 3 boards, one short for 4. The
    // 10k line is DNP and asks for nothing.
    check.count(3);
    EXPECT_TRUE(check.complete());
    EXPECT_EQ(check.buildableBoards(), 3);
    check.count(4);
    EXPECT_FALSE(check.complete());
}

TEST_P(BomCheckTest, AValueWithARatingAfterABlankFindsItsComponent)
{
    // The rating after the blank is no part of the value: "100nF 50V" has to match as 100n and
    // "2k2 1%" as 2k2. The 0805 footprint then keeps the 2k2 in the axial package out.
    const bom::BomCheck check(DB(), bom::parseBom("Refs,Value,Footprint\n"
                                                  "C9,100nF 50V,Capacitor_SMD:C_0805_2012Metric\n"
                                                  "R9,2k2 1%,Resistor_SMD:R_0805_2012Metric\n",
                                                  "bewertet.csv"));
    EXPECT_EQ(QStringList({check.lines()[0].componentName, check.lines()[1].componentName}),
              QStringList({"C 100n 0805", "R 2k2 0805"}));
}

// A component's figures once, on its first line; its other lines and the warnings say so in the last column.
TEST_P(BomCheckTest, TheTableCountsAComponentOnItsFirstLineAndNotesWhatTheGridHidNoMore)
{
    bom::BomCheck check(DB(), bom::parseBom("Refs,Value,Footprint,Qty,DNP,Teilvorrat\n"
                                            "\"R1,R2\",2k2,Resistor_SMD:R_0805_2012Metric,3,,\n"
                                            "U1,NE555,Package_DIP:DIP-8_W7.62mm,1,,LM999\n"
                                            "R3,2k2,Resistor_SMD:R_0805_2012Metric,1,,\n"
                                            "R4,2k2,Resistor_SMD:R_0805_2012Metric,1,DNP,\n"
                                            "R5,2k2,Resistor_SMD:R_0805_2012Metric,1,,\n",
                                            "teiler.csv"));
    // R1,R2 with 3, R3 with 1 and R5 with 1 make 5 per board, so 10 boards need 50, just what is
    // in stock. R4 is DNP and adds nothing.
    check.count(10);
    const std::vector<QStringList> table = bom::checkTable(check);
    ASSERT_EQ(table.size(), 6u);
    // Row 0 holds the headings, so row n is position n of the BOM. mid(5) skips the columns that
    // say which line and component it is.
    EXPECT_EQ(table[0].mid(5), QStringList({"je Platine", "für 10", "Lager", "Kisten", "bestellt", "fehlt",
                                            "zu bestellen", "Status", "Hinweis"}));
    const QString fp = QStringLiteral("Resistor_SMD:R_0805_2012Metric");
    // "je Platine" is the line's own 3, while "für 10" is the component's 50. The note first tells
    // of the quantity that disagrees with the two references, then names the lines counted along
    // with this one.
    EXPECT_EQ(table[1],
              QStringList({"1", "R1,R2", "2k2", fp, "R 2k2 0805", "3", "50", "50", "Kiste A: 40; Kiste B: 10", "0", "0",
                           "0", "genug", "Menge 3, aber 2 Referenzen; zusammen mit Pos. 3, 5: 5 je Platine"}));
    EXPECT_EQ(table[2].mid(12), QStringList({"nicht zugeordnet", "Spalte Teilvorrat: kein Bauteil „LM999“"}));
    EXPECT_EQ(table[3],
              QStringList({"3", "R3", "2k2", fp, "R 2k2 0805", "1", "", "", "", "", "", "", "genug", "siehe Pos. 1"}));
    // A line that is not fitted still shows its own quantity and the boxes, but no sums and no
    // pointer to Pos. 1, since it takes no part in the count.
    EXPECT_EQ(table[4], QStringList({"4", "R4", "2k2", fp, "R 2k2 0805", "1", "", "", "Kiste A: 40; Kiste B: 10", "",
                                     "", "", "DNP", ""}));
    EXPECT_EQ(table[5].last(), "siehe Pos. 1");
    check.count(11); // 55 needed, 50 in stock: 5 to order, once
    EXPECT_EQ(bom::checkTable(check)[1].mid(6, 6),
              QStringList({"55", "50", "Kiste A: 40; Kiste B: 10", "0", "5", "5"}));
    // The repeated line stays blank when parts are short too, so adding up the column counts the 5
    // to order once.
    EXPECT_EQ(bom::checkTable(check)[5].mid(6, 6), QStringList({"", "", "", "", "", ""}));
}

TEST_P(BomCheckTest, ShortLinesBecomeDraftOrdersAtTheSupplierEntryAndAreWrittenTogether)
{
    bom::BomCheck check(DB(), board());
    // For 10 boards four components fall short: the 100n needs 40 with 5 in stock and 20 on order,
    // NE555P 10 with 3, BC547B 10 with 0 and the 10k 10 with 7. BC547B has a supplier entry and
    // becomes an order; the other three are named instead, the 100n once although it fills two
    // lines.
    check.count(10);
    const bom::ShortageDraft draft = bom::draftShortageOrders(DB(), check);
    ASSERT_EQ(draft.orders.size(), 1u);
    const bom::DraftOrder& order = draft.orders[0];
    EXPECT_EQ(std::tuple(order.component, order.supplierEntry, order.supplier, order.orderNumber, order.quantity),
              std::tuple(bc547, bc547Offer, reichelt, QStringLiteral("REI-BC547B"), 10));
    EXPECT_EQ(draft.withoutSupplier, QStringList({"C 100n 0805", "NE555P", "R 10k 0805"}));

    bom::placeOrders(DB(), draft.orders);
    const std::vector<db::Row> rows =
        db::queryRows(DB(),
                      "SELECT Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Bezeichnung, Menge, Status, Lief1_Adr_ID, "
                      "Lief1_BestellNr FROM bestellen WHERE Bauteil_ID = :b",
                      {{"b", bc547}});
    ASSERT_EQ(rows.size(), 1u);
    QStringList values;
    for (const QVariant& v : rows[0])
        values << v.toString();
    // BC547B's single stock entry, the one that holds 0: the order is expected to carry its ID in
    // BauteilLager_ID.
    const QString stockEntry =
        db::queryRows(DB(), "SELECT ID FROM bauteillager WHERE Bauteil_ID = :b", {{"b", bc547}})[0][0].toString();
    EXPECT_EQ(values, QStringList({QString::number(bc547), stockEntry, QString::number(bc547Offer), "BC547B", "10", "0",
                                   QString::number(reichelt), "REI-BC547B"}));
    // count() reads the orders anew: the 10 just placed are on order and leave 0 to order. The
    // line stays "fehlt" with 10 short, as ordered parts are not yet in stock.
    check.count(10);
    EXPECT_EQ(row(check.lines()[6]), "BC547B|Bestellnummer|fehlt|1 10 0 10 10 0");
}

// The page's check is older than the orders: another workstation (or this one, pressing again on the same check)
// ordered some or all of the shortage meanwhile. Only what is still short is ordered, and the page is told.
TEST_P(BomCheckTest, OrderingTheShortageAgainOrdersOnlyWhatIsStillShort)
{
    bom::BomCheck check(DB(), board());
    check.count(10);
    const std::vector<bom::DraftOrder> drafts = bom::draftShortageOrders(DB(), check).orders;
    ASSERT_EQ(drafts.size(), 1u);
    ASSERT_EQ(drafts[0].quantity, 10);
    // Takes in the order made elsewhere with status 1 as well as those of placeOrders(), which
    // start with status 0.
    const auto onOrder = [&] {
        return db::queryValue(DB(), "SELECT SUM(Menge) FROM bestellen WHERE Bauteil_ID = :b AND Status IN (0, 1, 2)",
                              {{"b", bc547}})
            .toInt();
    };
    // The drafts still say 10. With 4 ordered since, placeOrders() has to look at the orders again
    // and place 10 - 4 = 6, which makes 10 on order in all.
    order(bc547, 4, 1); // ordered elsewhere meanwhile

    std::vector<bom::DraftOrder> placed = bom::placeOrders(DB(), drafts);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].quantity, 6);
    EXPECT_EQ(onOrder(), 10);
    EXPECT_EQ(bom::placedDifference(drafts, placed), "BC547B: nur noch 6 Stück statt 10 (inzwischen bestellt)");

    // 4 + 6 = 10 already cover the shortage, so the old draft must place nothing; otherwise 20
    // would be on order.
    placed = bom::placeOrders(DB(), drafts); // the same draft once more
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(onOrder(), 10);
    EXPECT_EQ(bom::placedDifference(drafts, placed), "BC547B: inzwischen bestellt, nicht noch einmal");
    EXPECT_EQ(bom::placedDifference(drafts, drafts), "");
}

TEST_P(BomCheckTest, ABuildTakesFromTheBoxesInTurnAndTakingItBackRestoresThemExactly)
{
    // Pinned before the booking, which records the time of the build that is compared below.
    testsupport::PinnedClock clock(QDateTime(QDate(2026, 11, 28), QTime(9, 30)));
    const bom::BomFile file = bom::parseBom("Refs,Value,Footprint,Qty\nR1-R9,2k2,Resistor_SMD:R_0805_2012Metric,9\n",
                                            "/home/werkstatt/teiler.csv");
    bom::BomCheck check(DB(), file);
    check.count(5);
    // 9 x 5 = 45 parts: Kiste A is emptied of its 40 first, and Kiste B gives the other 5.
    // Planning alone records no build.
    const std::vector<bom::Withdrawal> plan = bom::planBuild(check);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(std::tuple(plan[0].box, plan[0].quantity, plan[1].box, plan[1].quantity),
              std::tuple(QStringLiteral("Kiste A"), 40, QStringLiteral("Kiste B"), 5));
    EXPECT_TRUE(bom::recordedBuilds(DB()).empty());

    const int build = bom::bookBuild(DB(), check, "Teiler", plan);
    EXPECT_EQ(stockOf(r2k2), std::vector<int>({0, 5}));
    const std::vector<bom::RecordedBuild> builds = bom::recordedBuilds(DB());
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_EQ(std::tuple(builds[0].id, builds[0].board, builds[0].file, builds[0].boards, builds[0].undone),
              std::tuple(build, QStringLiteral("Teiler"), file.fileName, 5, false));

    // Moved on before the undo, so a build time overwritten by the undo would differ from the 9:30
    // expected below.
    clock.set(QDateTime(QDate(2026, 12, 3), QTime(16, 0)));
    bom::undoBuild(DB(), build);
    EXPECT_EQ(stockOf(r2k2), std::vector<int>({40, 10}));
    EXPECT_TRUE(bom::recordedBuilds(DB())[0].undone);
    EXPECT_EQ(bom::recordedBuilds(DB())[0].when, QDateTime(QDate(2026, 11, 28), QTime(9, 30))) << "when it was built";
    // Undone twice, the build would put 40 and 5 back again and give {80, 15}. The second call
    // must throw and leave {40, 10}.
    EXPECT_THROW(bom::undoBuild(DB(), build), db::Error);
    EXPECT_EQ(stockOf(r2k2), std::vector<int>({40, 10}));
}

// Taking a build back puts each withdrawal into the stock entry it came from only while that entry still belongs to
// its component: an entry deleted since, or whose key now names another component's entry, gets nothing, and the
// undo is refused as a whole with the component and quantity named, never reported as done.
TEST_P(BomCheckTest, TakingABuildBackIntoAStockEntryNoLongerOfItsComponentIsRefusedAsAWhole)
{
    struct Case
    {
        const char* component; // made for the case, with 40 in box A and 10 in box B
        const char* value;
        const char* change; // done to its box B entry (:id) after the build
    };
    const Case cases[] = {{"R 4k7 0805", "4k7", "DELETE FROM bauteillager WHERE ID = :id"},
                          {"R 1k 0805", "1k", "UPDATE bauteillager SET Bauteil_ID = :other WHERE ID = :id"}};
    const int package = db::queryValue(DB(), "SELECT ID FROM `case` WHERE Bezeichnung = '0805'").toInt();
    // Each round makes a component of its own with full stock, so what the first case leaves
    // behind does not change the numbers of the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        component(c.component, {{package, boxA, 40}, {package, boxB, 10}});
        const QByteArray bom =
            "Refs,Value,Footprint,Qty\nR1-R9," + QByteArray(c.value) + ",Resistor_SMD:R_0805_2012Metric,9\n";
        bom::BomCheck check(DB(), bom::parseBom(bom, "teiler.csv"));
        check.count(5);
        const std::vector<bom::Withdrawal> plan = bom::planBuild(check);
        // Of the 45 needed, plan[0] takes 40 from box A, whose entry stays as it is, and plan[1]
        // takes 5 from box B, whose entry is changed next. So the refusal has to name 5, and the
        // 40 must not go back on their own.
        ASSERT_EQ(plan.size(), 2u);
        const int build = bom::bookBuild(DB(), check, "Teiler", plan);
        // Both statements get the same parameters, though the DELETE has no :other.
        DB().exec(QString::fromUtf8(c.change), {{"id", plan[1].stockEntry}, {"other", ne555}});
        const auto allStock = [this] { return db::queryRows(DB(), "SELECT ID, Bauteil_ID, Menge FROM bauteillager"); };
        // Taken after the build and the change, so any difference found later comes from the undo
        // alone.
        const std::vector<db::Row> before = allStock();

        try {
            bom::undoBuild(DB(), build);
            ADD_FAILURE() << "reported as taken back";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("Bau %1 nicht zurückgenommen: 5 Stück %2 gehören in den Lagereintrag %3, den es "
                                     "für dieses Bauteil nicht mehr gibt. Nichts wurde geändert.")
                          .arg(build)
                          .arg(QString::fromUtf8(c.component))
                          .arg(plan[1].stockEntry));
        }
        EXPECT_EQ(allStock(), before) << "the box A entry got nothing back either";
        EXPECT_FALSE(bom::recordedBuilds(DB()).front().undone);
    }
}

TEST_P(BomCheckTest, ABuildIsRefusedAsAWholeWhileALineIsUnassignedOrItsComponentHasNoStock)
{
    component("LM358", {}); // never stocked: no stock entry to take from
    bom::BomCheck check(DB(), bom::parseBom("Refs,Value,Footprint,Qty,Teilvorrat\n"
                                            "\"R1,R2\",2k2,Resistor_SMD:R_0805_2012Metric,2,\n"
                                            "U2,LM358,Package_DIP:DIP-8_W7.62mm,1,LM358\n"
                                            "C5,1u,Capacitor_SMD:C_0805_2012Metric,1,\n"
                                            "R3,4k7,Resistor_SMD:R_0805_2012Metric,1,\n",
                                            "teiler.csv"));
    // Without a call of count() this is for one board. Its two 2k2 would fit into Kiste A's share
    // alone, yet the plan lists both stock entries.
    const std::vector<bom::Withdrawal> plan = bom::planBuild(check);
    ASSERT_EQ(plan.size(), 2u); // the 2k2 from its two boxes alone
    // The reasons come in one message: first the lines without a component, by position, then the
    // component whose stock falls short. U2 is Pos. 2 but has its component, so it appears by the
    // component's name.
    expectRefused(check, plan,
                  "Nicht gebucht, für 1 Platine(n) fehlt etwas:\n"
                  "Pos. 3 (C5 1u): mehrdeutig\n"
                  "Pos. 4 (R3 4k7): nicht zugeordnet\n"
                  "LM358: 1 gebraucht, 0 im Lager");
}

TEST_P(BomCheckTest, ABuildIsRefusedUnlessEachComponentsWithdrawalsAddUpToItsNeed)
{
    bom::BomCheck check(
        DB(), bom::parseBom("Refs,Value,Footprint,Qty\nR1-R9,2k2,Resistor_SMD:R_0805_2012Metric,9\n", "teiler.csv"));
    check.count(5);
    const std::vector<bom::Withdrawal> planned = bom::planBuild(check);
    ASSERT_EQ(planned.size(), 2u); // 40 from Kiste A, 5 from Kiste B
    // Each case changes a copy of the planned 40 + 5 = 45 in one respect, and `reason` is the line
    // of the refusal expected for it.
    const struct
    {
        const char* name;
        std::function<void(std::vector<bom::Withdrawal>&)> change;
        const char* reason;
    } cases[] = {
        {"less", [](auto& plan) { plan[1].quantity = 4; }, "R 2k2 0805: 45 gebraucht, Entnahmen zusammen 44"},
        {"more", [](auto& plan) { plan[1].quantity = 6; }, "R 2k2 0805: 45 gebraucht, Entnahmen zusammen 46"},
        {"negative",
         [](auto& plan) {
             // 46 - 1 = 45 adds up to the need, so comparing sums would let this pass; the
             // negative quantity has to be refused for itself.
             plan[0].quantity = 46;
             plan[1].quantity = -1;
         },
         "R 2k2 0805: Entnahme -1 ist kleiner als 0"},
        {"other component",
         [this](auto& plan) {
             // The 2k2 withdrawals still add up to 45. The extra one names a component that the
             // BOM lacks and points at a stock entry of the 2k2.
             plan.push_back({c100n, "C 100n 0805", plan[0].stockEntry, "Kiste A", 1, 40});
         },
         "C 100n 0805: steht nicht in der Stückliste"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bom::Withdrawal> plan = planned;
        c.change(plan);
        expectRefused(check, plan,
                      QStringLiteral("Nicht gebucht, für 5 Platine(n) fehlt etwas:\n") + QString::fromUtf8(c.reason));
    }
}

TEST_P(BomCheckTest, ABuildIsRefusedAsAWholeWhenTheStockChangedSinceTheCheck)
{
    bom::BomCheck check(
        DB(), bom::parseBom("Refs,Value,Footprint,Qty\nR1-R9,2k2,Resistor_SMD:R_0805_2012Metric,9\n", "teiler.csv"));
    check.count(5);
    // The updates below go past `check` and `plan`, which keep the old figures, so the refusals
    // depend on bookBuild() reading the stock again. The first fails on the component's total, 40
    // + 4 = 44 against 45. The second has 46 + 4 = 50 in all and fails on the single box, 4
    // against the 5 planned from it.
    const std::vector<bom::Withdrawal> plan = bom::planBuild(check); // 40 from Kiste A, 5 from Kiste B
    // Another workstation took 6 out of Kiste B: 44 left where 45 are needed.
    DB().exec("UPDATE bauteillager SET Menge = 4 WHERE Kiste_ID = :k AND Bauteil_ID = :b", {{"k", boxB}, {"b", r2k2}});
    expectRefused(check, plan, "Nicht gebucht, für 5 Platine(n) fehlt etwas:\nR 2k2 0805: 45 gebraucht, 44 im Lager");
    // and put 6 into Kiste A: enough in all, but Kiste B no longer holds its share.
    DB().exec("UPDATE bauteillager SET Menge = 46 WHERE Kiste_ID = :k AND Bauteil_ID = :b", {{"k", boxA}, {"b", r2k2}});
    expectRefused(check, plan, "Nicht gebucht: R 2k2 0805 hat in Kiste B keine 5 Stück mehr");
}

// The matching rules on the lines real BOMs have: each case a one-line BOM against the workshop of the fixture
// plus the parts below, with the component, rule, status and candidates it must give.
TEST_P(BomCheckTest, MatchesRealBomLinesAndNeverBooksTheWrongPackage)
{
    const int dip14 = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('DIP-14', 2.54)");
    // Raster is held against the P of a footprint: 2.0 agrees with P2.00mm, so C2 gets its
    // component, while the 3.5 of the next package contradicts P5.00mm, so C1 is merely offered
    // one.
    const int radial20 = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('Radial 2,0', 2.0)");
    const int radial35 = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('Radial 3,5', 3.5)");
    // Both round LED packages have the same Raster, so the pitch cannot tell them apart; for D1
    // the diameter in LED_D5.0mm has to.
    const int led5 = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('LED 5 mm', 2.54)");
    const int led3 = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('LED 3 mm', 2.54)");
    const int c0603 = insert("INSERT INTO `case` (Bezeichnung) VALUES ('0603')");
    const int sot23 = insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('SOT-23', 0.95)");
    component("BSS138", {{sot23, boxA, 10}});
    const int relay = insert("INSERT INTO `case` (Bezeichnung) VALUES ('Relais 1xUM')");
    // No component is stocked in this package. It is there so that the footprint Buchsenleiste_1x8
    // names a package the workshop knows, which then contradicts the relay's own.
    insert("INSERT INTO `case` (Bezeichnung, Raster) VALUES ('Buchsenleiste 1x8', 2.54)");
    component("Relais 5V 1xUM", {{relay, boxA, 10}});
    component("74HC14", {{dip14, boxA, 10}});
    component("Elko 10µ 25V", {{radial20, boxA, 10}});
    component("Elko 1000µ 16V", {{radial35, boxA, 10}});
    component("LED 5mm rot", {{led5, boxA, 10}});
    component("LED 3mm rot", {{led3, boxA, 10}});
    component("LED 0603 grün", {{c0603, boxA, 10}});
    // A second 100n beside the fixture's 0805 one: the value alone no longer decides, so C6 needs
    // its footprint, and C8 is found by the order number added next.
    const int c100n0603 = component("C 100n 0603", {{c0603, boxA, 10}});
    insert("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BestellNr) VALUES (:b, :a, 'C14663')",
           {{"b", c100n0603}, {"a", reichelt}});
    // C7 carries this number as the first word of its value, and the expected rule shows that it
    // wins over the 100nF that follows.
    insert("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BestellNr) VALUES (:b, :a, 'CC0805KRX7R9BB104')",
           {{"b", c100n}, {"a", reichelt}});
    const struct
    {
        const char* line;     // Refs,Value,Footprint,MPN,LCSC
        // An ambiguous line has an empty component and rule and names its candidates at the end; a
        // matched line ends with an empty field.
        const char* expected; // component|rule|status|candidates
    } cases[] = {
        // A known package that contradicts every stock package: offered, never "genug".
        {"U1,74HC14,Package_SO:TSSOP-14_4.4x5mm_P0.65mm,,", "||mehrdeutig|74HC14"},
        {"U2,NE555P,Package_SO:SOIC-8_3.9x4.9mm_P1.27mm,,", "||mehrdeutig|NE555P"},
        {"U3,NE555P,Package_DIP:DIP-8_W7.62mm,,", "NE555P|Wert und Gehäuse|genug|"},
        {"U4,NE555P,,,", "NE555P|Wert = Bezeichnung|genug|"},
        {"U5,74HC14,Package_DIP:DIP-14_W7.62mm,,", "74HC14|Wert und Gehäuse|genug|"},
        // A footprint that names no package the workshop or the trade knows contradicts nothing; one that names a
        // package of the workshop does.
        {"K1,Relais 5V 1xUM,Relay_THT:Relay_SPDT_Finder_36.11,,", "Relais 5V 1xUM|Wert = Bezeichnung|genug|"},
        {"K2,Relais 5V 1xUM,Werkstatt:Buchsenleiste_1x8,,", "||mehrdeutig|Relais 5V 1xUM"},
        // SOT-23-6 is no SOT-23; SOT-23-3 is.
        {"Q1,BSS138,Package_TO_SOT_SMD:SOT-23-6,,", "||mehrdeutig|BSS138"},
        {"Q2,BSS138,Package_TO_SOT_SMD:SOT-23-3,,", "BSS138|Wert und Gehäuse|genug|"},
        // A pitch that contradicts the package's Raster; one that agrees with it.
        {"C1,1000u,Capacitor_THT:CP_Radial_D10.0mm_P5.00mm,,", "||mehrdeutig|Elko 1000µ 16V"},
        {"C2,10u,Capacitor_THT:CP_Radial_D5.0mm_P2.00mm,,", "Elko 10µ 25V|Wert und Gehäuse|genug|"},
        // LED alone is no size.
        {"D1,LED,LED_THT:LED_D5.0mm,,", "LED 5mm rot|Wert und Gehäuse|genug|"},
        {"D2,LED,LED_SMD:LED_0603_1608Metric,,", "LED 0603 grün|Wert und Gehäuse|genug|"},
        // Value spellings.
        {"C3,100nf,Capacitor_SMD:C_0805_2012Metric,,", "C 100n 0805|Wert und Gehäuse|genug|"},
        {"C4,u1,Capacitor_SMD:C_0805_2012Metric,,", "C 100n 0805|Wert und Gehäuse|genug|"},
        {"C5,\"0.10uF,16V,X5R,20%\",Capacitor_SMD:C_0805_2012Metric,,", "C 100n 0805|Wert und Gehäuse|genug|"},
        {"C6,100nF_0603_16V,Capacitor_SMD:C_0603_1608Metric,,", "C 100n 0603|Wert und Gehäuse|genug|"},
        {"R1,\"2k2,1/16W,5%\",Resistor_SMD:R_0805_2012Metric,,", "R 2k2 0805|Wert und Gehäuse|genug|"},
        {"R2,2k2_0805,Resistor_SMD:R_0805_2012Metric,,", "R 2k2 0805|Wert und Gehäuse|genug|"},
        {"R3,0805W8F2201T5E 2k2,Resistor_SMD:R_0805_2012Metric,,", "R 2k2 0805|Wert und Gehäuse|genug|"},
        // Part numbers: the manufacturer's before the value, and LCSC's.
        {"C7,CC0805KRX7R9BB104 100nF 50V,Capacitor_SMD:C_0805_2012Metric,,", "C 100n 0805|Herstellernummer|genug|"},
        {"C8,100nF,C_0603_1608Metric,,C14663", "C 100n 0603|Bestellnummer|genug|"},
        {"U6,Timer,Package_DIP:DIP-8_W7.62mm,NE555P,", "NE555P|Herstellernummer|genug|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A check of its own for each line: in a common BOM, lines of the same component would add
        // up their needs, and the 3 NE555P would not do for the lines that use them.
        const bom::BomCheck check(
            DB(), bom::parseBom(QByteArray("Refs,Value,Footprint,MPN,LCSC\n") + c.line + "\n", "fall.csv"));
        const bom::CheckLine& line = check.lines()[0];
        QStringList candidates;
        for (const int candidate : line.match.candidates)
            candidates << db::queryRows(DB(), "SELECT Bezeichnung FROM bauteil WHERE ID = :id", {{"id", candidate}})
                              .front()[0]
                              .toString();
        EXPECT_EQ(QStringLiteral("%1|%2|%3|%4")
                      .arg(line.componentName, bom::ruleText(line.match.rule), bom::statusText(line.status),
                           candidates.join(u',')),
                  QString::fromUtf8(c.expected));
    }
}

// Sums past 32 bits: stock entries that hold two thousand million each; a need that no stock entry can hold.
TEST_P(BomCheckTest, CountsInSixtyFourBitsAndRefusesANeedBeyondWhatStockCanHold)
{
    // Each entry fits into 32 bits, whose signed limit is 2 147 483 647, but their sum of 4 000
    // 000 000 does not.
    const int big = component("C 1n 0805", {{0, boxA, 2000000000}, {0, boxB, 2000000000}});
    bom::BomCheck check(DB(), bom::parseBom("Refs,Value,Qty,Teilvorrat\nC1,1n,1,C 1n 0805\n", "gross.csv"));
    check.count(3);
    EXPECT_EQ(std::tuple(check.lines()[0].match.component, check.lines()[0].inStock, check.lines()[0].status),
              std::tuple(big, qint64(4000000000), bom::LineStatus::Enough));
    // A board takes one part, so the number of boards equals the stock and passes 32 bits too. It
    // does not stop at the 3 boards counted for.
    EXPECT_EQ(check.buildableBoards(), 4000000000);
    // The table the page and the command line show: the sum as counted, not cut to 32 bits.
    EXPECT_EQ(bom::checkTable(check)[1][bom::InStockColumn], QStringLiteral("4000000000"));

    QByteArray text = "Refs,Value,Qty,Teilvorrat\n";
    for (int i = 1; i <= 30; ++i)
        text += "C" + QByteArray::number(i) + ",1n,100000,C 1n 0805\n";
    bom::BomCheck many(DB(), bom::parseBom(text, "viele.csv"));
    many.count(700); // 3 000 000 per board: 2 100 000 000 fit
    EXPECT_EQ(many.lines()[0].needed, qint64(2100000000));
    try {
        many.count(800);
        ADD_FAILURE() << "counted beyond 32 bits";
    } catch (const bom::BomError& error) {
        EXPECT_EQ(error.message(), "Stückliste viele.csv, Zeile 2: für 800 Platine(n) wären 2400000000 Stück von C1 "
                                   "nötig; mehr als 2147483647 kann kein Lagereintrag fassen");
    }
    // The refused count must leave the check as count(700) made it, both the number of boards and
    // the needs.
    EXPECT_EQ(std::tuple(many.boards(), many.lines()[0].needed), std::tuple(700, qint64(2100000000)));
    // As many boards as the command line takes: no product of them overflows on the way to the refusal.
    EXPECT_THROW(many.count(std::numeric_limits<int>::max(), 1000), bom::BomError);
    // A line assigned by hand adds to the component's count: refused alike, the line as it was.
    bom::BomCheck two(DB(), bom::parseBom(text + "D1,1n,100000,\n", "viele.csv"));
    // D1 has no component yet, so 700 boards still need 2 100 000 000. Assigned, it would raise
    // the component to 3 100 000 per board and 2 170 000 000 in all, past the limit.
    two.count(700);
    EXPECT_THROW(two.assign(30, big), bom::BomError);
    // Index 30 is D1, the line after the thirty C lines; component 0 shows that it is still
    // unassigned.
    EXPECT_EQ(std::tuple(two.lines()[30].match.component, two.lines()[0].needed), std::tuple(0, qint64(2100000000)));
}

// 13 of 16 lines unknown and "Jetzt baubar: 115 Platine(n)" read as good news.
TEST_P(BomCheckTest, TheSummarySaysFirstHowManyLinesAreNotAssigned)
{
    bom::BomCheck check(DB(), board());
    // The DNP line is left out, which makes 9 of the ten. R3, Q1 and C5 have no component, C5
    // because two fit. Of the assigned lines Q2 alone lacks stock for one board, as BC547B has 0,
    // hence 0 boards and 1 line short.
    EXPECT_EQ(check.summary(), "3 von 9 Zeilen nicht zugeordnet (1 davon mehrdeutig); die zugeordneten reichen "
                               "für 0 Platine(n); für 1 Platine(n) fehlen 1 Zeile(n)");
    // With no line unassigned the summary opens with the boards: 3 NE555P at one each are enough
    // for 3.
    bom::BomCheck assigned(DB(), bom::parseBom("Refs,Value,Teilvorrat\nU1,NE555,NE555P\n", "eins.csv"));
    EXPECT_EQ(assigned.summary(), "Jetzt baubar: 3 Platine(n); für 1 Platine(n) fehlen 0 Zeile(n)");
}

TV_ON_BOTH_ENGINES(BomCheckTest);

// The server gives up a build's booking once (a deadlock, or a cluster's conflict) after parts were taken out in
// the same transaction: the booking runs again from the start and takes them out once.
class BomBuildOnAServer : public BomCheckTest
{
};

TEST_P(BomBuildOnAServer, ABookingTheServerGaveUpIsRunAgainAndTakesOutOnce)
{
    // The tables have to exist before a trigger can be put on one of them, and this test has not
    // booked anything that would need them yet.
    bom::ensureBomTables(DB());
    // The first insert into bom_bau_posten fails with error 1213, the server's deadlock error.
    // @posten_konflikt is a session variable, which a rollback does not reset, so the trigger lets
    // the second run through on the same connection.
    DB().exec(QStringLiteral("CREATE TRIGGER posten_konflikt BEFORE INSERT ON bom_bau_posten FOR EACH ROW "
                             "IF @posten_konflikt IS NULL THEN SET @posten_konflikt = 1; "
                             "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'eingespielt'; END IF"));
    const bom::BomFile file =
        bom::parseBom("Refs,Value,Footprint,Qty\nR1-R9,2k2,Resistor_SMD:R_0805_2012Metric,9\n", "teiler.csv");
    bom::BomCheck check(DB(), file);
    check.count(2);

    const int build = bom::bookBuild(DB(), check, "Teiler", bom::planBuild(check));
    // 9 x 2 = 18 taken once leave 40 - 18 = 22; had the first run's withdrawal stayed, 4 would be
    // left. Kiste B is not needed and keeps its 10, so the single row counted below is the
    // withdrawal from Kiste A.
    EXPECT_EQ(stockOf(r2k2), std::vector<int>({22, 10}));
    ASSERT_EQ(bom::recordedBuilds(DB()).size(), 1u);
    EXPECT_EQ(bom::recordedBuilds(DB())[0].id, build);
    EXPECT_EQ(db::queryRows(DB(), "SELECT COUNT(*) FROM bom_bau_posten").front()[0].toInt(), 1);
}

// Server alone: SIGNAL and session variables are not part of SQLite's SQL. The tests of
// BomCheckTest do not run again here, since TEST_P ties each test to the fixture it names.
INSTANTIATE_TEST_SUITE_P(Server, BomBuildOnAServer, ::testing::Values(Engine::Mysql), engineName);

} // namespace
