// GIO first: its D-Bus introspection structures have a member named "signals", which Qt's keyword macro of
// that name would rewrite.
#include <gio/gio.h>

#include "reports/ShellCommand.h"

#include "reports/DesktopCommand.h"

#include <QMimeDatabase>
#include <memory>

namespace reports {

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

QString defaultExecFor(const QString& mimeType)
{
    std::unique_ptr<GAppInfo, decltype(&g_object_unref)> app(
        g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE), &g_object_unref);
    if (!app)
        return {};
    const char* commandLine = g_app_info_get_commandline(app.get());
    return commandLine ? QString::fromUtf8(commandLine) : QString();
}

} // namespace

QString GetShellCommand(ShellVerb verb, const QString& extension)
{
    if (verb != ShellVerb::Open)
        return {};
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + extensionKey(extension), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return {};
    return trimmedControls(CommandTemplateFromExec(defaultExecFor(type.name())));
}

} // namespace reports
