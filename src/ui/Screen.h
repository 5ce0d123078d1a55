#pragma once

#include <QRect>
#include <QSize>

namespace ui {

// The primary screen's size; tests pin it.
class Screen
{
public:
    static QSize size();
    // The part of the primary screen that windows may take (without task bars and docks); the whole pinned
    // size while one is pinned.
    static QRect availableGeometry();
    static void setSize(const QSize& size); // an invalid size: the real primary screen
};

} // namespace ui
