#include "FuzzFile.h"

#include "reports/DesktopCommand.h"

#include <QStringList>

namespace {

// An argument as a command template writes it: in double quotes, with the characters that are special there
// escaped by a backslash.
QString quoted(const QString& argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

void checkRequoting(const QString& commandTemplate)
{
    const QStringList arguments = reports::SplitCommandTemplate(commandTemplate);
    QStringList requoted;
    for (const QString& argument : arguments)
        requoted << quoted(argument);
    if (reports::SplitCommandTemplate(requoted.join(QLatin1Char(' '))) != arguments)
        fuzz::fail("the arguments quoted again split into another list");
}

} // namespace

// Any text, as a desktop entry's Exec line and as a command template: turning it into a template and splitting it
// never fails, the arguments quoted again split into the same list, and a target with blanks and quotes stays
// one argument.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkRequoting(text);
    const QString fromExec = reports::CommandTemplateFromExec(text);
    checkRequoting(fromExec);

    const QString target = QStringLiteral("/tmp/a \"b\" c.pdf");
    const QStringList arguments = reports::CommandArguments(fromExec, target);
    const QStringList split = reports::SplitCommandTemplate(fromExec);
    if (arguments.size() != split.size())
        fuzz::fail("the target split an argument");
    for (qsizetype i = 0; i < split.size(); ++i)
        if (arguments.at(i).count(target) < split.at(i).count(QLatin1String("%s")))
            fuzz::fail("a placeholder did not become the target");
    return 0;
}
