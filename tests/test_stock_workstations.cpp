// Several workstations taking from one stock entry at once, on one SQLite file, one MariaDB server and the nodes of
// the Galera cluster: every booking has its ledger row, the rows form a chain without gaps, the quantity is right.

#include "db/Connection.h"
#include "db/Rows.h"
#include "stock/Ledger.h"
#include "stock/StockBookings.h"
#include "support/Databases.h"
#include "support/GaleraCluster.h"
#include "support/Setups.h"

#include <atomic>
#include <thread>

using namespace testsupport;

namespace {

class StockWorkstations : public ::testing::TestWithParam<Setup>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Setup::Galera)
            FCluster.emplace();
        FDatabase = std::make_unique<TestDatabase>(GetParam() == Setup::SqliteFile ? Engine::Sqlite : Engine::Mysql);
        check().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Menge) VALUES (100, 1, 1000)");
        stock::ensureLedger(check());
    }
    void TearDown() override { FDatabase.reset(); }
    db::Connection& check() { return FDatabase->connection(); }
    // A workstation's own connection; on the cluster spread over its nodes.
    std::unique_ptr<db::Connection> workstation(int number)
    {
        auto DB = std::make_unique<db::Connection>();
        FDatabase->configure(*DB);
        if (FCluster)
            FCluster->configure(*DB, number % GaleraCluster::Nodes, FDatabase->database());
        DB->sqlHourGlass = false; // runs on a thread of its own
        DB->connect();
        return DB;
    }

    std::optional<GaleraCluster> FCluster;
    std::unique_ptr<TestDatabase> FDatabase;
};

TEST_P(StockWorkstations, EightWorkstationsTakingAtOnceLeaveAGaplessChainAndTheRightQuantity)
{
    constexpr int Workstations = 8;
    constexpr int Takings = 10;
    std::vector<std::unique_ptr<db::Connection>> links;
    for (int i = 0; i < Workstations; ++i)
        links.push_back(workstation(i));
    std::atomic<int> booked = 0, failed = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < Workstations; ++i)
        threads.emplace_back([&, i] {
            for (int n = 0; n < Takings; ++n) {
                try {
                    stock::takeOut(*links[std::size_t(i)], 100, 3, QStringLiteral("Arbeitsplatz %1").arg(i));
                    ++booked;
                } catch (const db::Error&) { // still in conflict after the last attempt: nothing booked
                    ++failed;
                }
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_GT(booked, Workstations * Takings / 2) << failed << " given up";
    const std::vector<db::Row> chain =
        db::queryRows(check(), "SELECT Menge_alt, Menge_neu FROM lagerbuch WHERE BauteilLager_ID = 100 ORDER BY ID");
    ASSERT_EQ(int(chain.size()), booked.load()) << "one row per booking, none for a booking given up";
    qint64 quantity = 1000;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        ASSERT_EQ(chain[i][0].toLongLong(), quantity) << "row " << i << " does not start where the one before ended";
        ASSERT_EQ(chain[i][1].toLongLong(), quantity - 3) << "row " << i;
        quantity -= 3;
    }
    EXPECT_EQ(db::queryValue(check(), "SELECT Menge FROM bauteillager WHERE ID = 100").toLongLong(), quantity);
    EXPECT_EQ(quantity, 1000 - 3 * booked);
}

INSTANTIATE_TEST_SUITE_P(Setups, StockWorkstations, ::testing::Values(Setup::SqliteFile, Setup::MariaDb, Setup::Galera),
                         setupName);

} // namespace
