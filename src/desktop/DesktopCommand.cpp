/*
 * Rewrites a desktop entry's command line in one pass from left to right, copying ordinary
 * characters.
 */
#include "desktop/DesktopCommand.h"

namespace desktop {

QString CommandTemplateFromExec(const QString& exec)
{
    QString result;
    result.reserve(exec.size());
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        // A "%" at the very end has no code after it and is kept.
        if (c != QLatin1Char('%') || i + 1 == exec.size()) {
            result += c;
            continue;
        }
        // Consumes the code too, so "%%f" yields "%f".
        const QChar code = exec.at(++i);
        if (code == QLatin1Char('%'))
            result += QLatin1Char('%');
        else if (QStringLiteral("fFuU").contains(code))
            result += QLatin1String("%s");
    }
    return result;
}

} // namespace desktop
