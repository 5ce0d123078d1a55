// GIO first: its D-Bus introspection structures have a member named "signals", which Qt's keyword macro of
// that name would rewrite.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "desktop/DesktopApplication.h"

#include <memory>
#include <stdexcept>

namespace desktop {

namespace {

using AppInfo = std::unique_ptr<GAppInfo, decltype(&g_object_unref)>;

// Returns an owned reference, or an empty pointer when no program is registered; callers must test
// it before use.
AppInfo defaultFor(const QString& mimeType)
{
    return AppInfo(g_app_info_get_default_for_type(mimeType.toUtf8().constData(), FALSE), &g_object_unref);
}

QString commandLineOf(GAppInfo* app)
{
    // GIO keeps ownership of this string and may return null, so it is copied into a QString while
    // app is alive.
    const char* commandLine = g_app_info_get_commandline(app);
    return commandLine ? QString::fromUtf8(commandLine) : QString();
}

} // namespace

QString DefaultExecFor(const QString& mimeType)
{
    const AppInfo app = defaultFor(mimeType);
    return app ? commandLineOf(app.get()) : QString();
}

bool DefaultRunsInTerminal(const QString& mimeType)
{
    const AppInfo app = defaultFor(mimeType);
    // The "Terminal" key can be read only from a GDesktopAppInfo. The type check has to come
    // before the cast below, and another kind of GAppInfo counts as not running in a terminal.
    if (!app || !g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(app.get()), g_desktop_app_info_get_type()))
        return false;
    return g_desktop_app_info_get_boolean(reinterpret_cast<GDesktopAppInfo*>(app.get()), "Terminal");
}

bool LaunchDefaultFor(const QString& mimeType, const QString& uri)
{
    const AppInfo app = defaultFor(mimeType);
    if (!app)
        return false;
    // Must outlive the launch call: the list stores only a pointer into these bytes, and
    // g_list_free releases the nodes but not their data.
    const QByteArray uriBytes = uri.toUtf8();
    std::unique_ptr<GList, decltype(&g_list_free)> uris(nullptr, &g_list_free);
    // Otherwise the list stays null, which GIO takes as a launch without a target.
    if (g_app_info_supports_uris(app.get()) || g_app_info_supports_files(app.get()))
        uris.reset(g_list_append(nullptr, const_cast<char*>(uriBytes.constData())));
    GError* error = nullptr;
    if (!g_app_info_launch_uris(app.get(), uris.get(), nullptr, &error)) {
        // The message is copied before g_clear_error frees it, and the error is freed before the
        // throw leaves the function.
        const QString reason = error ? QString::fromUtf8(error->message) : QString();
        g_clear_error(&error);
        throw std::runtime_error(QStringLiteral("Das Programm \"%1\" kann nicht gestartet werden: %2")
                                     .arg(commandLineOf(app.get()), reason)
                                     .toStdString());
    }
    return true;
}

} // namespace desktop
