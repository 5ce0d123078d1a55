/*
 * Runs a program as a child process and gathers its exit status and output; starting and finishing
 * are separate, so a test can act in between.
 */
#include "support/ToolRun.h"

#include <gtest/gtest.h>

namespace testsupport {

void startTool(QProcess& process, const QString& program, const QStringList& arguments,
               const ToolEnvironment& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        variables.insert(name, value);
    process.setProcessEnvironment(variables);
    // A program that reads its input meets the end of file at once instead of waiting for a user.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
}

ToolRun finishTool(QProcess& process)
{
    ToolRun run;
    if (!process.waitForFinished(100000)) {
        ADD_FAILURE() << process.program().toStdString() << " did not finish: " << process.errorString().toStdString();
        process.kill();
        // Waits for the killed process to end; the run returned keeps exit code -1 and empty
        // output.
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ToolRun runTool(const QString& program, const QStringList& arguments, const ToolEnvironment& environment)
{
    QProcess process;
    startTool(process, program, arguments, environment);
    return finishTool(process);
}

} // namespace testsupport
