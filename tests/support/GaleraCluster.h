#pragma once

#include "db/Connection.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace testsupport {

// The three-node MariaDB Galera cluster on loopback that scripts/test.sh starts once per run (scripts/galera.sh),
// named by the TV_GALERA_* environment; a missing one fails the test. While an object lives, the TV_MYSQL_*
// environment names the cluster, every node in the host name ("127.0.0.1:p1,127.0.0.1:p2,127.0.0.1:p3"), so that
// TestDatabase and MainWindowFixture make their databases on it; the previous environment comes back when it goes.
// Tests share the cluster; one that kills or isolates a node has it alone (a lock on a file of the cluster's
// folder), and that node is started again or joins again before the next test gets the cluster.
class GaleraCluster
{
public:
    static constexpr int Nodes = 3;
    enum class Use
    {
        Shared,
        Alone
    };

    explicit GaleraCluster(Use use = Use::Shared); // throws std::runtime_error when there is no cluster
    ~GaleraCluster();
    GaleraCluster(const GaleraCluster&) = delete;
    GaleraCluster& operator=(const GaleraCluster&) = delete;

    int port(int node) const { return FPorts[std::size_t(node)]; } // node 0, 1 or 2
    // Parameters of the node alone (not connected), for the database `database`.
    void configure(db::Connection& connection, int node, const QString& database) const;
    void kill(int node);    // kill -9: the node's process ends at once, its clients lose their links
    void freeze(int node);  // the node's process stops where it is: its links stay open and nothing answers
    void thaw(int node);    // and goes on
    void revive(int node);  // starts it again and waits until it has rejoined and caught up
    void isolate(int node); // cuts it off the others: it answers, but takes no statements (non-Primary)
    void join(int node);    // lets an isolated node join again and waits until it has caught up

private:
    void runScript(const char* command, int node);
    pid_t signal(int node, int number) const; // returns the process id

    QString FDir;
    int FLease = -1; // the locked file
    std::vector<int> FPorts;
    std::vector<bool> FKilled;
    std::vector<bool> FIsolated;
    std::vector<bool> FFrozen;
    std::vector<std::pair<QByteArray, QByteArray>> FSavedEnvironment;
};

} // namespace testsupport
