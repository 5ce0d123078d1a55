/*
 * Directs SQL to the driver that the protocol text selects. exec(), query() and stream() first
 * pass linked(), which refuses them without a driver or on a lost link, then hold a BusyScope
 * while the driver works. connect() must come first; reconnect() swaps the driver under the
 * attached datasets, whereas disconnect() closes them before it drops the driver. Transaction
 * steps are plain statements sent through exec().
 */
#include "db/Connection.h"

#include "db/Dataset.h"
#include "db/DateTimeValue.h"
#include "db/Error.h"
#include "db/MysqlDriver.h"
#include "db/SqliteDriver.h"

#include <algorithm>

namespace db {

namespace {
// Built at its first use, so the hook can be set at any point of start-up; all connections share
// it.
std::function<void(bool)>& busyHook()
{
    static std::function<void(bool)> hook;
    return hook;
}
} // namespace

QVariant RawValue::toVariant() const
{
    switch (type) {
    case Type::Null:
        return {};
    case Type::Integer:
        return QVariant(qlonglong(integer));
    case Type::Float:
        return QVariant(real);
    case Type::Text:
        return QVariant(QString::fromUtf8(data, size));
    case Type::Blob:
        return QVariant(QByteArray(data, size));
    case Type::DateTime:
        return QVariant(DateTimeValue::decode(integer));
    }
    return {};
}

void RowSink::rawRow(const RawValue* values, int count)
{
    // toVariant() copies text and bytes out of the engine's buffer, so row() may keep the values
    // after this call.
    std::vector<QVariant> converted;
    converted.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        converted.push_back(values[i].toVariant());
    row(converted);
}

// Shows the busy cursor while one statement runs, when the connection asks for it.
class Connection::BusyScope
{
public:
    // FOn records whether the cursor was really shown, so the destructor, which also runs when the
    // driver throws, hides it only then. The hook must stay installed while a statement runs.
    explicit BusyScope(bool on) : FOn(on && busyHook())
    {
        if (FOn)
            busyHook()(true);
    }
    ~BusyScope()
    {
        if (FOn)
            busyHook()(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool FOn;
};

Connection::Connection() = default;

Connection::~Connection()
{
    FDriver.reset();
}

bool Connection::isSqlite() const
{
    return protocol.compare(QLatin1String("sqlite-3"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<Driver> Connection::makeDriver() const
{
    if (isSqlite())
        return std::make_unique<SqliteDriver>(database);
    if (protocol.contains(QLatin1String("mysql"), Qt::CaseInsensitive))
        return std::make_unique<MysqlDriver>(MysqlDriver::Login{hostName, port, database, user, password}, timeouts);
    throw Error(QStringLiteral("Unknown database protocol: %1").arg(protocol));
}

void Connection::connect()
{
    // A lost link still counts as connected here; only reconnect() or a disconnect() first
    // replaces it.
    if (FDriver)
        return;
    FDriver = makeDriver();
    // Reached only when makeDriver() did not throw, so a failed attempt leaves the number as it
    // was.
    ++FLinkNumber;
}

void Connection::reconnect()
{
    FDriver = makeDriver(); // the lost link stays when this throws
    ++FLinkNumber;
}

bool Connection::linkLost() const
{
    return FDriver && FDriver->lost();
}

QString Connection::lossMessage() const
{
    return FDriver ? FDriver->lossMessage() : QString();
}

void Connection::checkLink()
{
    if (FDriver && !FDriver->lost())
        FDriver->ping(timeouts.pingSeconds);
}

void Connection::disconnect()
{
    // Closing runs the datasets' handlers, which may detach datasets; work on a copy.
    std::vector<Dataset*> datasets = FDatasets;
    // The second search skips a dataset that an earlier handler detached, as its pointer in the
    // copy may no longer be valid.
    for (Dataset* dataset : datasets)
        if (std::find(FDatasets.begin(), FDatasets.end(), dataset) != FDatasets.end())
            dataset->close();
    // Comes last, so that handlers run by close() still find the driver.
    FDriver.reset();
}

bool Connection::connected() const
{
    return FDriver != nullptr;
}

// The reference holds only until the driver is replaced or dropped, so callers use it at once and
// do not store it.
Driver& Connection::linked() const
{
    if (!FDriver)
        throw Error(QStringLiteral("Not connected to a database"));
    if (FDriver->lost())
        throw Error(FDriver->lossMessage());
    return *FDriver;
}

long long Connection::exec(const QString& sql, const Params& params)
{
    Driver& driver = linked();
    BusyScope busy(sqlHourGlass);
    return driver.exec(sql, params);
}

void Connection::query(const QString& sql, const Params& params, RowSink& sink)
{
    Driver& driver = linked();
    BusyScope busy(sqlHourGlass);
    driver.query(sql, params, sink);
}

void Connection::stream(const QString& sql, const Params& params, RowSink& sink)
{
    Driver& driver = linked();
    BusyScope busy(sqlHourGlass);
    driver.stream(sql, params, sink);
}

long long Connection::lastInsertId() const
{
    return linked().lastInsertId();
}

void Connection::startTransaction()
{
    // SQLite does not know START TRANSACTION.
    exec(isSqlite() ? QStringLiteral("BEGIN") : QStringLiteral("START TRANSACTION"));
}

void Connection::commit()
{
    exec(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    exec(QStringLiteral("ROLLBACK"));
}

void Connection::attach(Dataset* dataset)
{
    // A repeated attach changes nothing, so disconnect() meets each dataset once. The pointers are
    // not owned.
    if (std::find(FDatasets.begin(), FDatasets.end(), dataset) == FDatasets.end())
        FDatasets.push_back(dataset);
}

void Connection::detach(Dataset* dataset)
{
    FDatasets.erase(std::remove(FDatasets.begin(), FDatasets.end(), dataset), FDatasets.end());
}

void Connection::setBusyHook(std::function<void(bool busy)> hook)
{
    busyHook() = std::move(hook);
}

} // namespace db
