/*
 * Times the sqlite3 shell as a separate process, so the result includes its start-up and the
 * opening of the database.
 */
#include "support/SqliteShell.h"

#include <QElapsedTimer>
#include <QProcess>

namespace bench {

double runSqliteScript(const QString& database, const QString& scriptFile)
{
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.setStandardInputFile(scriptFile);
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("sqlite3"), {database});
    // -1 lifts QProcess's default limit of 30 seconds for long scripts.
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace bench
