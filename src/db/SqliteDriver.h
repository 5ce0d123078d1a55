#pragma once

#include "db/Driver.h"
#include "db/StatementCache.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The "sqlite-3" engine: the database is a file, created when missing.
class SqliteDriver : public Driver
{
public:
    explicit SqliteDriver(const QString& fileName);
    ~SqliteDriver() override;

    long long exec(const QString& sql, const Params& params) override;
    void query(const QString& sql, const Params& params, RowSink& sink) override;
    long long lastInsertId() const override;

private:
    struct CloseDb
    {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt
    {
        void operator()(sqlite3_stmt* stmt) const;
    };
    struct Statement
    {
        std::unique_ptr<sqlite3_stmt, FinalizeStmt> stmt;
        // The name of each parameter without its ':', read once: SQLite finds a parameter's name by a search
        // through all of them, which made a multi-row INSERT take quadratic time.
        QStringList names;
    };
    class Run;

    sqlite3_stmt* prepare(const QString& sql, const Params& params);
    [[noreturn]] void fail() const;

    std::unique_ptr<sqlite3, CloseDb> FDb; // declared first: statements are finalized before it closes
    StatementCache<Statement> FCache;
};

} // namespace db
