#pragma once

#include <QString>
#include <QStringList>

namespace reports {

// The `Exec` line of a desktop entry as a command template: the file and URL codes %f, %F, %u and %U become
// the target's placeholder "%s", "%%" becomes "%", every other field code is dropped.
QString CommandTemplateFromExec(const QString& exec);

// The arguments of a command template, split at blanks, tabs and line breaks outside double quotes. Inside
// double quotes a backslash escapes the double quote, the backquote, the dollar sign and the backslash.
// A quoted empty text ("") is an empty argument.
QStringList SplitCommandTemplate(const QString& commandTemplate);

// The program (first) and the arguments to start for `target`: every "%s" of an argument is replaced by the
// target, which so stays one argument whatever it holds. A template without "%s" does not pass the target.
QStringList CommandArguments(const QString& commandTemplate, const QString& target);

} // namespace reports
