#include "pictures/ViewerPlacement.h"

#include <algorithm>

namespace pictures {

namespace {
QRect centredOn(const QRect& around, const QSize& size)
{
    return {around.x() + (around.width() - size.width()) / 2, around.y() + (around.height() - size.height()) / 2,
            size.width(), size.height()};
}
// The whole window, title bar first, on the desktop: a main window partly off the screen does not take the
// viewer with it.
QRect keptInside(const QRect& desktop, QRect window)
{
    window.moveLeft(std::clamp(window.left(), desktop.left(), desktop.right() + 1 - window.width()));
    window.moveTop(std::clamp(window.top(), desktop.top(), desktop.bottom() + 1 - window.height()));
    return window;
}
} // namespace

ViewerPlacement placeViewer(const QSize& picture, const QSize& frame, const QRect& desktop, const QRect& mainWindow)
{
    const QSize size(std::min(picture.width() + frame.width(), desktop.width()),
                     std::min(picture.height() + frame.height(), desktop.height()));
    const bool onMainWindow = size.width() < mainWindow.width() && size.height() < mainWindow.height();
    return {size, onMainWindow, keptInside(desktop, centredOn(onMainWindow ? mainWindow : desktop, size))};
}

} // namespace pictures
