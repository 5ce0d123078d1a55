#pragma once

#include <QRect>
#include <QSize>

namespace pictures {

// Where the picture viewer opens: outer size so that its picture area equals the picture's size, within the
// screen; centred on the main window when it is both narrower and lower than it, else on the desktop; never
// reaching over the desktop's edges.
struct ViewerPlacement
{
    QSize size;        // outer size
    bool onMainWindow; // centred on the main window, else on the desktop
    QRect geometry;    // outer geometry, centred accordingly
};

// frame: the viewer's outer size less its picture area. desktop: the screen's area that windows may take.
// mainWindow: the main window's outer geometry.
ViewerPlacement placeViewer(const QSize& picture, const QSize& frame, const QRect& desktop, const QRect& mainWindow);

} // namespace pictures
