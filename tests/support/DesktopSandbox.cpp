/*
 * Builds a temporary tree of XDG directories whose desktop entries all lead to one recording
 * script, and points the process's environment at it. Each program started through these entries
 * leaves its arguments as one file in the launch directory, where takeLaunches() collects and
 * deletes them. The constructor has to run before anything looks up applications or MIME types,
 * and the object must outlive the tests that reach it through instance().
 */
#include "support/DesktopSandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUrl>
#include <stdexcept>

namespace testsupport {

namespace {
// Set at the very end of the constructor, so instance() cannot hand out a half-made sandbox.
DesktopSandbox* current = nullptr;
} // namespace

DesktopSandbox::DesktopSandbox()
{
    if (!FDir.isValid())
        throw std::runtime_error("Cannot create the desktop sandbox");
    QDir root(FDir.path());
    // Two of the names contain a space, so every command that uses a path below them has to quote
    // it.
    for (const char* dir :
         {"config", "config-dirs", "data-home", "share/applications", "bin dir", "terminal dir", "launches", "run"})
        root.mkpath(QLatin1String(dir));
    // The XDG base directory standard wants the runtime directory open to its owner alone, mode
    // 0700.
    QFile::setPermissions(root.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // XDG_DATA_DIRS is replaced below, which would hide the system's MIME database; the link keeps
    // file types recognisable.
    if (!QFile::link(QStringLiteral("/usr/share/mime"), root.filePath(QStringLiteral("share/mime"))))
        throw std::runtime_error("Cannot link the MIME database into the desktop sandbox");

    // The script names its file by time in nanoseconds and process number, so names sort by time
    // and parallel launches do not collide. Each argument ends with a NUL, which keeps spaces and
    // line breaks intact. Writing to a .part file and renaming it keeps half-written records from
    // being read. arg() replaces %1 only; %s and %N reach the shell.
    writeFile(
        QStringLiteral("bin dir/record"),
        QStringLiteral("#!/bin/sh\nf='%1/'$(date +%s%N)-$$\nprintf '%s\\0' \"$@\" > \"$f.part\" && mv \"$f.part\" "
                       "\"$f\"\n")
            .arg(launchDir()),
        true);
    const QString record = QLatin1Char('"') + recorder() + QLatin1Char('"');
    // The first word after the recorder names the entry, so the record shows which application was
    // chosen. %u asks for a URL and %f for a local path; tv-plain has no field code at all.
    writeApplication(QStringLiteral("tv-browser"), QStringLiteral("text/html"), record + QStringLiteral(" html %u"));
    writeApplication(QStringLiteral("tv-pdf"), QStringLiteral("application/pdf"), record + QStringLiteral(" pdf %f"));
    writeApplication(QStringLiteral("tv-plain"), QStringLiteral("text/plain"), record + QStringLiteral(" plain"));
    // A command that runs its file through a shell, as some entries do.
    writeApplication(QStringLiteral("tv-shell"), QStringLiteral("application/postscript"),
                     QStringLiteral("sh -c \"'%1' shell %f\"").arg(recorder()));
    // In a desktop entry %c stands for the Name, here the id, and %i for the two arguments --icon
    // and the Icon value. A record therefore reads named, tv-named, --icon, tv-symbol, then the
    // file.
    writeApplication(QStringLiteral("tv-named"), QStringLiteral("text/csv"), record + QStringLiteral(" named %c %i %f"),
                     QStringLiteral("Icon=tv-symbol\n"));
    writeApplication(QStringLiteral("tv-console"), QStringLiteral("application/rtf"),
                     record + QStringLiteral(" console %f"), QStringLiteral("Terminal=true\n"));
    // A browser for web addresses (its scheme handlers), another program than the one for HTML files.
    writeApplication(QStringLiteral("tv-web"), QStringLiteral("x-scheme-handler/http;x-scheme-handler/https"),
                     record + QStringLiteral(" web %u"));
    writeFile(QStringLiteral("terminal dir/gnome-terminal"),
              QStringLiteral("#!/bin/sh\nexec '%1' terminal \"$@\"\n").arg(recorder()), true);
    // The names have to match the ids passed to writeApplication(), with .desktop added.
    writeFile(QStringLiteral("config/mimeapps.list"), QStringLiteral("[Default Applications]\n"
                                                                     "text/html=tv-browser.desktop\n"
                                                                     "application/pdf=tv-pdf.desktop\n"
                                                                     "text/plain=tv-plain.desktop\n"
                                                                     "application/postscript=tv-shell.desktop\n"
                                                                     "text/csv=tv-named.desktop\n"
                                                                     "application/rtf=tv-console.desktop\n"
                                                                     "x-scheme-handler/http=tv-web.desktop\n"
                                                                     "x-scheme-handler/https=tv-web.desktop\n"));

    // All the search paths are replaced, so the user's own settings and installed applications
    // stay out of the lookup. The empty directories matter too: an unset variable would fall back
    // to its default, such as /etc/xdg.
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("config-dirs")).toUtf8());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data-home")).toUtf8());
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("share")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", root.filePath(QStringLiteral("run")).toUtf8());
    // A desktop's name would bring further files into the lookup, such as gnome-mimeapps.list.
    qunsetenv("XDG_CURRENT_DESKTOP");
    current = this;
}

DesktopSandbox::~DesktopSandbox()
{
    current = nullptr;
}

DesktopSandbox& DesktopSandbox::instance()
{
    if (!current)
        throw std::logic_error("No desktop sandbox: the test program's main() makes it");
    return *current;
}

QString DesktopSandbox::binDir() const
{
    return FDir.filePath(QStringLiteral("bin dir"));
}

QString DesktopSandbox::launchDir() const
{
    return FDir.filePath(QStringLiteral("launches"));
}

QString DesktopSandbox::recorder() const
{
    return binDir() + QStringLiteral("/record");
}

void DesktopSandbox::writeFile(const QString& relativePath, const QString& text, bool executable) const
{
    QFile file(FDir.filePath(relativePath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("Cannot write the desktop sandbox");
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

// mimeType may be a list separated by semicolons; the closing one is added here. moreKeys is
// appended as it is, so it has to consist of whole lines. A single arg() call fills all the places
// at once, so percent signs inside the values are not replaced again.
void DesktopSandbox::writeApplication(const QString& id, const QString& mimeType, const QString& exec,
                                      const QString& moreKeys) const
{
    writeFile(QStringLiteral("share/applications/") + id + QStringLiteral(".desktop"),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nMimeType=%3;\n%4")
                  .arg(id, exec, mimeType, moreKeys));
}

QString DesktopSandbox::terminalDir() const
{
    return FDir.filePath(QStringLiteral("terminal dir"));
}

QString DesktopSandbox::localFileOf(const QString& argument)
{
    return argument.startsWith(QLatin1String("file://")) ? QUrl(argument, QUrl::StrictMode).toLocalFile() : argument;
}

// Waits until at least count records are complete, or about ten seconds, and returns what is there
// then, sorted by name. The result can hold fewer or more than count; with 0 it does not wait.
std::vector<QStringList> DesktopSandbox::takeLaunches(int count)
{
    const QDir launches(launchDir());
    QElapsedTimer waited;
    waited.start();
    QStringList files;
    for (;;) {
        files = launches.entryList({QStringLiteral("*")}, QDir::Files, QDir::Name);
        // A record still being written is left for a later call.
        files.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".part")); });
        if (files.size() >= count || waited.elapsed() > 10000)
            break;
        QThread::msleep(20);
    }
    std::vector<QStringList> result;
    for (const QString& name : files) {
        QFile file(launches.filePath(name));
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        // Removed once read, so the next call returns only new launches.
        file.remove();
        // "pdf", NUL, "/tmp/x", NUL would split into three parts, the last one empty; without the
        // final NUL it gives the two arguments.
        bytes.chop(1); // the terminator of the last argument
        QStringList arguments;
        for (const QByteArray& argument : bytes.split('\0'))
            arguments << localFileOf(QString::fromUtf8(argument));
        result.push_back(arguments);
    }
    return result;
}

std::vector<QStringList> DesktopSandbox::takeAllLaunches(int atLeast)
{
    std::vector<QStringList> result = takeLaunches(atLeast);
    // Leaves time for a launch beyond the expected ones to arrive, so a test can notice a program
    // started twice.
    QThread::msleep(300);
    for (QStringList& late : takeLaunches(0))
        result.push_back(std::move(late));
    return result;
}

void DesktopSandbox::forgetLaunches()
{
    // Does not wait, so a launch that finishes afterwards still turns up in the next call.
    takeLaunches(0);
}

} // namespace testsupport
