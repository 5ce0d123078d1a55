/*
 * Creates a database for a test, hands out connections to it and removes it afterwards.
 * TestDatabase settles the database name first, because configure() copies it into a connection;
 * SQLite then gets its tables from CreateTables, while MariaDB gets a new database filled from the
 * schema script. EngineTest holds one TestDatabase from SetUp to TearDown, so its tests share no
 * data.
 */
#include "support/Databases.h"

#include "db/Error.h"
#include "db/Schema.h"
#include "db/SqlScript.h"

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <stdexcept>

namespace testsupport {

namespace {

QString requiredEnv(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string("The MariaDB test server is not configured: ") + name +
                                 " is not set (source the TV_MYSQL_* variables or run scripts/test.sh)");
    return value;
}

QString schemaFile()
{
    return QStringLiteral(TV_SOURCE_DIR "/sql/mysql-schema.sql");
}

} // namespace

void configureMysqlServer(db::Connection& connection)
{
    connection.protocol = QStringLiteral("mysql-5");
    connection.hostName = requiredEnv("TV_MYSQL_HOST");
    connection.port = requiredEnv("TV_MYSQL_PORT").toInt();
    connection.database = requiredEnv("TV_MYSQL_DATABASE");
    connection.user = requiredEnv("TV_MYSQL_USER");
    connection.password = requiredEnv("TV_MYSQL_PASSWORD");
}

QStringList mysqlSchemaStatements()
{
    QFile file(schemaFile());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + file.fileName().toStdString());
    return db::sqlScriptStatements(QString::fromUtf8(file.readAll()));
}

TestDatabase::TestDatabase(Engine engine) : FEngine(engine)
{
    if (!FDir.isValid())
        throw std::runtime_error("Cannot create a temporary folder");
    if (engine == Engine::Sqlite) {
        FDatabase = FDir.filePath(QStringLiteral("teilvorrat.sq3"));
        configure(FConnection);
        db::CreateTables(FConnection);
    } else {
        createMysqlDatabase();
    }
    // On MariaDB this is the first time FConnection gets its parameters, since
    // createMysqlDatabase() works through connections of its own.
    configure(FConnection);
    FConnection.connect();
}

void TestDatabase::createMysqlDatabase()
{
    static std::atomic<int> counter{0};
    // Process id and counter keep the names apart between and within running processes: process
    // 4711 makes tv_test_4711_1, then tv_test_4711_2. The drop below clears a leftover from an
    // earlier process with the same id.
    FDatabase = QStringLiteral("tv_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    db::Connection server;
    // This connection opens the database named by TV_MYSQL_DATABASE, as the new one does not exist
    // yet; the loader then connects to the new one.
    configureMysqlServer(server);
    server.connect();
    server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(FDatabase));
    server.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(FDatabase));
    server.disconnect();
    db::Connection loader;
    configure(loader);
    loader.connect();
    for (const QString& statement : mysqlSchemaStatements())
        loader.exec(statement);
}

TestDatabase::~TestDatabase()
{
    FConnection.disconnect();
    if (FEngine != Engine::Mysql)
        return;
    // An exception leaving a destructor would end the whole test program, so a failed drop is
    // recorded as a test failure instead.
    try {
        db::Connection server;
        configureMysqlServer(server);
        server.connect();
        server.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(FDatabase));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "Cannot drop the test database: " << error.what();
    }
}

void TestDatabase::configure(db::Connection& connection) const
{
    if (FEngine == Engine::Sqlite) {
        connection.protocol = QStringLiteral("sqlite-3");
        connection.hostName.clear();
        connection.port = 0;
        connection.user.clear();
        connection.password.clear();
    } else {
        configureMysqlServer(connection);
    }
    // Set last, because configureMysqlServer() has just put the name from TV_MYSQL_DATABASE here.
    connection.database = FDatabase;
}

void EngineTest::SetUp()
{
    FDatabase = std::make_unique<TestDatabase>(GetParam());
}

void EngineTest::TearDown()
{
    FDatabase.reset();
}

// Becomes the suffix of a test's name, where googletest accepts only letters, digits and
// underscores.
std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Sqlite ? "SQLite" : "MariaDB";
}

void PrintTo(Engine engine, std::ostream* out)
{
    *out << (engine == Engine::Sqlite ? "SQLite" : "MariaDB");
}

} // namespace testsupport
