#include "reports/ShellOpen.h"

#include "reports/DesktopCommand.h"
#include "reports/ShellCommand.h"

#include <QProcess>
#include <stdexcept>

namespace reports {

void ShellOpenHtml(const QString& target)
{
    ShellOpenFile(target, QStringLiteral("html"));
}

// No shell sees the command: the program gets its arguments as a list, so blanks, quotes, ";" or "$(...)" in
// the target stay characters of the one argument.
void ShellOpenFile(const QString& target, const QString& extension)
{
    const QString commandTemplate =
        GetShellCommand(ShellVerb::Open, extension.isEmpty() ? QStringLiteral("html") : extension);
    QStringList arguments = CommandArguments(commandTemplate, target);
    if (arguments.isEmpty())
        return;
    const QString program = arguments.takeFirst();
    if (!QProcess::startDetached(program, arguments))
        throw std::runtime_error(QStringLiteral("Cannot start \"%1\"").arg(program).toStdString());
}

} // namespace reports
