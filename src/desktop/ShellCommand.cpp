#include "desktop/ShellCommand.h"

#include "desktop/DesktopApplication.h"
#include "desktop/DesktopCommand.h"

#include <QMimeDatabase>

namespace desktop {

namespace {

// ".html" from "html", ".html" or "a.b.html": the part from the last dot on.
QString extensionKey(const QString& extension)
{
    const QString key = QLatin1Char('.') + extension;
    return key.mid(key.lastIndexOf(QLatin1Char('.')));
}

// Characters below code 33 at both ends are dropped, as the registry's command texts are trimmed.
QString trimmedControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() < 33)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString MimeTypeForExtension(const QString& extension)
{
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extensionKey(extension), QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QString();
}

QString GetShellCommand(ShellVerb verb, const QString& extension)
{
    if (verb != ShellVerb::Open)
        return {};
    const QString mimeType = MimeTypeForExtension(extension);
    return mimeType.isEmpty() ? QString() : trimmedControls(CommandTemplateFromExec(DefaultExecFor(mimeType)));
}

} // namespace desktop
