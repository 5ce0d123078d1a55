// The one path of every stock quantity change (src/stock) and its ledger (lagerbuch): every path writes exactly one
// row per changed stock entry in its transaction, with the quantities as inside it; on a real SQLite file and a
// real MariaDB server.

#include "bom/BomCheck.h"
#include "bom/BomReader.h"
#include "bom/BuildBooking.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "db/WriteConflict.h"
#include "orders/StockBooking.h"
#include "stock/LedgerCheck.h"
#include "stock/StockBookings.h"
#include "stock/Workstation.h"
#include "support/ClusterEngineTest.h"

using namespace testsupport;

namespace {

class StockLedgerTest : public ClusterEngineTest
{
protected:
    void SetUp() override
    {
        ClusterEngineTest::SetUp();
        stock::setWorkstation(QStringLiteral("Werkbank 3"));
        DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'R 1k 0805'), (2, 'C 10n')");
        DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'Kiste A'), (6, 'Kiste B')");
        DB().exec("INSERT INTO `case` (ID, Bezeichnung) VALUES (7, '0805')");
        DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Case_ID, Menge, Bemerkung) VALUES "
                  "(10, 1, 5, 7, 10, 'oben'), (11, 1, 6, 7, NULL, NULL), (12, 2, 5, 7, 3, NULL)");
        stock::ensureLedger(DB());
    }
    void TearDown() override
    {
        stock::setWorkstation(QString());
        ClusterEngineTest::TearDown();
    }
    QVariant stored(int entry, const char* column = "Menge")
    {
        return db::queryValue(DB(), QStringLiteral("SELECT %1 FROM bauteillager WHERE ID = :id").arg(column),
                              db::keyParam(entry));
    }
    // "entry:alt->neu Art Beleg Grund" of every ledger row after `after`, oldest first.
    QStringList ledger(qint64 after = 0)
    {
        QStringList rows;
        db::forEachRow(DB(),
                       "SELECT BauteilLager_ID, Menge_alt, Menge_neu, Art, Beleg, Grund FROM lagerbuch WHERE ID > :id "
                       "ORDER BY ID",
                       {{"id", after}}, [&rows](const db::Row& r) {
                           rows << QStringLiteral("%1:%2->%3 %4|%5|%6")
                                       .arg(r[0].toInt())
                                       .arg(r[1].toLongLong())
                                       .arg(r[2].toLongLong())
                                       .arg(r[3].toString(), r[4].toString(), r[5].toString());
                       });
        return rows;
    }
    qint64 lastRow() { return db::queryValue(DB(), "SELECT COALESCE(MAX(ID), 0) FROM lagerbuch").toLongLong(); }
    // The stock entries as a page holds them, writing through the stock's path.
    std::unique_ptr<db::Dataset> stockEntries(db::Connection& connection)
    {
        auto dataset = std::make_unique<db::Dataset>(connection, QStringLiteral("qBLager"));
        dataset->setSql(QStringLiteral("SELECT * FROM bauteillager ORDER BY ID"));
        dataset->open();
        stock::bindStockEntries(*dataset);
        return dataset;
    }
    // The invariant: every entry agrees with its newest ledger row (entries the ledger has not seen yet aside).
    void expectLedgerAgrees(std::initializer_list<int> entries)
    {
        for (const stock::Disagreement& d : stock::disagreements(DB()))
            EXPECT_TRUE(d.ledger.isNull() || std::count(entries.begin(), entries.end(), d.stockEntry) == 0)
                << "entry " << d.stockEntry << " holds " << d.quantity << ", its ledger "
                << d.ledger.toString().toStdString();
    }
};

TEST_P(StockLedgerTest, AddingAndTakingOutNameTheQuantitiesAndNeverGoBelowZeroOrIntoAnotherComponentsEntry)
{
    struct Case
    {
        const char* name;
        int entry, component;
        qint64 quantity;
        bool changed;
        qint64 before, after; // when changed
        qint64 left;          // the entry's quantity afterwards
    };
    const Case cases[] = {
        {"taken out", 10, 1, -3, true, 10, 7, 7},
        {"all of it", 10, 1, -7, true, 7, 0, 0},
        {"more than there is", 10, 1, -1, false, 0, 0, 0},
        {"added, any component", 10, 0, 4, true, 0, 4, 4},
        {"into another component's entry", 10, 2, 4, false, 0, 0, 4},
        {"into a missing entry", 99, 0, 4, false, 0, 0, 0},
        {"to an empty quantity", 11, 1, 2, true, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 rowsBefore = lastRow();
        db::Transaction transaction(DB());
        const std::optional<stock::Booked> done =
            stock::addQuantity(DB(), {c.entry, c.component, c.quantity, stock::Kind::Zugang, {}, {}});
        transaction.commit();
        ASSERT_EQ(done.has_value(), c.changed);
        if (done) {
            EXPECT_EQ(std::pair(done->before, done->after), std::pair(c.before, c.after));
            EXPECT_EQ(ledger(rowsBefore),
                      QStringList{QStringLiteral("%1:%2->%3 Zugang||").arg(c.entry).arg(c.before).arg(c.after)});
        } else {
            EXPECT_EQ(lastRow(), rowsBefore) << "no row for what was not changed";
        }
        EXPECT_EQ(stored(c.entry).toLongLong(), c.left);
    }
}

// Each path that changes a quantity writes one ledger row per changed stock entry, and the ledger agrees after it.
TEST_P(StockLedgerTest, EveryPathWritesOneRowPerChangedEntryWithItsKindAndDocument)
{
    qint64 mark = lastRow();
    const auto expectRows = [&](const char* path, const QStringList& rows) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ledger(mark), rows);
        mark = lastRow();
        expectLedgerAgrees({10, 11, 12});
    };

    const stock::Booked takenOut = stock::takeOut(DB(), 10, 4, QStringLiteral("Reparatur"));
    expectRows("taken out", {"10:10->6 Entnahme||Reparatur"});
    stock::putIn(DB(), 11, 5, QString());
    expectRows("put in", {"11:0->5 Zugang||"});
    stock::moveBetween(DB(), 10, 11, 2, QStringLiteral("umsortiert"));
    expectRows("moved", {"10:6->4 Umlagerung|nach Lagereintrag 11|umsortiert",
                         "11:5->7 Umlagerung|aus Lagereintrag 10|umsortiert"});
    stock::cancelMovement(DB(), takenOut.ledgerRow, QString());
    expectRows("taken back", {QStringLiteral("10:4->8 Storno|Storno %1|").arg(takenOut.ledgerRow)});

    auto entries = stockEntries(DB());
    entries->locate("ID", 12);
    entries->edit();
    entries->fieldByName("Menge").setAsInteger(9);
    entries->post();
    expectRows("typed", {"12:3->9 Korrektur||"});
    entries->edit();
    entries->fieldByName("Bemerkung").setAsString("nur Text");
    entries->post();
    expectRows("a save without a new quantity", {});
    entries->append();
    entries->fieldByName("Bauteil_ID").setAsInteger(2);
    entries->fieldByName("Kiste_ID").setAsInteger(6);
    entries->fieldByName("Menge").setAsInteger(8);
    entries->post();
    const int added = entries->fieldByName("ID").asInteger();
    expectRows("a new entry", {QStringLiteral("%1:0->8 Neu||").arg(added)});
    entries->deleteRecord();
    expectRows("deleted", {QStringLiteral("%1:8->0 Gelöscht||").arg(added)});

    DB().exec("INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (40, 2, 12, 6, 2)");
    orders::bookIntoStock(DB(), {40, 2, 12, 6, 2},
                          [this] { return int(DB().exec("UPDATE bestellen SET Status = 3 WHERE ID = 40")) * 40; }, {});
    expectRows("an order booked", {"12:9->15 Bestellung|Bestellung 40|"});

    const bom::BomFile file =
        bom::parseBom("Refs,Value,Footprint,Qty\nR1-R3,1k,Resistor_SMD:R_0805_2012Metric,3\n", "teiler.csv");
    bom::BomCheck check(DB(), file);
    check.count(3);
    const std::vector<bom::Withdrawal> plan = bom::planBuild(check);
    const int build = bom::bookBuild(DB(), check, "Teiler", plan);
    expectRows("built",
               {QStringLiteral("10:8->0 Bau|Bau %1|").arg(build), QStringLiteral("11:7->6 Bau|Bau %1|").arg(build)});
    bom::undoBuild(DB(), build);
    expectRows("build taken back", {QStringLiteral("10:0->8 Bau zurück|Bau %1|").arg(build),
                                    QStringLiteral("11:6->7 Bau zurück|Bau %1|").arg(build)});

    // A component deleted with its stock entries (the component page's delete): each entry with pieces has its row.
    {
        db::Transaction transaction(DB());
        stock::deleteEntriesOf(DB(), 2);
        transaction.commit();
    }
    expectRows("a component's entries deleted", {"12:15->0 Gelöscht||"});
    EXPECT_TRUE(db::queryRows(DB(), "SELECT ID FROM bauteillager WHERE Bauteil_ID = 2").empty());

    // Who and where: the workstation set at start and the operating system's account.
    EXPECT_EQ(db::queryValue(DB(), "SELECT COUNT(*) FROM lagerbuch WHERE Arbeitsplatz = 'Werkbank 3' AND Benutzer = :u",
                             {{"u", stock::loginName()}})
                  .toInt(),
              db::queryValue(DB(), "SELECT COUNT(*) FROM lagerbuch").toInt()); // keys step by the nodes on a cluster
    // The names as they were: the row of the deleted entry still names its component, box and package.
    EXPECT_EQ(db::queryRows(DB(), "SELECT Bauteil, Kiste, Gehaeuse FROM lagerbuch WHERE Art = 'Gelöscht' ORDER BY ID"),
              (std::vector<db::Row>{{QStringLiteral("C 10n"), QStringLiteral("Kiste B"), QVariant()},
                                    {QStringLiteral("C 10n"), QStringLiteral("Kiste A"), QStringLiteral("0805")}}));
}

// A transaction that fails leaves neither the change nor its ledger row.
TEST_P(StockLedgerTest, AFailedTransactionLeavesNeitherTheChangeNorItsRow)
{
    DB().exec("INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (41, 1, 10, 6, 2)");
    EXPECT_THROW(orders::bookIntoStock(DB(), {41, 2, 10, 6, 1},
                                       []() -> int { throw db::Error(QStringLiteral("Schreiben scheiterte")); }, {}),
                 db::Error);
    EXPECT_EQ(stored(10).toInt(), 10);
    EXPECT_EQ(lastRow(), 0);

    auto entries = stockEntries(DB());
    entries->writeDependants = [](db::Dataset& d) {
        stock::setQuantity(d.connection(), 10, 1, stock::Kind::Korrektur);
        throw db::Error(QStringLiteral("abgelehnt"));
    };
    entries->edit();
    entries->fieldByName("Bemerkung").setAsString("neu");
    EXPECT_THROW(entries->post(), db::Error);
    EXPECT_EQ(stored(10).toInt(), 10);
    EXPECT_EQ(stored(10, "Bemerkung").toString(), "oben");
    EXPECT_EQ(lastRow(), 0);
    EXPECT_TRUE(entries->editing()) << "the input is kept";
}

TEST_P(StockLedgerTest, RefusalsSayWhyAndWriteNothing)
{
    const stock::Booked taken = stock::takeOut(DB(), 10, 2, QString());
    struct Case
    {
        const char* name;
        std::function<void()> booking;
        QString message;
    };
    const Case cases[] = {
        {"more than there is", [&] { stock::takeOut(DB(), 10, 9, QString()); },
         "Nicht gebucht: im Lagereintrag 10 sind nur 8 Stück, 9 sollten entnommen werden"},
        {"an unknown entry", [&] { stock::putIn(DB(), 99, 1, QString()); },
         "Lagereintrag 99 nicht gefunden: nichts gebucht"},
        {"nothing", [&] { stock::putIn(DB(), 10, 0, QString()); }, "Die Menge muss größer als 0 sein"},
        // A stock quantity is a 32-bit number: more would be refused by a server and unreadable from a file.
        {"more than a quantity holds", [&] { stock::putIn(DB(), 10, 2147483640, QString()); },
         "Nicht gebucht: im Lagereintrag 10 sind 8 Stück, mehr als 2147483647 passen nicht hinein"},
        {"far more than a quantity holds", [&] { stock::putIn(DB(), 10, 9223372036854775800LL, QString()); },
         "Nicht gebucht: im Lagereintrag 10 sind 8 Stück, mehr als 2147483647 passen nicht hinein"},
        {"into another component's entry", [&] { stock::moveBetween(DB(), 10, 12, 1, QString()); },
         "Lagereintrag 12 gehört zu einem anderen Bauteil: nichts gebucht"},
        {"taken back twice",
         [&] {
             stock::cancelMovement(DB(), taken.ledgerRow, QString());
             stock::cancelMovement(DB(), taken.ledgerRow, QString());
         },
         QStringLiteral("Buchung %1 ist schon storniert").arg(taken.ledgerRow)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 rows = lastRow();
        const QVariant quantity = stored(10);
        try {
            c.booking();
            ADD_FAILURE() << "booked";
        } catch (const stock::Refused& refusal) {
            EXPECT_EQ(refusal.message(), c.message);
        }
        if (std::string(c.name) != "taken back twice") { // its first storno stands
            EXPECT_EQ(lastRow(), rows);
            EXPECT_EQ(stored(10), quantity);
        }
    }
    // A taking back that would take the stock below zero.
    const stock::Booked added = stock::putIn(DB(), 11, 4, QString());
    stock::takeOut(DB(), 11, 3, QString());
    EXPECT_THROW(stock::cancelMovement(DB(), added.ledgerRow, QString()), stock::Refused);
    EXPECT_EQ(stored(11).toInt(), 1);
    EXPECT_TRUE(
        db::queryValue(DB(), "SELECT Storno_ID FROM lagerbuch WHERE ID = :id", {{"id", added.ledgerRow}}).isNull())
        << "not marked as taken back";
}

// An order booking is taken back through its order: the order goes back to "geliefert", and only once.
TEST_P(StockLedgerTest, TakingBackAnOrderBookingReturnsTheOrderToDelivered)
{
    DB().exec("INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (40, 2, 12, 6, 2)");
    orders::bookIntoStock(DB(), {40, 2, 12, 6, 2},
                          [this] { return int(DB().exec("UPDATE bestellen SET Status = 3 WHERE ID = 40")) * 40; }, {});
    const qint64 booking = lastRow();
    EXPECT_EQ(stored(12).toInt(), 9);

    stock::cancelMovement(DB(), booking, QString());
    EXPECT_EQ(stored(12).toInt(), 3);
    EXPECT_EQ(db::queryValue(DB(), "SELECT Status FROM bestellen WHERE ID = 40").toInt(), 2);
    EXPECT_EQ(ledger(booking), QStringList{QStringLiteral("12:9->3 Storno|Storno %1|").arg(booking)});
    EXPECT_THROW(stock::cancelMovement(DB(), booking, QString()), stock::Refused);

    // Booked again and the order changed meanwhile: refused, nothing written.
    orders::bookIntoStock(DB(), {40, 2, 12, 6, 2},
                          [this] { return int(DB().exec("UPDATE bestellen SET Status = 3 WHERE ID = 40")) * 40; }, {});
    const qint64 again = lastRow();
    DB().exec("UPDATE bestellen SET Status = 2 WHERE ID = 40");
    try {
        stock::cancelMovement(DB(), again, QString());
        ADD_FAILURE() << "taken back";
    } catch (const stock::Refused& refusal) {
        EXPECT_EQ(refusal.message(), QStringLiteral("Buchung %1: Bestellung 40 ist nicht mehr in diesen Lagereintrag "
                                                    "eingelagert, nichts zurückgenommen")
                                         .arg(again));
    }
    EXPECT_EQ(stored(12).toInt(), 9);
    EXPECT_EQ(lastRow(), again);
}

// A change made outside the program breaks the invariant; the check finds it and "abgleichen" records it.
TEST_P(StockLedgerTest, AChangeOutsideTheProgramIsFoundAndRecordedAsACorrection)
{
    stock::takeOut(DB(), 10, 1, QString());
    stock::putIn(DB(), 12, 1, QString());
    EXPECT_TRUE(stock::disagreements(DB()).empty());
    DB().exec("UPDATE bauteillager SET Menge = 50 WHERE ID = 10");
    const std::vector<stock::Disagreement> found = stock::disagreements(DB());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(
        std::tuple(found[0].stockEntry, found[0].component, found[0].box, found[0].quantity, found[0].ledger.toInt()),
        std::tuple(10, QStringLiteral("R 1k 0805"), QStringLiteral("Kiste A"), qint64(50), 9));
    const qint64 mark = lastRow();
    EXPECT_EQ(stock::reconcile(DB()), 1);
    EXPECT_EQ(ledger(mark), QStringList{"10:9->50 Korrektur||außerhalb des Programms geändert"});
    EXPECT_TRUE(stock::disagreements(DB()).empty());
    EXPECT_EQ(stored(10).toInt(), 50);

    // An entry from before the ledger, never booked since: its quantity is recorded as the opening one.
    DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Menge) VALUES (13, 2, 6)");
    ASSERT_EQ(stock::disagreements(DB()).size(), 1u) << "an empty entry without a row agrees";
    const qint64 before = lastRow();
    EXPECT_EQ(stock::reconcile(DB()), 1);
    EXPECT_EQ(ledger(before), QStringList{"13:0->6 Korrektur||Anfangsbestand vor dem Lagerbuch"});
}

TEST_P(StockLedgerTest, ATypedQuantityIsWrittenOnlyWhenItChangedAndStillChecksTheRowAsRead)
{
    auto entries = stockEntries(DB());
    entries->edit();
    entries->fieldByName("Menge").setAsInteger(25);
    EXPECT_EQ(entries->fieldByName("Menge").oldValue().toInt(), 10) << "the value as read stays while editing";
    entries->post();
    EXPECT_EQ(stored(10).toInt(), 25);

    // Another workstation books 5 meanwhile; this one then overwrites its remark only: the booking stays.
    db::Connection other;
    database().configure(other);
    other.connect();
    stock::putIn(other, 10, 5, QString());
    entries->edit();
    entries->fieldByName("Bemerkung").setAsString("unten");
    EXPECT_THROW(entries->post(), db::WriteConflict);
    entries->postOverwriting();
    EXPECT_EQ(stored(10, "Bemerkung").toString(), "unten");
    EXPECT_EQ(stored(10).toInt(), 30) << "a quantity read before the booking is not written back";

    // A quantity changed alone is written only while the row is as it was read.
    other.exec("UPDATE bauteillager SET Bemerkung = 'anders' WHERE ID = 12");
    entries->locate("ID", 12);
    entries->edit();
    entries->fieldByName("Menge").setAsInteger(1);
    EXPECT_THROW(entries->post(), db::WriteConflict);
    EXPECT_EQ(stored(12).toInt(), 3);
}

// "Meine Version speichern" on an entry another workstation deleted makes it again under a new key: with the
// quantity the user's version shows, recorded as a new entry's.
TEST_P(StockLedgerTest, AnEntryDeletedMeanwhileIsMadeAgainWithTheQuantityOfTheUsersVersion)
{
    auto entries = stockEntries(DB());
    ASSERT_TRUE(entries->locate("ID", 12));
    db::Connection other;
    database().configure(other);
    other.connect();
    other.exec("DELETE FROM bauteillager WHERE ID = 12");
    entries->edit();
    entries->fieldByName("Bemerkung").setAsString("wieder da");
    EXPECT_THROW(entries->post(), db::WriteConflict);
    const qint64 mark = lastRow();
    entries->postOverwriting();
    const int made = entries->fieldByName("ID").asInteger();
    ASSERT_NE(made, 12);
    EXPECT_EQ(stored(made).toInt(), 3);
    EXPECT_EQ(ledger(mark), QStringList{QStringLiteral("%1:0->3 Neu||").arg(made)});
}

// A transaction that read before it sets or deletes a quantity records the quantity it replaces, not the one of its
// earlier read: a server's snapshot would miss a booking committed meanwhile. SQLite writes one at a time, so only
// a server can commit between.
TEST_P(StockLedgerTest, ASetOrDeletedQuantityIsTheNewestEvenAfterAnEarlierRead)
{
    if (DB().isSqlite())
        GTEST_SKIP() << "SQLite lets no other workstation commit inside a transaction that has read";
    db::Connection other;
    database().configure(other);
    other.connect();
    const qint64 mark = lastRow();
    {
        db::Transaction transaction(DB());
        EXPECT_EQ(stored(10).toInt(), 10) << "read before the other workstation books";
        stock::putIn(other, 10, 5, QString());
        stock::takeOut(other, 12, 1, QString());
        const std::optional<stock::Booked> booked = stock::setQuantity(DB(), 10, 20, stock::Kind::Korrektur);
        ASSERT_TRUE(booked);
        EXPECT_EQ(booked->before, 15);
        stock::recordDeletion(DB(), 12);
        DB().exec("DELETE FROM bauteillager WHERE ID = 12");
        transaction.commit();
    }
    EXPECT_EQ(ledger(mark),
              QStringList({"10:10->15 Zugang||", "12:3->2 Entnahme||", "10:15->20 Korrektur||", "12:2->0 Gelöscht||"}));
}

TV_ON_BOTH_ENGINES(StockLedgerTest);
TV_ON_THE_CLUSTER(StockLedgerTest);

} // namespace
