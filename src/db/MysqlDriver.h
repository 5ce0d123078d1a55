#pragma once

#include "db/Driver.h"
#include "db/StatementCache.h"

struct st_mysql;
struct st_mysql_stmt;

namespace db {

struct ServerAddress;

// Any protocol naming MySQL, through MariaDB Connector/C with prepared statements.
class MysqlDriver : public Driver
{
public:
    struct Login
    {
        QString host;        // one server or several, "db1,db2:3307,db3"
        int port = 0;        // of the servers named without one
        int firstServer = 0; // the index in the list of the server tried first
        QString database;
        QString user;
        QString password;
    };
    MysqlDriver(const Login& login, const Timeouts& timeouts);
    ~MysqlDriver() override;

    long long exec(const QString& sql, const Params& params) override;
    void query(const QString& sql, const Params& params, RowSink& sink) override;
    void stream(const QString& sql, const Params& params, RowSink& sink) override;
    long long lastInsertId() const override;
    bool lost() const override;
    QString lossMessage() const override;
    void ping(unsigned seconds) override;
    int serverIndex() const override;
    QStringList nonTransactionalTables() const override;

private:
    struct CloseMysql
    {
        void operator()(st_mysql* mysql) const;
    };
    struct Statement;
    class Run;

    void connectTo(const ServerAddress& server, const Login& login, const Timeouts& timeouts);
    void setUpSession();
    bool nodeReady(); // a Galera node that belongs to the cluster's primary part
    Statement& prepare(const QString& sql);
    unsigned serverStatus() const; // of the last reply: SERVER_STATUS_IN_TRANS and the like
    void requireOpenTransaction();
    void execute(Statement& statement, const Params& params);
    enum class Rows
    {
        Stored,  // all fetched from the server first (the connection is free again at once)
        Streamed // fetched one by one as the sink takes them
    };
    void runQuery(const QString& sql, const Params& params, RowSink& sink, Rows rows);
    void fetch(Statement& statement, RowSink& sink, Rows rows);
    [[noreturn]] void fail();
    [[noreturn]] void failStatement(st_mysql_stmt* stmt);
    [[noreturn]] void failWith(unsigned errorNumber, const QString& message);

    std::unique_ptr<st_mysql, CloseMysql> FMysql; // declared first: statements close before it
    StatementCache<Statement> FCache;
    long long FLastInsertId = 0;
    QString FLoss; // the message of the error that broke the link; empty while it holds
    int FServer = 0;
    QStringList FNonTransactional; // lower case
    bool FGalera = false;          // the server is a Galera node
};

} // namespace db
