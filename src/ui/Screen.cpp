/*
 * Answers from one pinned size shared by the whole process while that is valid, and otherwise asks
 * the primary screen anew on each call.
 */
#include "ui/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {
QSize& pinned()
{
    // Starts as -1 x -1, which is invalid, so nothing is pinned at first.
    static QSize value;
    return value;
}
} // namespace

QSize Screen::size()
{
    if (pinned().isValid())
        return pinned();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

QRect Screen::availableGeometry()
{
    if (pinned().isValid())
        return {QPoint(0, 0), pinned()};
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
}

void Screen::setSize(const QSize& size)
{
    pinned() = size;
}

} // namespace ui
