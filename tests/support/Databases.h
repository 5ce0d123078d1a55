#pragma once

// Real databases for tests: a temporary SQLite file with the schema made by CreateTables, or a fresh,
// uniquely named database on the MariaDB server named by the TV_MYSQL_* environment, loaded with
// sql/mysql-schema.sql and dropped again at the end. A missing or unreachable server fails the test.

#include "db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testsupport {

enum class Engine
{
    Sqlite,
    Mysql
};

class TestDatabase
{
public:
    explicit TestDatabase(Engine engine); // throws std::runtime_error when it cannot be made
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Engine engine() const { return FEngine; }
    // Gives a connection the parameters of this database (not connected).
    void configure(db::Connection& connection) const;
    // A connection of its own, connected.
    db::Connection& connection() { return FConnection; }
    // For SQLite the database file, for MySQL the database name.
    QString database() const { return FDatabase; }

private:
    void createMysqlDatabase();

    Engine FEngine;
    QTemporaryDir FDir;
    QString FDatabase;
    db::Connection FConnection;
};

// Connection parameters of the MariaDB server for the tests; throws when TV_MYSQL_* is not set.
void configureMysqlServer(db::Connection& connection);

// The schema script for MySQL, as statements.
QStringList mysqlSchemaStatements();

// A test suite run on both engines: derive from it and instantiate with TV_ON_BOTH_ENGINES(Suite).
class EngineTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection& DB() { return FDatabase->connection(); }
    TestDatabase& database() { return *FDatabase; }
    bool isSqlite() const { return GetParam() == Engine::Sqlite; }

private:
    std::unique_ptr<TestDatabase> FDatabase;
};

std::string engineName(const ::testing::TestParamInfo<Engine>& info);
void PrintTo(Engine engine, std::ostream* out); // names the engine in test output

} // namespace testsupport

#define TV_ON_BOTH_ENGINES(Suite)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                           \
                             ::testing::Values(testsupport::Engine::Sqlite, testsupport::Engine::Mysql),               \
                             testsupport::engineName)
