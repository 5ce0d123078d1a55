#pragma once

#include <QRect>
#include <QSize>

namespace pictures {

// Where the picture viewer opens: outer size so that its picture area equals the picture's size, within the
// screen; centred on the main window when it is both narrower and lower than it, else on the desktop.
struct ViewerPlacement
{
    QSize size;        // outer size
    bool onMainWindow; // centred on the main window, else on the desktop
    QRect geometry;    // outer geometry, centred accordingly
};

// frame: the viewer's outer size less its picture area. mainWindow: the main window's outer geometry.
ViewerPlacement placeViewer(const QSize& picture, const QSize& frame, const QSize& screen, const QRect& mainWindow);

} // namespace pictures
