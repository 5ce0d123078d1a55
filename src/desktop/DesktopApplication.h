#pragma once

#include <QString>

namespace desktop {

// The desktop's default program for a MIME type, as GIO finds it by the freedesktop MIME-applications rules
// (mimeapps.list in the XDG config and data folders, then the installed applications).

// Its `Exec` line; empty when no program is registered.
QString DefaultExecFor(const QString& mimeType);

// Whether it runs in a terminal (Terminal=true, as vim's entry does): it opens no window of its own. False when
// no program is registered.
bool DefaultRunsInTerminal(const QString& mimeType);

// Starts it with `uri` and does not wait for it. GIO expands the field codes of the desktop entry by the
// Desktop Entry rules: %f as the local file name, %u as the URI, %c as the program's name, %i as its icon,
// Terminal=true in a terminal; each value goes in as one argument, quoted for the shell where the entry's
// command runs one. A program whose `Exec` takes neither a file nor a URI is started without the target.
// False when no program is registered; throws std::runtime_error when the program cannot be started.
bool LaunchDefaultFor(const QString& mimeType, const QString& uri);

} // namespace desktop
