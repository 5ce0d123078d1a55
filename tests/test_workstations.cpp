// Several workstations on one database: booking the same delivered order from two of them at once, a conflict
// or lock wait injected into a booking, the server's error numbers, causal reads and a list of servers. On a
// SQLite file, on the MariaDB server, and on two nodes of the Galera cluster.
#include "bom/ShortageOrders.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "orders/StockBooking.h"
#include "support/Databases.h"
#include "support/GaleraCluster.h"
#include "support/Setups.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

constexpr int StockEntry = 100;
constexpr int StartQuantity = 5;

// One workstation: a connection of its own (to its own node of a cluster) and the orders as its page reads them.
class Workstation
{
public:
    Workstation(const TestDatabase& database, const GaleraCluster* cluster, int node)
    {
        database.configure(DB);
        if (cluster)
            cluster->configure(DB, node, database.database());
        DB.sqlHourGlass = false; // runs on a thread of its own
        DB.connect();
        FOrders = std::make_unique<db::Dataset>(DB, QStringLiteral("qBestell"));
        FOrders->setSql(QStringLiteral("SELECT * FROM bestellen"));
    }

    // The orders as the database holds them now, on the order `id`.
    void read(int id)
    {
        FOrders->close();
        FOrders->open();
        ASSERT_TRUE(FOrders->locate(QStringLiteral("ID"), id));
    }

    // Books the order as the page does; false when another workstation changed it first.
    bool book(int id)
    {
        const orders::Booking booking{id, FOrders->fieldByName(QStringLiteral("Status")).value(), StockEntry,
                                      FOrders->fieldByName(QStringLiteral("Menge")).asInteger()};
        try {
            retries += orders::bookIntoStock(
                DB, booking,
                [this] {
                    FOrders->edit();
                    FOrders->fieldByName(QStringLiteral("Status")).setValue(3);
                    FOrders->post();
                    if (whileBooking)
                        std::exchange(whileBooking, nullptr)();
                    return FOrders->fieldByName(QStringLiteral("ID")).asInteger();
                },
                [this, id] {
                    if (beforeRetry)
                        beforeRetry();
                    read(id);
                });
            return true;
        } catch (const orders::OrderChangedMeanwhile&) {
            return false;
        }
    }

    int readState() const { return FOrders->fieldByName(QStringLiteral("Status")).asInteger(); }

    db::Connection DB;
    int retries = 0;
    std::function<void()> whileBooking; // once, after the order's write, before the commit
    std::function<void()> beforeRetry;

private:
    std::unique_ptr<db::Dataset> FOrders;
};

class Workstations : public ::testing::TestWithParam<Setup>
{
protected:
    void SetUp() override
    {
        if (GetParam() == Setup::Galera)
            FCluster.emplace();
        FDatabase = std::make_unique<TestDatabase>(GetParam() == Setup::SqliteFile ? Engine::Sqlite : Engine::Mysql);
        check().exec(QStringLiteral("INSERT INTO bauteillager (ID, Bauteil_ID, Menge) VALUES (:id, 1, :menge)"),
                     {{QStringLiteral("id"), StockEntry}, {QStringLiteral("menge"), StartQuantity}});
    }
    void TearDown() override { FDatabase.reset(); }

    const GaleraCluster* cluster() const { return FCluster ? &*FCluster : nullptr; }
    // A workstation; on the cluster the first on node 0, the second on node 1.
    std::unique_ptr<Workstation> workstation(int node)
    {
        return std::make_unique<Workstation>(*FDatabase, cluster(), node);
    }
    db::Connection& check() { return FDatabase->connection(); }
    QVariant value(const QString& sql) { return db::queryValue(check(), sql); }
    int stock() { return value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(); }
    // A delivered order of `quantity` for the stock entry; its key is the one the database gave.
    int deliveredOrder(int quantity)
    {
        check().exec(QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, Menge, Status) "
                                    "VALUES (1, :lager, :menge, 2)"),
                     {{QStringLiteral("lager"), StockEntry}, {QStringLiteral("menge"), quantity}});
        return int(check().lastInsertId());
    }

    std::optional<GaleraCluster> FCluster;
    std::unique_ptr<TestDatabase> FDatabase;
};

} // namespace

// Both workstations have read the order as delivered, then both press "In Lager buchen" at once: one books,
// the other is told that the order changed meanwhile, whatever the interleaving.
TEST_P(Workstations, TheSameOrderBookedFromTwoWorkstationsAtOnceIsBookedOnce)
{
    auto first = workstation(0), second = workstation(1);
    constexpr int Rounds = 24;
    int expected = StartQuantity;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        const int quantity = round + 1;
        const int order = deliveredOrder(quantity);
        std::latch ready(2);
        bool booked[2] = {false, false};
        std::string errors[2];
        auto run = [&](Workstation& station, int i) {
            try {
                station.read(order);
                ready.arrive_and_wait();
                booked[i] = station.book(order);
            } catch (const std::exception& error) {
                errors[i] = error.what();
            }
        };
        std::thread a(run, std::ref(*first), 0), b(run, std::ref(*second), 1);
        a.join();
        b.join();
        ASSERT_EQ(errors[0] + errors[1], "");
        EXPECT_NE(booked[0], booked[1]) << "exactly one of the two books the order, the other is told (retries "
                                        << first->retries << ", " << second->retries << ")";
        expected += quantity;
        ASSERT_EQ(stock(), expected) << "the stock rises once per order";
        EXPECT_EQ(value(QStringLiteral("SELECT Status FROM bestellen WHERE ID = %1").arg(order)).toInt(), 3);
    }
    EXPECT_EQ(stock(), StartQuantity + Rounds * (Rounds + 1) / 2);
}

// Both workstations checked the same board and press "Fehlmengen bestellen" at once: the shortage is ordered once,
// whatever the interleaving (on the cluster from two nodes).
TEST_P(Workstations, TheSameShortageOrderedFromTwoWorkstationsAtOnceIsOrderedOnce)
{
    auto first = workstation(0), second = workstation(1);
    // 15 needed, 5 in the stock entry: 10 short.
    const std::vector<bom::DraftOrder> drafts = {{1, QStringLiteral("Teil"), StockEntry, 0, 0, QString(), 10, 15}};
    constexpr int Rounds = 12;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(round);
        check().exec(QStringLiteral("DELETE FROM bestellen"));
        std::latch ready(2);
        std::size_t placed[2] = {0, 0};
        std::string errors[2];
        auto run = [&](Workstation& station, int i) {
            try {
                ready.arrive_and_wait();
                placed[i] = bom::placeOrders(station.DB, drafts).size();
            } catch (const std::exception& error) {
                errors[i] = error.what();
            }
        };
        std::thread a(run, std::ref(*first), 0), b(run, std::ref(*second), 1);
        a.join();
        b.join();
        ASSERT_EQ(errors[0] + errors[1], "");
        EXPECT_EQ(placed[0] + placed[1], 1u) << "one of the two orders, the other finds it ordered";
        ASSERT_EQ(value(QStringLiteral("SELECT SUM(Menge) FROM bestellen WHERE Bauteil_ID = 1")).toInt(), 10);
    }
}

TEST_P(Workstations, ErrorsCarryTheEnginesNumber)
{
    check().exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung) VALUES (1, 'A')"));
    try {
        check().exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung) VALUES (1, 'B')"));
        FAIL() << "a duplicate key was accepted";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.number(), GetParam() == Setup::SqliteFile ? 1555 : 1062) << error.what();
        EXPECT_EQ(error.kind(), db::ErrorKind::Other);
        EXPECT_FALSE(error.transient());
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, Workstations, ::testing::Values(Setup::SqliteFile, Setup::MariaDb, Setup::Galera),
                         setupName);

namespace {

class ServerWorkstations : public Workstations
{
};

} // namespace

// A booking interrupted by another workstation's write to the same stock entry: on a server the other holds
// the row locked until this one gives up waiting (1205); on a cluster the other node commits first and this node
// aborts the booking at its commit (a certification conflict, 1213). The booking runs again and adds once.
TEST_P(ServerWorkstations, AConflictInjectedIntoABookingIsRetriedAndBookedOnce)
{
    auto station = workstation(0), other = workstation(1);
    const int order = deliveredOrder(7);
    station->read(order);
    const QString raise = QStringLiteral("UPDATE bauteillager SET Menge = Menge + 1000 WHERE ID = 100");
    std::optional<db::Transaction> holding;
    if (GetParam() == Setup::MariaDb) {
        station->DB.exec(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        holding.emplace(other->DB);
        other->DB.exec(raise);
        station->beforeRetry = [&] { holding->commit(); };
    } else {
        station->whileBooking = [&] { other->DB.exec(raise); };
    }
    ASSERT_TRUE(station->book(order));
    EXPECT_EQ(station->retries, 1);
    EXPECT_EQ(stock(), StartQuantity + 1000 + 7);
    EXPECT_EQ(value(QStringLiteral("SELECT Status FROM bestellen WHERE ID = %1").arg(order)).toInt(), 3);
}

// Workstations that have just started (a new link for each booking, so that the booking prepares its statements
// inside its transaction) book the same delivered orders while a third saves the stock entry over and over: every
// booking a workstation was told of is stored, once. On the cluster the third's saves abort bookings on the other
// nodes at any moment, also while a statement is being prepared, which a node once let pass unannounced.
TEST_P(ServerWorkstations, EveryBookingOfWorkstationsJustStartedIsStoredOnce)
{
    constexpr int Orders = 120;
    std::vector<int> orders;
    for (int i = 0; i < Orders; ++i)
        orders.push_back(deliveredOrder(1 + i % 9));
    std::atomic<bool> done{false};
    std::string errors[3];
    std::thread saver([&] {
        try {
            auto third = workstation(2);
            for (int n = 0; !done; ++n) {
                try {
                    third->DB.exec(QStringLiteral("UPDATE bauteillager SET Bemerkung = :n WHERE ID = 100"),
                                   {{QStringLiteral("n"), QString::number(n)}});
                } catch (const db::Error& error) { // a save that lost a conflict is reported, not retried
                    if (!error.transient())
                        throw;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a busy user, not a flood
            }
        } catch (const std::exception& error) {
            errors[2] = error.what();
        }
    });
    std::atomic<int> told{0}, gaveUp{0};
    auto bookAll = [&](int node) {
        try {
            for (int order : orders) {
                Workstation station(*FDatabase, cluster(), node);
                station.read(order);
                try {
                    if (station.readState() == 2)
                        told += station.book(order) ? 1 : 0;
                } catch (const db::Error& error) { // still in conflict at the last attempt: reported, nothing booked
                    if (!error.transient())
                        throw;
                    ++gaveUp;
                }
            }
        } catch (const std::exception& error) {
            errors[node] = error.what();
        }
    };
    std::thread a(bookAll, 0), b(bookAll, 1);
    a.join();
    b.join();
    done = true;
    saver.join();
    ASSERT_EQ(errors[0] + errors[1] + errors[2], "");
    const int stored = value(QStringLiteral("SELECT COUNT(*) FROM bestellen WHERE Status = 3")).toInt();
    EXPECT_EQ(told, stored) << "every booking a workstation was told of is stored";
    EXPECT_GE(stored + gaveUp, Orders) << "an order is booked unless both workstations gave up on it";
    EXPECT_EQ(stock(),
              StartQuantity + value(QStringLiteral("SELECT SUM(Menge) FROM bestellen WHERE Status = 3")).toInt());
}

INSTANTIATE_TEST_SUITE_P(Setups, ServerWorkstations, ::testing::Values(Setup::MariaDb, Setup::Galera), setupName);
