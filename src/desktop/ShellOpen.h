#pragma once

#include <QString>

namespace desktop {

// Starts the desktop's program for HTML files with `target`, a file name or a web address, detached: the
// program runs on its own. The target goes to it as a URI (see TargetUri), so it is one argument and never
// an option, whatever it holds. Nothing happens, and false is returned, when no program is registered; a
// program that cannot be started throws.
bool ShellOpenHtml(const QString& target);

// The same with the program registered for files with `extension` (without the dot); empty means "html".
bool ShellOpenFile(const QString& target, const QString& extension);

// A web address with the desktop's program for its scheme (x-scheme-handler/https, ...), which takes addresses;
// with the program for HTML files when no program handles the scheme.
void ShellOpenUrl(const QString& url);

// ShellOpenFile, but only with a program that shows a window: false, and nothing started, when none is registered
// or the registered one runs in a terminal (vim, Debian's default for HTML files without a desktop).
bool ShellOpenInWindow(const QString& target, const QString& extension);

// Whether a text begins with a URI scheme of two characters or more ("https:", "mailto:", "file:").
bool HasUriScheme(const QString& target);

// The URI a target is handed on as: a text with a scheme as it is, with the characters a URI cannot hold
// percent-encoded; anything else is a file name, made absolute, as its file:// URI. A program that takes
// files gets the file name back from it, a browser the URI.
QString TargetUri(const QString& target);

} // namespace desktop
