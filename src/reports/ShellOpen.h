#pragma once

#include <QString>

namespace reports {

// Starts the desktop's program for HTML files with `target` (a file name or a web address) as one argument,
// detached: the program runs on its own. Nothing happens when no program is registered; a program that cannot
// be started throws.
void ShellOpenHtml(const QString& target);

// The same with the program registered for files with `extension` (without the dot); empty means "html".
void ShellOpenFile(const QString& target, const QString& extension);

} // namespace reports
