#pragma once

// One of the project's command-line programs run for real by a test: started with standard input not a
// terminal, waited for, its exit status and output collected.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace testsupport {

struct ToolRun
{
    int exitCode = -1; // -1 when it crashed or did not finish
    QString out;
    QString err;
    QString all() const { return out + err; }
};

// Variables given to the program beside the test's own environment: name, value.
using ToolEnvironment = std::vector<std::pair<QString, QString>>;

void startTool(QProcess& process, const QString& program, const QStringList& arguments,
               const ToolEnvironment& environment = {});

// Waits for the started program; one that does not end within 100 seconds fails the test and is killed.
ToolRun finishTool(QProcess& process);

ToolRun runTool(const QString& program, const QStringList& arguments, const ToolEnvironment& environment = {});

} // namespace testsupport
