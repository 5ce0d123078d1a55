#pragma once

#include <QString>

namespace desktop {

enum class ShellVerb
{
    Open,
    Print
};

// The command template of the desktop's default program for files with `extension` (with or without its
// leading dot): its `Exec` line with "%s" where the target goes (see CommandTemplateFromExec), or empty when
// no program is registered for the file type. The file type comes from the shared MIME database by the
// extension; the program is the one the freedesktop MIME-applications rules choose (mimeapps.list in the XDG
// config and data folders, then the installed applications). The desktop registers no separate command for
// printing: the verb Print is always empty.
QString GetShellCommand(ShellVerb verb, const QString& extension);

// The MIME type of files with `extension` (with or without its leading dot) in the shared MIME database;
// empty when the extension names none.
QString MimeTypeForExtension(const QString& extension);

} // namespace desktop
