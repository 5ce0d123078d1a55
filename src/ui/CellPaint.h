#pragma once

#include <QColor>
#include <QRect>

namespace db {
class Field;
}

namespace ui {

// One cell as a grid's draw hook sees it. The hook may change the brush (the cell's background) and the
// font colour; the grid then fills the cell and draws its display text on top.
struct CellPaint
{
    int row = -1;
    int column = -1;
    db::Field* field = nullptr;
    QRect rect;
    bool selected = false;
    bool focused = false;
    QColor brush;     // prepared by the grid: highlight when selected, else the window colour
    QColor fontColor; // prepared by the grid: highlighted text when selected, else the text colour
};

} // namespace ui
