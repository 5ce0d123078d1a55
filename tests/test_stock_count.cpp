// Counting a box (Inventur): the count list kept in the database, counted quantities, a stock entry found, and the
// differences booked in one transaction, reconciled with movements made while the box was counted; on a real
// SQLite file and a real MariaDB server.

#include "db/Rows.h"
#include "stock/LedgerCheck.h"
#include "stock/StockBookings.h"
#include "stock/StockCount.h"
#include "support/ClusterEngineTest.h"

using namespace testsupport;

namespace {

class StockCount : public ClusterEngineTest
{
protected:
    void SetUp() override
    {
        ClusterEngineTest::SetUp();
        DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'R 1k'), (2, 'C 10n'), (3, 'LED rot')");
        DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'Kiste A'), (6, 'Kiste B')");
        DB().exec("INSERT INTO `case` (ID, Bezeichnung) VALUES (7, '0805')");
        DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Case_ID, Menge) VALUES "
                  "(10, 1, 5, 7, 10), (11, 2, 5, 7, 4), (12, 1, 6, 7, 9)");
        stock::ensureLedger(DB());
        stock::reconcile(DB()); // the opening quantities in the ledger
    }
    qint64 quantity(int entry)
    {
        return db::queryValue(DB(), "SELECT Menge FROM bauteillager WHERE ID = :id", db::keyParam(entry)).toLongLong();
    }
    // A second workstation's own connection.
    std::unique_ptr<db::Connection> other()
    {
        auto connection = std::make_unique<db::Connection>();
        database().configure(*connection);
        connection->connect();
        return connection;
    }
};

TEST_P(StockCount, ACountListIsKeptAndItsDifferencesAreBookedInOneGo)
{
    const int count = stock::beginCount(DB(), 5);
    std::vector<stock::CountLine> lines = stock::countLines(DB(), count);
    ASSERT_EQ(lines.size(), 2u) << "the entries of box A only";
    EXPECT_EQ(std::tuple(lines[0].component, lines[0].box, lines[0].package, lines[0].expected),
              std::tuple(QStringLiteral("C 10n"), QStringLiteral("Kiste A"), QStringLiteral("0805"), qint64(4)));
    EXPECT_THROW(stock::beginCount(DB(), 5), stock::Refused) << "one count per box at a time";

    // Another workstation sees the count in progress and enters a quantity; so does this one.
    auto second = other();
    ASSERT_EQ(stock::countsInProgress(*second), (std::vector<std::pair<int, QString>>{{count, "Kiste A"}}));
    stock::enterCounted(*second, count, 10, 7);
    stock::enterCounted(DB(), count, 11, 4);
    const int found = stock::addFoundEntry(DB(), count, 3, 7, 5, 12);
    EXPECT_THROW(stock::enterCounted(DB(), count, 12, 1), stock::NotFound) << "box B is not in this count";

    const stock::CountResult result = stock::bookCount(DB(), count);
    EXPECT_EQ(std::pair(result.counted, result.differences), std::pair(3, 2));
    EXPECT_EQ(std::tuple(quantity(10), quantity(11), quantity(12), quantity(found)),
              std::tuple(qint64(7), qint64(4), qint64(9), qint64(12)));
    EXPECT_EQ(db::queryRows(DB(), "SELECT BauteilLager_ID, Menge_alt, Menge_neu, Beleg FROM lagerbuch WHERE Art = "
                                  "'Inventur' ORDER BY ID"),
              (std::vector<db::Row>{{10, 10, 7, QStringLiteral("Inventur %1").arg(count)},
                                    {found, 0, 12, QStringLiteral("Inventur %1").arg(count)}}));
    EXPECT_EQ(db::queryRows(DB(), "SELECT Eintraege, Differenzen FROM inventur WHERE ID = :id", db::keyParam(count)),
              (std::vector<db::Row>{{3, 2}}));
    EXPECT_TRUE(stock::countsInProgress(DB()).empty());
    EXPECT_THROW(stock::bookCount(DB(), count), stock::Refused) << "booked once";
    EXPECT_TRUE(stock::disagreements(DB()).empty());
}

// A box counted while another workstation takes from it: the difference is the one at the moment of counting, and
// what was taken after it stays taken.
TEST_P(StockCount, AMovementWhileTheBoxIsCountedIsReconciledNotOverwritten)
{
    const int count = stock::beginCount(DB(), 0);
    auto second = other();
    stock::takeOut(*second, 10, 1, QString()); // before entry 10 is counted: 10 -> 9, and 9 are counted
    stock::enterCounted(DB(), count, 10, 9);
    stock::enterCounted(DB(), count, 12, 8);   // 9 expected: one missing
    stock::takeOut(*second, 12, 3, QString()); // after counting: 9 -> 6
    stock::takeOut(*second, 10, 2, QString()); // after counting: 9 -> 7

    const stock::CountResult result = stock::bookCount(DB(), count);
    EXPECT_EQ(std::pair(result.counted, result.differences), std::pair(2, 1));
    EXPECT_EQ(quantity(10), 7) << "counted right: nothing booked, the later taking stays";
    EXPECT_EQ(quantity(12), 5) << "one missing at counting, and the 3 taken after it";
    EXPECT_EQ(quantity(11), 4) << "not counted: left as it is";
    EXPECT_TRUE(stock::disagreements(DB()).empty());
}

// A count of every box and one of a single box would both book an entry's difference: the stock would change twice
// for one discrepancy. So counts that share an entry do not run at once.
TEST_P(StockCount, CountsThatShareABoxDoNotRunAtOnce)
{
    const int all = stock::beginCount(DB(), 0);
    EXPECT_THROW(stock::beginCount(DB(), 5), stock::Refused) << "box A is in the count of every box";
    stock::bookCount(DB(), all);
    const int boxA = stock::beginCount(DB(), 5);
    EXPECT_THROW(stock::beginCount(DB(), 0), stock::Refused) << "box A is counted already";
    EXPECT_NO_THROW(stock::beginCount(DB(), 6)) << "box B shares no entry with box A";
    stock::bookCount(DB(), boxA);
}

TV_ON_BOTH_ENGINES(StockCount);
TV_ON_THE_CLUSTER(StockCount);

} // namespace
