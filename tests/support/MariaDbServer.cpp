/*
 * Runs a private server through the script, with its data in a temporary folder and its port
 * chosen once, so that a resume finds both again. The script's start output supplies the
 * TV_MYSQL_* values, which replace the current ones until the destructor runs. Stop and resume go
 * through the script, freeze and thaw signal the process named in the pid file.
 */
#include "support/MariaDbServer.h"

#include "support/ProcessState.h"
#include "support/SilentListener.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <stdexcept>

namespace testsupport {

namespace {

QString script()
{
    return QStringLiteral(TV_SOURCE_DIR "/scripts/mariadb.sh");
}

} // namespace

int freeLoopbackPort()
{
    // The port number is read before the temporary listener is destroyed at the end of the
    // statement.
    return SilentListener().port(); // free again once the listener closes
}

MariaDbServer::MariaDbServer() : FPort(freeLoopbackPort())
{
    if (!FDir.isValid())
        throw std::runtime_error("Cannot create a folder for the MariaDB server");
    const QByteArray exports = run(QStringLiteral("start"), true);
    // "export TV_MYSQL_HOST=127.0.0.1 TV_MYSQL_PORT=... ..."
    for (const QByteArray& word : exports.simplified().split(' ')) {
        const qsizetype equals = word.indexOf('=');
        if (!word.startsWith("TV_MYSQL_") || equals < 0)
            continue;
        const QByteArray name = word.left(equals);
        FSavedEnvironment.emplace_back(name, qgetenv(name.constData()));
        qputenv(name.constData(), word.mid(equals + 1));
    }
    if (FSavedEnvironment.empty()) {
        // A throwing constructor gets no destructor call, so the server just started has to be
        // stopped here.
        run(QStringLiteral("stop"), false);
        throw std::runtime_error("The MariaDB script named no connection: " + exports.toStdString());
    }
}

MariaDbServer::~MariaDbServer()
{
    try {
        // Throws when no process can be signalled, which also skips the script's stop; on a server
        // that is not frozen SIGCONT changes nothing.
        signal(SIGCONT); // a frozen server would not stop
        run(QStringLiteral("stop"), false);
    } catch (const std::exception&) {
        // stopped already
    }
    for (const auto& [name, value] : FSavedEnvironment)
        qputenv(name.constData(), value);
}

void MariaDbServer::stop()
{
    run(QStringLiteral("stop"), false);
}

void MariaDbServer::resume()
{
    run(QStringLiteral("resume"), true);
}

void MariaDbServer::freeze()
{
    waitUntilStopped(signal(SIGSTOP));
}

void MariaDbServer::thaw()
{
    signal(SIGCONT);
}

pid_t MariaDbServer::signal(int number) const
{
    QFile pidFile(FDir.filePath(QStringLiteral("server/mysqld.pid")));
    const pid_t pid = pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toInt()) : 0;
    if (pid <= 0 || ::kill(pid, number) != 0)
        throw std::runtime_error("Cannot signal the MariaDB server");
    return pid;
}

QByteArray MariaDbServer::run(const QString& command, bool withPort)
{
    QStringList arguments{script(), command, FDir.filePath(QStringLiteral("server"))};
    if (withPort)
        arguments << QString::number(FPort);
    QProcess process;
    process.start(QStringLiteral("bash"), arguments);
    // Allows 90 seconds; a script that cannot start, runs too long, crashes or returns non-zero
    // ends in the same exception, with its error output.
    if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("scripts/mariadb.sh " + command.toStdString() +
                                 " failed: " + process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

} // namespace testsupport
