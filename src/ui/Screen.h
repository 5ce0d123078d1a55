#pragma once

#include <QSize>

namespace ui {

// The primary screen's size; tests pin it.
class Screen
{
public:
    static QSize size();
    static void setSize(const QSize& size); // an invalid size: the real primary screen
};

} // namespace ui
