/*
 * Turns a desktop entry's command line into a program with its arguments in two stages: field
 * codes become a template holding "%s", then the template is split and the target put in.
 * Splitting comes first, so blanks or quotes in the target cannot break it into several arguments.
 */
#include "reports/DesktopCommand.h"

namespace reports {

QString CommandTemplateFromExec(const QString& exec)
{
    QString result;
    result.reserve(exec.size());
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // A "%" at the very end has no code after it and stays as text, which keeps the read below
        // in range.
        if (c != QLatin1Char('%') || i + 1 == exec.size()) {
            result += c;
            continue;
        }
        // The code goes with its "%": "app %U %i" gives "app %s " with the last blank left over.
        const QChar code = exec.at(++i);
        if (code == QLatin1Char('%'))
            result += QLatin1Char('%');
        else if (QStringLiteral("fFuU").contains(code))
            result += QLatin1String("%s");
    }
    return result;
}

namespace {

bool separatesArguments(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool escapableInQuotes(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\');
}

} // namespace

QStringList SplitCommandTemplate(const QString& commandTemplate)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < commandTemplate.size(); ++i) {
        const QChar c = commandTemplate.at(i);
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && i + 1 < commandTemplate.size() &&
                     escapableInQuotes(commandTemplate.at(i + 1)))
                current += commandTemplate.at(++i);
            else
                current += c;
        } else if (separatesArguments(c)) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            // Set before the quote is looked at, so that "" counts although it adds no character.
            // Quotes may also open inside an argument: a"b c"d gives ab cd.
            inArgument = true;
            if (c == QLatin1Char('"'))
                quoted = true;
            else
                current += c;
        }
    }
    if (inArgument)
        arguments << current;
    return arguments;
}

QStringList CommandArguments(const QString& commandTemplate, const QString& target)
{
    QStringList arguments = SplitCommandTemplate(commandTemplate);
    for (QString& argument : arguments)
        argument.replace(QLatin1String("%s"), target);
    return arguments;
}

} // namespace reports
