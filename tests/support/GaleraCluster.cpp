/*
 * Holds a lease on a running three-node cluster for as long as one object lives. The constructor
 * reads the settings, waits for the file lock and only then points TV_MYSQL_* at the nodes; the
 * destructor repairs the nodes, puts the environment back and releases the lock, in that order.
 * Methods that disturb a node set a flag for it, and the destructor goes by these flags. Kill,
 * freeze and thaw signal the node's process directly, while revive, isolate and join run the
 * cluster script.
 */
#include "support/GaleraCluster.h"

#include "support/ProcessState.h"

#include <QFile>
#include <QProcess>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString galeraEnv(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string("The Galera test cluster is not configured: ") + name +
                                 " is not set (source the output of scripts/galera.sh start or run scripts/test.sh)");
    return value;
}

// Running, or stopped: not ended and not a zombie left for a parent that may never reap it.
bool alive(pid_t pid)
{
    const char state = processState(pid);
    return state != 0 && state != 'Z';
}

} // namespace

GaleraCluster::GaleraCluster(Use use) : FDir(galeraEnv("TV_GALERA_DIR"))
{
    for (const QString& port : galeraEnv("TV_GALERA_PORTS").split(u','))
        FPorts.push_back(port.toInt());
    if (FPorts.size() != Nodes)
        throw std::runtime_error("TV_GALERA_PORTS does not name three nodes");
    FKilled.assign(Nodes, false);
    FIsolated.assign(Nodes, false);
    FFrozen.assign(Nodes, false);
    // Without LOCK_NB the call blocks: Shared holders run side by side, Alone waits until each of
    // them has closed its file. Two objects in one process open the file separately, so they
    // exclude each other as well. O_CLOEXEC keeps the script's processes from inheriting the
    // descriptor, which would hold the lock beyond this object.
    FLease = ::open(QFile::encodeName(FDir + QStringLiteral("/lease")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FLease < 0 || ::flock(FLease, use == Use::Alone ? LOCK_EX : LOCK_SH) != 0)
        throw std::runtime_error("Cannot lock the Galera cluster's lease file in " + FDir.toStdString());

    QStringList hosts;
    for (int port : FPorts)
        hosts << QStringLiteral("%1:%2").arg(galeraEnv("TV_GALERA_HOST")).arg(port);
    // The whole table is built before the first qputenv, so a missing setting throws while
    // TV_MYSQL_* is still untouched.
    const std::pair<const char*, QString> environment[] = {
        {"TV_MYSQL_HOST", hosts.join(u',')},
        {"TV_MYSQL_PORT", QString::number(FPorts[0])},
        {"TV_MYSQL_DATABASE", galeraEnv("TV_GALERA_DATABASE")},
        {"TV_MYSQL_USER", galeraEnv("TV_GALERA_USER")},
        {"TV_MYSQL_PASSWORD", galeraEnv("TV_GALERA_PASSWORD")},
    };
    for (const auto& [name, value] : environment) {
        FSavedEnvironment.emplace_back(name, qgetenv(name));
        qputenv(name, value.toUtf8());
    }
}

GaleraCluster::~GaleraCluster()
{
    // Thaw comes first, since a stopped process cannot take part in what follows. The try block is
    // inside the loop so that a failure at one node does not keep the next from being repaired.
    for (int node = 0; node < Nodes; ++node) {
        try {
            if (FFrozen[std::size_t(node)])
                thaw(node);
            if (FKilled[std::size_t(node)])
                revive(node);
            if (FIsolated[std::size_t(node)])
                join(node);
        } catch (const std::exception&) {
            // the next test that needs the node fails and says so
        }
    }
    // qgetenv gives a null array for a variable that was not set, so that one is removed again
    // instead of being left behind empty.
    for (const auto& [name, value] : FSavedEnvironment)
        value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    if (FLease >= 0)
        ::close(FLease); // releases the lock
}

void GaleraCluster::configure(db::Connection& connection, int node, const QString& database) const
{
    connection.protocol = QStringLiteral("mysql-5");
    connection.hostName = galeraEnv("TV_GALERA_HOST");
    connection.port = port(node);
    connection.database = database;
    connection.user = galeraEnv("TV_GALERA_USER");
    connection.password = galeraEnv("TV_GALERA_PASSWORD");
}

pid_t GaleraCluster::signal(int node, int number) const
{
    // Nodes count from 0 here but from 1 in folder names and script arguments: node 2 has its
    // process id in node3/mysqld.pid.
    QFile pidFile(FDir + QStringLiteral("/node%1/mysqld.pid").arg(node + 1));
    const pid_t pid = pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toInt()) : 0;
    // A missing or unreadable number becomes 0, and kill() with 0 would signal the test's own
    // process group.
    if (pid <= 0 || ::kill(pid, number) != 0)
        throw std::runtime_error("Cannot signal Galera node " + std::to_string(node + 1));
    return pid;
}

void GaleraCluster::kill(int node)
{
    const pid_t pid = signal(node, SIGKILL);
    FKilled[std::size_t(node)] = true;
    // SIGKILL returns before the process has gone, so this polls every 10 ms; a zombie counts as
    // ended.
    while (alive(pid))
        ::usleep(10000);
}

void GaleraCluster::freeze(int node)
{
    // Set before the signal, so that the destructor thaws the node even if the wait throws.
    FFrozen[std::size_t(node)] = true;
    waitUntilStopped(signal(node, SIGSTOP));
}

void GaleraCluster::thaw(int node)
{
    signal(node, SIGCONT);
    FFrozen[std::size_t(node)] = false;
}

void GaleraCluster::revive(int node)
{
    runScript("revive", node);
    // Reached only when the script succeeded; after a failure the flag stays and the destructor
    // tries again.
    FKilled[std::size_t(node)] = false;
}

void GaleraCluster::isolate(int node)
{
    FIsolated[std::size_t(node)] = true; // also when the script fails half way: joining again does no harm
    runScript("isolate", node);
}

void GaleraCluster::join(int node)
{
    runScript("join", node);
    FIsolated[std::size_t(node)] = false;
}

void GaleraCluster::runScript(const char* command, int node)
{
    QProcess process;
    process.start(QStringLiteral("bash"), {QStringLiteral(TV_SOURCE_DIR "/scripts/galera.sh"),
                                           QString::fromLatin1(command), FDir, QString::number(node + 1)});
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(std::string("scripts/galera.sh ") + command +
                                 " failed: " + process.readAllStandardError().toStdString());
}

} // namespace testsupport
