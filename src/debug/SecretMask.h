#pragma once

#include <QString>

namespace debug {

// The text cut after the first IDENTIFIED BY or PASSWORD( (in any case), with "***" for all that followed. A
// server quotes the failing statement in its error message, so a console error would otherwise carry a typed
// password into the log file; where the password ends cannot be told safely in a statement that failed to parse.
QString maskPasswords(const QString& text);

} // namespace debug
