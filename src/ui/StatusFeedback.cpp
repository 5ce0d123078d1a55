/*
 * Turns log lines into user messages and shows them in the one registered status bar, dropping
 * them when there is none.
 */
#include "ui/StatusFeedback.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>

namespace ui {

namespace {

QPointer<QStatusBar>& statusBar()
{
    // Becomes null when the bar is destroyed, so a late show() does nothing.
    static QPointer<QStatusBar> bar;
    return bar;
}

} // namespace

void StatusFeedback::setStatusBar(QStatusBar* bar)
{
    statusBar() = bar;
}

void StatusFeedback::show(const QString& text)
{
    if (statusBar() && !text.isEmpty())
        statusBar()->showMessage(text);
}

void StatusFeedback::showLogLine(const QString& logText)
{
    show(forUser(logText));
}

QString StatusFeedback::forUser(const QString& logText)
{
    // show() ignores the empty result, so the previous message stays.
    if (logText.startsWith(QLatin1String("En: ")))
        return {};
    if (!logText.startsWith(QLatin1String("E: ")))
        return logText;
    static const QRegularExpression trace(QStringLiteral(" \\([A-Za-z_][A-Za-z0-9_|]*\\)$"));
    QString message = logText.mid(3);
    // "E: Disk full (SaveFile)" becomes "Fehler: Disk full"; a bracket containing spaces stays.
    message.remove(trace);
    return QStringLiteral("Fehler: ") + message;
}

} // namespace ui
