#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A MariaDB server of the test's own (scripts/mariadb.sh) on a free loopback port, which the test can stop and
// start again with its data. While it lives, the TV_MYSQL_* environment names it, so that TestDatabase and
// MainWindowFixture make their databases on it; the previous environment comes back when it goes.
class MariaDbServer
{
public:
    MariaDbServer(); // throws std::runtime_error when the server does not start
    ~MariaDbServer();
    MariaDbServer(const MariaDbServer&) = delete;
    MariaDbServer& operator=(const MariaDbServer&) = delete;

    void stop();   // the server shuts down; clients lose their link
    void resume(); // the same server starts again on the same port
    void freeze(); // the server's process stops where it is: connections stay open and nothing answers
    void thaw();   // and goes on
    int port() const { return FPort; }

private:
    QByteArray run(const QString& command, bool withPort); // the script's output; throws when it fails
    pid_t signal(int number) const;                        // returns the process id

    QTemporaryDir FDir;
    int FPort = 0;
    std::vector<std::pair<QByteArray, QByteArray>> FSavedEnvironment;
};

// A fixture whose tests run on a MariaDB server of their suite's own, started before the suite's first test and
// ended after its last: for tests that stop the server or change its global settings, which would disturb tests
// running beside them on the shared one. A server that did not start fails every test of the suite, saying why.
template <typename Fixture> class OnOwnServer : public Fixture
{
protected:
    static void SetUpTestSuite()
    {
        try {
            FServer = std::make_unique<MariaDbServer>();
        } catch (const std::exception& error) {
            FStartError = error.what();
        }
    }
    static void TearDownTestSuite() { FServer.reset(); }
    void SetUp() override
    {
        ASSERT_NE(FServer, nullptr) << FStartError;
        Fixture::SetUp();
    }
    MariaDbServer& server() { return *FServer; }

private:
    static inline std::unique_ptr<MariaDbServer> FServer;
    static inline std::string FStartError;
};

// A loopback port that nothing listens on at the moment of asking.
int freeLoopbackPort();

} // namespace testsupport
