#pragma once

#include <QString>

class QStatusBar;

namespace ui {

// What the status bar tells the user. A save, a booking, an order, a read or written file says so in German,
// so that an older error does not stay there as if it were current. A log line shows as the log has it, except
// that a report shows its message without the names of the routines it passed ("Fehler: ..."), and the
// continuation lines of a long report ("En: ...") leave the bar as it is.
class StatusFeedback
{
public:
    static void setStatusBar(QStatusBar* bar); // nullptr: no bar (the window is gone)
    static void show(const QString& text);
    static void showLogLine(const QString& logText);
    static QString forUser(const QString& logText); // empty: the bar keeps what it shows
};

} // namespace ui
