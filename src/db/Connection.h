#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Dataset;
class Driver;

// Named parameters of a statement: ":name" in the SQL text, bound as values, never spliced.
using Params = std::vector<std::pair<QString, QVariant>>;

// The rows of a query, fetched whole. Column types are those the engine reports.
struct ResultColumn
{
    QString name;
    enum class Type
    {
        Integer,
        Float,
        Text,
        Blob,
        DateTime,
        Unknown
    } type = Type::Unknown;
    int length = 0; // declared text length where the engine tells it, else 0
};

// One value of a fetched row as the engine hands it over, valid only during the call that receives it.
struct RawValue
{
    enum class Type : quint8
    {
        Null,
        Integer,
        Float,
        Text,     // UTF-8 in data/size
        Blob,     // bytes in data/size
        DateTime, // integer holds DateTimeValue::encode of the local date and time
    } type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    const char* data = nullptr;
    int size = 0;

    QVariant toVariant() const;
};

class RowSink
{
public:
    virtual ~RowSink() = default;
    virtual void columns(const std::vector<ResultColumn>& columns) = 0;
    virtual void row(const std::vector<QVariant>& values) = 0; // same order as columns
    // What the drivers call for each row; the default turns the values into QVariants for row().
    virtual void rawRow(const RawValue* values, int count);
};

// How long the MySQL client waits for the server before it gives up with an error: a few seconds to connect and
// for the timer's question whether the link holds, longer for a statement's reads and writes. A server that
// accepts and then stays silent becomes a reported, retried error instead of a window that hangs.
struct Timeouts
{
    unsigned connectSeconds = 5;
    unsigned readSeconds = 30;
    unsigned writeSeconds = 30;
    unsigned pingSeconds = 3;
};

// The connection: protocol "sqlite-3" (SQLite C API) or "mysql-5" and any other text naming MySQL
// (MariaDB Connector/C). Auto-commit unless a transaction is started.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString protocol;
    QString hostName;
    int port = 0;
    QString database;
    QString user;
    QString password;
    bool sqlHourGlass = true; // busy cursor while a statement runs
    Timeouts timeouts;

    bool isSqlite() const; // protocol "sqlite-3", ASCII case ignored

    void connect();    // throws db::Error with the engine's message; an unknown protocol is named
    void disconnect(); // closes every dataset on it first (their afterClose handlers run)
    bool connected() const;

    // A server that went away while connected: the connection still counts as open, so every dataset keeps its
    // rows and pending input, but each statement fails at once until reconnect() succeeds.
    bool linkLost() const;
    QString lossMessage() const;
    void checkLink(); // a cheap question to the server, bounded by timeouts.pingSeconds; no answer is linkLost()
    // A new link with the same parameters, prepared statements made anew; the datasets stay as they are.
    // Throws db::Error and keeps the lost link when the server cannot be reached.
    void reconnect();
    // Changes with every new link (connect, reconnect): what was asked of the server is valid for one number.
    int linkNumber() const { return FLinkNumber; }

    // Runs a statement that returns no rows; returns the number of rows changed.
    long long exec(const QString& sql, const Params& params = {});
    // Runs a query and streams its rows. Prepared statements are cached per SQL text until disconnect.
    void query(const QString& sql, const Params& params, RowSink& sink);
    // Like query(), but a server hands the rows over as the sink takes them instead of all of them first:
    // memory holds one row, whatever the size of the result. Until the last row is taken the connection can
    // run nothing else, so the sink must not use it.
    void stream(const QString& sql, const Params& params, RowSink& sink);
    // The key the database assigned to the last INSERT on this connection.
    long long lastInsertId() const;

    // Datasets register themselves so that disconnect can close them.
    void attach(Dataset* dataset);
    void detach(Dataset* dataset);

    // Shows and hides the busy cursor; set by the GUI layer.
    static void setBusyHook(std::function<void(bool busy)> hook);

private:
    // Writes that must succeed or fail together go through db::Transaction, which rolls back when left
    // without commit(), also by an exception; these are its steps.
    friend class Transaction;
    void startTransaction();
    void commit();
    void rollback();

    class BusyScope;
    std::unique_ptr<Driver> makeDriver() const;
    Driver& linked() const;
    std::unique_ptr<Driver> FDriver;
    int FLinkNumber = 0;
    std::vector<Dataset*> FDatasets;
};

} // namespace db
