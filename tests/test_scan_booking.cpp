// Booking by scan: a supplier's bag into its waiting order (whole or in part) or as a "Zugang", each bag once for
// every workstation, on SQLite, MariaDB and the Galera cluster; and teilvorrat-scan --einbuchen.

#include "db/Rows.h"
#include "db/Transaction.h"
#include "scan/BookedBags.h"
#include "scan/Separators.h"
#include "scanpage/ScanBooking.h"
#include "stock/StockBookings.h"
#include "stock/Workstation.h"
#include "support/GaleraCluster.h"
#include "support/ScanWorkshop.h"
#include "support/ToolRun.h"

#include <optional>

using namespace testsupport;
using Action = scan::ScanOutcome::Action;

namespace {

// A Digi-Key bag of the workshop's resistor; `pick` tells one bag from another.
QString digiKeyBag(int quantity, const char* pick = "15472356")
{
    // The raw literal spells the separators as escapes, which scan::unescaped turns into control
    // characters. An ordinary literal would not do: C++ reads \x1e06 as one hexadecimal number,
    // where unescaped takes two digits and leaves 06 as text. Two calls with the same quantity and
    // pick give the same bag.
    return scan::unescaped(QStringLiteral(R"([)>\x1e06\x1dP311-10.0KCRCT-ND\x1d1PRC0805FR-0710KL\x1dKPO-17)"
                                          R"(\x1d1K83713412\x1dQ%1\x1d11ZPICK\x1d12Z%2\x1e\x04)")
                               .arg(quantity)
                               .arg(QLatin1String(pick)));
}

// The tests count from what ScanWorkshop sets up: 250 pieces in resistorStock, 40 in
// capacitorStock, and the order for 100 resistors that names resistorStock. The order's Status is
// 2 while it waits and 3 once it is delivered in full.
class ScanBooking : public ScanWorkshop
{
protected:
    void SetUp() override
    {
        ScanWorkshop::SetUp();
        stock::setWorkstation(QStringLiteral("WERKBANK-1"));
    }
    void TearDown() override
    {
        // setWorkstation takes no connection or fixture, so the name would otherwise stay set for
        // the tests that follow in this process.
        stock::setWorkstation(QString());
        ScanWorkshop::TearDown();
    }
    // Reads the text and looks it up in the database as it stands now. The outcome is a snapshot:
    // a booking made afterwards does not change it, which the tests use to book from an outdated
    // one.
    scan::ScanOutcome resolve(const QString& text, db::Connection* on = nullptr)
    {
        return scan::resolveScan(on ? *on : DB(), scan::readScan(text));
    }
    qint64 quantityOf(int stockEntry)
    {
        return db::queryValue(DB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"),
                              db::keyParam(stockEntry))
            .toLongLong();
    }
    db::Row orderRow()
    {
        return db::queryRows(DB(), QStringLiteral("SELECT Status, Menge FROM bestellen WHERE ID = :id"),
                             db::keyParam(order))
            .at(0);
    }
    qint64 count(const char* table)
    {
        return db::queryValue(DB(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
    }
};

TEST_P(ScanBooking, ABagIntoItsOrderOnceThenRefusedWithWhenAndWhere)
{
    const scan::ScanOutcome outcome = resolve(digiKeyBag(100));
    ASSERT_EQ(outcome.action, Action::BookOrder);
    ASSERT_EQ(outcome.order, order);
    const scanpage::ScanBooked booked = scanpage::bookScan(DB(), outcome);
    EXPECT_EQ(booked.text(), QStringLiteral("100 Stück in Bestellung %1 eingebucht").arg(order));
    // 250 + 100 = 350, and the bag covers the whole order, so its Status goes from 2 to 3.
    EXPECT_EQ(quantityOf(resistorStock), 350);
    EXPECT_EQ(orderRow()[0].toInt(), 3);
    const db::Row ledger = db::queryRows(DB(), QStringLiteral("SELECT Art, Beleg, Menge_alt, Menge_neu, Arbeitsplatz "
                                                              "FROM lagerbuch ORDER BY ID DESC"))
                               .at(0);
    EXPECT_EQ(ledger[0].toString(), QStringLiteral("Bestellung"));
    EXPECT_EQ(ledger[1].toString(), QStringLiteral("Bestellung %1").arg(order));
    EXPECT_EQ(ledger[2].toLongLong(), 250);
    EXPECT_EQ(ledger[3].toLongLong(), 350);

    // The same bag again, its separators delivered otherwise: the same bag.
    QString again = digiKeyBag(100);
    again.replace(QChar(scan::GS), QStringLiteral("␝")).replace(QChar(scan::RS), QStringLiteral("␞"));
    const scan::ScanOutcome second = resolve(again);
    EXPECT_EQ(second.action, Action::AlreadyBooked);
    EXPECT_TRUE(second.bookedBefore.startsWith(QStringLiteral("schon eingebucht am ")))
        << second.bookedBefore.toStdString();
    EXPECT_TRUE(second.bookedBefore.endsWith(QStringLiteral(" an WERKBANK-1"))) << second.bookedBefore.toStdString();
    EXPECT_THROW(scanpage::bookScan(DB(), second, resistorStock), scan::AlreadyBooked);
    // `outcome` still says BookOrder, so only a check made while booking can refuse it.
    EXPECT_THROW(scanpage::bookScan(DB(), outcome), scan::AlreadyBooked); // as read before the first booking
    EXPECT_EQ(quantityOf(resistorStock), 350);
    EXPECT_EQ(count("scan_buchung"), 1);
}

TEST_P(ScanBooking, ABagWithFewerIsAPartDeliveryAndTheOrderStaysOpen)
{
    // The pick differs in each call, so these are three bags, not one scanned again. This one
    // takes 40 of the 100 ordered: the stock goes to 250 + 40 = 290, and the order keeps Status 2
    // with 60 left in its Menge.
    const scanpage::ScanBooked first = scanpage::bookScan(DB(), resolve(digiKeyBag(40, "1")));
    EXPECT_TRUE(first.partDelivery);
    EXPECT_EQ(quantityOf(resistorStock), 290);
    EXPECT_EQ(orderRow()[0].toInt(), 2);
    EXPECT_EQ(orderRow()[1].toInt(), 60);
    const scan::ScanOutcome rest = resolve(digiKeyBag(60, "2"));
    ASSERT_EQ(rest.action, Action::BookOrder);
    EXPECT_FALSE(scanpage::bookScan(DB(), rest).partDelivery);
    EXPECT_EQ(quantityOf(resistorStock), 350);
    EXPECT_EQ(orderRow()[0].toInt(), 3);
    EXPECT_EQ(resolve(digiKeyBag(5, "3")).action, Action::ShowComponent); // no order waiting: a "Zugang"
}

TEST_P(ScanBooking, WithoutAnOrderAZugangIntoTheStockEntryPicked)
{
    // With every order at Status 3 none is waiting, so the bag resolves to its component and the
    // caller has to name the stock entry.
    DB().exec(QStringLiteral("UPDATE bestellen SET Status = 3"));
    const scan::ScanOutcome outcome = resolve(digiKeyBag(25));
    ASSERT_EQ(outcome.action, Action::ShowComponent);
    EXPECT_THROW(scanpage::bookScan(DB(), outcome), stock::Refused);                 // no entry picked
    EXPECT_THROW(scanpage::bookScan(DB(), outcome, capacitorStock), stock::Refused); // another component's
    EXPECT_EQ(quantityOf(capacitorStock), 40);
    // If a refused try left a record, the valid booking below would fail with AlreadyBooked.
    EXPECT_FALSE(scan::bookedBefore(DB(), outcome.scan.supplier.identity())); // a refusal remembers no bag
    const scanpage::ScanBooked booked = scanpage::bookScan(DB(), outcome, resistorStock);
    EXPECT_EQ(booked.text(), QStringLiteral("25 Stück als Zugang in Lagereintrag %1 gebucht").arg(resistorStock));
    EXPECT_EQ(quantityOf(resistorStock), 275);
    EXPECT_EQ(db::queryValue(DB(), QStringLiteral("SELECT Art FROM lagerbuch ORDER BY ID DESC")).toString(),
              QStringLiteral("Zugang"));
    EXPECT_THROW(scanpage::bookScan(DB(), outcome, resistorStock), scan::AlreadyBooked);
    EXPECT_EQ(quantityOf(resistorStock), 275);
}

TEST_P(ScanBooking, TheCommandLineBooksOnceAndRefusesTheSecondScan)
{
    // Each call starts the tool as a process of its own with the same bag, so the second run has
    // to learn of the first from what was stored.
    const auto run = [&] {
        return runTool(QStringLiteral(TEILVORRAT_SCAN),
                       {QStringLiteral("--database"), address(), QStringLiteral("--einbuchen"), digiKeyBag(100)},
                       {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    };
    const ToolRun first = run();
    EXPECT_EQ(first.exitCode, 0) << first.all().toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Gebucht: 100 Stück in Bestellung %1 eingebucht").arg(order)))
        << first.out.toStdString();
    EXPECT_EQ(quantityOf(resistorStock), 350);
    const ToolRun second = run();
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.out.contains(QStringLiteral("Vorschlag: keiner, schon eingebucht am ")))
        << second.out.toStdString();
    EXPECT_EQ(quantityOf(resistorStock), 350);
}

TEST_P(ScanBooking, AnOrderWithoutAStockEntryIsRefusedAndNothingIsBooked)
{
    // Only the link to the stock entry is removed. The order is still waiting, so the scan
    // resolves to BookOrder as usual and the refusal comes from the booking.
    DB().exec(QStringLiteral("UPDATE bestellen SET BauteilLager_ID = NULL WHERE ID = :id"), db::keyParam(order));
    const scan::ScanOutcome outcome = resolve(digiKeyBag(100));
    ASSERT_EQ(outcome.action, Action::BookOrder);
    EXPECT_THROW(scanpage::bookScan(DB(), outcome), stock::Refused);
    const ToolRun tool =
        runTool(QStringLiteral(TEILVORRAT_SCAN),
                {QStringLiteral("--database"), address(), QStringLiteral("--einbuchen"), digiKeyBag(100)},
                {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    EXPECT_EQ(tool.exitCode, 1) << tool.all().toStdString(); // refused, not a wrong call
    EXPECT_TRUE(tool.out.contains(QStringLiteral("Abgelehnt: "))) << tool.out.toStdString();
    EXPECT_EQ(quantityOf(resistorStock), 250);
    EXPECT_EQ(count("scan_buchung"), 0);
}

// An order that names a stock entry it cannot be booked into is refused as such, in the window and by the command line
// (exit 1, not the 2 of a wrong call or an unreadable database), and nothing is written.
TEST_P(ScanBooking, AnOrderIntoAStockEntryNotItsComponentsIsRefusedNotAFault)
{
    // The first entry exists but holds another component; the second does not exist. Each must end
    // as a refusal with its own reason.
    const struct
    {
        int stockEntry;
        const char* reason;
    } cases[] = {{capacitorStock, "gehört nicht zum Bauteil der Bestellung"},
                 {9999, "Lagereintrag 9999 nicht gefunden"}};
    for (const auto& c : cases) {
        DB().exec(QStringLiteral("UPDATE bestellen SET BauteilLager_ID = :l WHERE ID = :id"),
                  {{QStringLiteral("l"), c.stockEntry}, {QStringLiteral("id"), order}});
        // Both rounds use the same bag and order. That works because a refused booking writes
        // nothing: a record left by the first round would make the second resolve to
        // AlreadyBooked.
        const scan::ScanOutcome outcome = resolve(digiKeyBag(100));
        ASSERT_EQ(outcome.action, Action::BookOrder);
        EXPECT_THROW(scanpage::bookScan(DB(), outcome), stock::Refused) << c.reason;
        const ToolRun tool =
            runTool(QStringLiteral(TEILVORRAT_SCAN),
                    {QStringLiteral("--database"), address(), QStringLiteral("--einbuchen"), digiKeyBag(100)},
                    {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
        EXPECT_EQ(tool.exitCode, 1) << tool.all().toStdString();
        EXPECT_TRUE(tool.out.contains(QStringLiteral("Abgelehnt: "))) << tool.out.toStdString();
        EXPECT_TRUE(tool.out.contains(QString::fromUtf8(c.reason))) << tool.out.toStdString();
        EXPECT_EQ(quantityOf(resistorStock), 250);
        EXPECT_EQ(quantityOf(capacitorStock), 40);
        EXPECT_EQ(orderRow()[0].toInt(), 2);
        EXPECT_EQ(count("scan_buchung"), 0);
    }
}

// A bag of no component in the inventory is not found: there is no stock entry to speak of.
TEST_P(ScanBooking, ABagOfNoComponentIsNotFoundByTheCommandLine)
{
    const QString unknown =
        scan::unescaped(QStringLiteral(R"([)>\x1e06\x1dP296-1395-1-ND\x1d1PNE555DR\x1dQ10\x1d12Z7\x1e\x04)"));
    const ToolRun tool = runTool(QStringLiteral(TEILVORRAT_SCAN),
                                 {QStringLiteral("--database"), address(), QStringLiteral("--einbuchen"), unknown},
                                 {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    // Exit code 1 stands for a refusal as well, so the two checks on the output are what tells
    // "not found" apart from a refused booking.
    EXPECT_EQ(tool.exitCode, 1) << tool.all().toStdString();
    EXPECT_FALSE(tool.out.contains(QStringLiteral("Abgelehnt"))) << tool.out.toStdString();
    EXPECT_FALSE(tool.out.contains(QStringLiteral("Gebucht"))) << tool.out.toStdString();
}

TV_ON_BOTH_ENGINES(ScanBooking);

// Two workstations on two nodes of the cluster.
class ScanBookingOnGalera : public ScanBooking
{
protected:
    void SetUp() override
    {
        // The cluster has to run before the base class sets up the workshop in it. If emplace()
        // throws, the ASSERT turns that into a fatal failure and leaves SetUp.
        ASSERT_NO_THROW(FCluster.emplace());
        ScanBooking::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is asked for
        // here; otherwise `other` would be connected to a database that may not exist.
        if (HasFatalFailure())
            return;
        FCluster->configure(other, 1, database().database());
        other.connect();
    }
    void TearDown() override
    {
        // Taken down in reverse: the second connection, the workshop, then the cluster. gtest runs
        // TearDown after a fatal failure in SetUp too, so FCluster may be empty here, in which
        // case reset() does nothing.
        other.disconnect();
        ScanBooking::TearDown();
        FCluster.reset();
    }
    std::optional<GaleraCluster> FCluster;
    db::Connection other;
};

TEST_P(ScanBookingOnGalera, TheBagBookedOnOneNodeIsRefusedOnTheOther)
{
    scanpage::bookScan(DB(), resolve(digiKeyBag(100)));
    const scan::ScanOutcome there = resolve(digiKeyBag(100), &other); // the other reads what this node committed
    EXPECT_EQ(there.action, Action::AlreadyBooked);
    EXPECT_THROW(scanpage::bookScan(other, there, resistorStock), scan::AlreadyBooked);
    EXPECT_EQ(quantityOf(resistorStock), 350);
}

TEST_P(ScanBookingOnGalera, OfTwoBookingsAtOnceOneIsRefused)
{
    // The other workstation has looked (nothing booked yet) and written the bag, not yet committed, when this one
    // books it: the cluster gives the later commit up, and its second attempt finds the bag booked.
    const scan::ScanOutcome outcome = resolve(digiKeyBag(100));
    // rememberBag below runs without a bookScan before it, so this has to come first, and outside
    // the transaction it writes in.
    scan::ensureBookedBags(DB());
    int attempts = 0;
    std::optional<db::Transaction> pending;
    EXPECT_THROW(db::retryTransaction([&] {
                     ++attempts;
                     db::Transaction transaction(other);
                     // Stays uncommitted while DB() books the same bag. On the second attempt this
                     // call throws AlreadyBooked, which retryTransaction passes on instead of
                     // trying again.
                     scan::rememberBag(other, {outcome.scan.supplier.identity(), QStringLiteral("x"), order,
                                               resistorStock, 100, QStringLiteral("WERKBANK-2")});
                     // Were the condition missing, an AlreadyBooked could also come from here on
                     // the second attempt, and the test would not prove that rememberBag finds the
                     // bag.
                     if (attempts == 1)
                         scanpage::bookScan(DB(), outcome); // commits first, on its node
                     transaction.commit();
                 }),
                 scan::AlreadyBooked);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(quantityOf(resistorStock), 350);
    EXPECT_EQ(count("scan_buchung"), 1);
}

// gtest runs a TEST_P only for the fixture it names, so the ScanBooking tests are not repeated
// here. The cluster needs the MySQL engine, hence the single value.
INSTANTIATE_TEST_SUITE_P(Cluster, ScanBookingOnGalera, ::testing::Values(Engine::Mysql), engineName);

} // namespace
