#include "pictures/ViewerPlacement.h"

#include <algorithm>

namespace pictures {

namespace {
QRect centredOn(const QRect& around, const QSize& size)
{
    return {around.x() + (around.width() - size.width()) / 2, around.y() + (around.height() - size.height()) / 2,
            size.width(), size.height()};
}
} // namespace

ViewerPlacement placeViewer(const QSize& picture, const QSize& frame, const QSize& screen, const QRect& mainWindow)
{
    const QSize size(std::min(picture.width() + frame.width(), screen.width()),
                     std::min(picture.height() + frame.height(), screen.height()));
    const bool onMainWindow = size.width() < mainWindow.width() && size.height() < mainWindow.height();
    return {size, onMainWindow, centredOn(onMainWindow ? mainWindow : QRect(QPoint(0, 0), screen), size)};
}

} // namespace pictures
