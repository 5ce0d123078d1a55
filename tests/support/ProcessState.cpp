/*
 * Reads a process's state letter from /proc and polls it until a stop signal shows.
 */
#include "support/ProcessState.h"

#include <QFile>
#include <QThread>

namespace testsupport {

char processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name may itself hold ')' or blanks, so the last ')' counts; without one, -1 + 2
    // = 1 fails the check below.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state >= 2 && state < line.size() ? line[state] : 0;
}

void waitUntilStopped(pid_t pid)
{
    for (int tries = 0; tries < 200; ++tries) {
        const char state = processState(pid);
        if (state == 0 || state == 'T')
            return;
        QThread::msleep(10);
    }
}

} // namespace testsupport
