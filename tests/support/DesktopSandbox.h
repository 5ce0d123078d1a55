#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

// The desktop's file associations for a test program, in a temporary folder that the XDG variables point at
// (the MIME database is the system's). Made in main() before anything asks the desktop, since GIO reads the
// variables once. Every program it registers is a recording script: each start leaves its arguments in a
// file, so a test sees exactly what a started program got, and no real program ever starts from a test.
//
//   extension   MIME type         Exec line of its program
//   html, htm   text/html               "<bin dir>/record" html %u
//   pdf         application/pdf         "<bin dir>/record" pdf %f
//   txt         text/plain              "<bin dir>/record" plain          (no placeholder)
//   ps          application/postscript  sh -c "'<bin dir>/record' shell %f"
//   csv         text/csv                "<bin dir>/record" named %c %i %f  (Name=tv-named, Icon=tv-symbol)
//   rtf         application/rtf         "<bin dir>/record" console %f     (Terminal=true)
//   http:, https:  x-scheme-handler/…  "<bin dir>/record" web %u         (web addresses, not HTML files)
//   anything else: nothing registered
//
// <bin dir> has a blank in its name, so the program paths need the desktop entry's quoting. terminalDir()
// holds a "gnome-terminal" that records "terminal" and its arguments; a test puts it first on PATH.
class DesktopSandbox
{
public:
    DesktopSandbox();
    ~DesktopSandbox();
    DesktopSandbox(const DesktopSandbox&) = delete;
    DesktopSandbox& operator=(const DesktopSandbox&) = delete;

    static DesktopSandbox& instance(); // the one main() made

    QString recorder() const; // the recording script's path
    QString terminalDir() const;

    // The arguments of each start of the recording script since the last call, in the order of the starts;
    // waits (up to 10 s) until at least `count` starts are recorded. A local file may reach a program as its
    // name or as its file:// URI (GIO hands files to %u either way): an argument that is a file:// URI is
    // given as the local file name it stands for.
    std::vector<QStringList> takeLaunches(int count);
    // Waits for `atLeast` starts as takeLaunches does, then a moment longer, so that a start that was made
    // before the awaited ones but recorded after them is among the result too.
    std::vector<QStringList> takeAllLaunches(int atLeast);
    // Drops what has been recorded so far.
    void forgetLaunches();

private:
    static QString localFileOf(const QString& argument);
    QString binDir() const;
    QString launchDir() const;
    void writeFile(const QString& relativePath, const QString& text, bool executable = false) const;
    void writeApplication(const QString& id, const QString& mimeType, const QString& exec,
                          const QString& moreKeys = QString()) const;

    QTemporaryDir FDir;
};

} // namespace testsupport
