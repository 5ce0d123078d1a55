#pragma once

#include "db/Driver.h"
#include "db/StatementCache.h"

struct st_mysql;
struct st_mysql_stmt;

namespace db {

// Any protocol naming MySQL, through MariaDB Connector/C with prepared statements.
class MysqlDriver : public Driver
{
public:
    struct Login
    {
        QString host;
        int port = 0;
        QString database;
        QString user;
        QString password;
    };
    explicit MysqlDriver(const Login& login);
    ~MysqlDriver() override;

    long long exec(const QString& sql, const Params& params) override;
    void query(const QString& sql, const Params& params, RowSink& sink) override;
    long long lastInsertId() const override;

private:
    struct CloseMysql
    {
        void operator()(st_mysql* mysql) const;
    };
    struct Statement;
    class Run;

    Statement& prepare(const QString& sql);
    void execute(Statement& statement, const Params& params);
    void fetch(Statement& statement, RowSink& sink);
    [[noreturn]] void fail() const;

    std::unique_ptr<st_mysql, CloseMysql> FMysql; // declared first: statements close before it
    StatementCache<Statement> FCache;
    long long FLastInsertId = 0;
};

} // namespace db
