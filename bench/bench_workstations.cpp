// Four workstations at once: each creates delivered orders and books them into stock (also orders another
// workstation created, so two may try to book the same one), and saves edits of stock entries, for a while;
// first on the single MariaDB server (TV_MYSQL_*), then on the three-node Galera cluster (TV_GALERA_*, one
// workstation per node in turn). Prints bookings per second, retries, orders another workstation booked first,
// and the check that every stock entry holds its start quantity plus every booked order, exactly once.
//
//   eval "$(scripts/mariadb.sh start /tmp/bench-mariadb 34151)"
//   eval "$(scripts/galera.sh start /tmp/bench-galera)"
//   bench_workstations [seconds per engine]     (default 60)

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "db/SqlScript.h"
#include "orders/StockBooking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int Workstations = 4;
constexpr int StockEntries = 20;
constexpr int StartQuantity = 1000;
constexpr int RecentOrders = 8; // the orders a workstation may pick to book: the newest few of all

struct Server
{
    QString name;
    QStringList hosts; // one per workstation, in turn
    int port = 0;
    QString user, password;
};

QString requiredEnv(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) {
        std::fprintf(stderr, "%s is not set: start the servers as the header of bench_workstations.cpp says\n", name);
        std::exit(2);
    }
    return value;
}

void configure(db::Connection& DB, const Server& server, int workstation, const QString& database)
{
    DB.protocol = QStringLiteral("mysql-5");
    DB.hostName = server.hosts[workstation % server.hosts.size()];
    DB.port = server.port;
    DB.user = server.user;
    DB.password = server.password;
    DB.database = database;
    DB.sqlHourGlass = false;
}

// A fresh database with the schema and the stock entries at their start quantity.
void prepare(const Server& server, const QString& database)
{
    db::Connection admin;
    configure(admin, server, 0, QString());
    admin.connect();
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    admin.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(database));
    db::Connection DB;
    configure(DB, server, 0, database);
    DB.connect();
    QFile schema(QStringLiteral(TEILVORRAT_SOURCE_DIR "/sql/mysql-schema.sql"));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(schema.fileName()));
        std::exit(2);
    }
    for (const QString& statement : db::sqlScriptStatements(QString::fromUtf8(schema.readAll())))
        DB.exec(statement);
    for (int entry = 1; entry <= StockEntries; ++entry)
        DB.exec(QStringLiteral("INSERT INTO bauteillager (ID, Bauteil_ID, Menge) VALUES (:id, 1, :menge)"),
                {{QStringLiteral("id"), entry}, {QStringLiteral("menge"), StartQuantity}});
}

struct Tally
{
    int bookings = 0;
    int retries = 0;
    int bookedByAnother = 0;
    int edits = 0;
    int editsRefused = 0;            // a user's save is not retried: reported to the user
    int failures = 0;                // any other error
    std::map<int, long long> booked; // stock entry -> quantity this workstation added
};

// The newest orders any workstation created, for the others to book as well.
class OrderPool
{
public:
    void add(int id)
    {
        std::lock_guard lock(FMutex);
        FIds.push_back(id);
        if (FIds.size() > RecentOrders)
            FIds.erase(FIds.begin());
    }
    int pick()
    {
        std::lock_guard lock(FMutex);
        return FIds.empty() ? 0 : FIds[QRandomGenerator::global()->bounded(int(FIds.size()))];
    }

private:
    std::mutex FMutex;
    std::vector<int> FIds;
};

class Workstation
{
public:
    Workstation(const Server& server, int number, const QString& database) : FOrder(DB, QStringLiteral("qBestell"))
    {
        configure(DB, server, number, database);
        DB.connect();
        FOrder.setSql(QStringLiteral("SELECT * FROM bestellen WHERE ID = :id"));
    }

    void run(OrderPool& pool, const std::atomic<bool>& stop)
    {
        QRandomGenerator random(quint32(reinterpret_cast<quintptr>(this)));
        while (!stop) {
            try {
                const int choice = random.bounded(10);
                if (choice < 3)
                    editStockEntry(1 + random.bounded(StockEntries), random.bounded(1000000));
                else if (choice < 6)
                    bookOrder(pool.pick());
                else
                    pool.add(createOrder(1 + random.bounded(StockEntries), 1 + random.bounded(9)));
            } catch (const db::Error& error) {
                (error.transient() ? tally.editsRefused : tally.failures) += 1;
                if (!error.transient())
                    std::fprintf(stderr, "workstation error: %s\n", error.what());
            }
        }
    }

    db::Connection DB;
    Tally tally;

private:
    int createOrder(int stockEntry, int quantity)
    {
        DB.exec(QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, Menge, Status) "
                               "VALUES (1, :lager, :menge, 2)"),
                {{QStringLiteral("lager"), stockEntry}, {QStringLiteral("menge"), quantity}});
        return int(DB.lastInsertId());
    }

    void readOrder(int id)
    {
        FOrder.close();
        FOrder.setParam(QStringLiteral("id"), id);
        FOrder.open();
    }

    // As the order page books: the order as read, then the booking with the order's post inside it.
    void bookOrder(int id)
    {
        if (id == 0)
            return;
        readOrder(id);
        if (FOrder.isEmpty() || FOrder.fieldByName(QStringLiteral("Status")).asInteger() != 2)
            return;
        const orders::Booking booking{id, FOrder.fieldByName(QStringLiteral("Status")).value(),
                                      FOrder.fieldByName(QStringLiteral("BauteilLager_ID")).asInteger(),
                                      FOrder.fieldByName(QStringLiteral("Menge")).asInteger()};
        try {
            tally.retries += orders::bookIntoStock(
                DB, booking,
                [this] {
                    FOrder.edit();
                    FOrder.fieldByName(QStringLiteral("Status")).setValue(3);
                    FOrder.post();
                    return FOrder.fieldByName(QStringLiteral("ID")).asInteger();
                },
                [this, id] { readOrder(id); });
            tally.bookings += 1;
            tally.booked[booking.stockEntry] += booking.quantity;
        } catch (const orders::OrderChangedMeanwhile&) {
            tally.bookedByAnother += 1;
        }
    }

    // A user's save of a stock entry's remark: one statement, not retried.
    void editStockEntry(int id, int number)
    {
        DB.exec(QStringLiteral("UPDATE bauteillager SET Bemerkung = :text, AendDatum = NOW() WHERE ID = :id"),
                {{QStringLiteral("text"), QStringLiteral("Zählung %1").arg(number)}, {QStringLiteral("id"), id}});
        tally.edits += 1;
    }

    db::Dataset FOrder;
};

// Runs the workstations for `seconds` and prints one line; returns the bookings per second.
double measure(const Server& server, int seconds)
{
    const QString database = QStringLiteral("tv_bench_workstations");
    prepare(server, database);
    std::vector<std::unique_ptr<Workstation>> stations;
    for (int i = 0; i < Workstations; ++i)
        stations.push_back(std::make_unique<Workstation>(server, i, database));
    OrderPool pool;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    QElapsedTimer clock;
    clock.start();
    for (auto& station : stations)
        threads.emplace_back([&station, &pool, &stop] { station->run(pool, stop); });
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    const double elapsed = double(clock.elapsed()) / 1000.0;

    Tally total;
    for (const auto& station : stations) {
        const Tally& t = station->tally;
        total.bookings += t.bookings;
        total.retries += t.retries;
        total.bookedByAnother += t.bookedByAnother;
        total.edits += t.edits;
        total.editsRefused += t.editsRefused;
        total.failures += t.failures;
        for (const auto& [entry, quantity] : t.booked)
            total.booked[entry] += quantity;
    }
    // Every stock entry: the start plus what the workstations booked, and what the stored orders say.
    db::Connection check;
    configure(check, server, Workstations - 1, database);
    check.connect();
    int anomalies = 0;
    for (int entry = 1; entry <= StockEntries; ++entry) {
        const long long stock =
            db::queryValue(check, QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = %1").arg(entry))
                .toLongLong();
        const long long stored = db::queryValue(check, QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM bestellen "
                                                                      "WHERE BauteilLager_ID = %1 AND Status = 3")
                                                           .arg(entry))
                                     .toLongLong();
        anomalies += stock != StartQuantity + total.booked[entry] || stock != StartQuantity + stored;
    }
    const int storedOrders =
        db::queryValue(check, QStringLiteral("SELECT COUNT(*) FROM bestellen WHERE Status = 3")).toInt();
    anomalies += storedOrders != total.bookings;
    std::printf("%-22s %6.1f s  %6d bookings  %7.1f bookings/s  %5d retries  %5d booked by another first  "
                "%6d edits (%d refused)  %d errors  %d anomalies\n",
                qPrintable(server.name), elapsed, total.bookings, total.bookings / elapsed, total.retries,
                total.bookedByAnother, total.edits, total.editsRefused, total.failures, anomalies);
    std::fflush(stdout);
    return total.bookings / elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    Server single{QStringLiteral("MariaDB, one server"),
                  {requiredEnv("TV_MYSQL_HOST")},
                  requiredEnv("TV_MYSQL_PORT").toInt(),
                  requiredEnv("TV_MYSQL_USER"),
                  requiredEnv("TV_MYSQL_PASSWORD")};
    Server cluster{
        QStringLiteral("Galera, three nodes"), {}, 0, requiredEnv("TV_GALERA_USER"), requiredEnv("TV_GALERA_PASSWORD")};
    for (const QString& port : requiredEnv("TV_GALERA_PORTS").split(u','))
        cluster.hosts << requiredEnv("TV_GALERA_HOST") + u':' + port;
    const double one = measure(single, seconds);
    const double three = measure(cluster, seconds);
    std::printf("cluster / one server: %.2f\n", three / one);
    return 0;
}
