#pragma once

namespace db {
class Dataset;
}

namespace ui {

class DBGrid;
struct CellPaint;

// The cell painter of the component, stock, supplier and search grids: a fixed navy highlight for selected
// cells, and the type column greyed (button face) for components that exist, since the type is chosen
// through its own dialog.
class GridPainting
{
public:
    explicit GridPainting(db::Dataset& qBauteil) : qBauteil(qBauteil) {}

    void grdBauteilDrawColumnCell(DBGrid& grid, CellPaint& cell);

    // Installs the painter on a grid.
    void paint(DBGrid& grid);

private:
    db::Dataset& qBauteil;
};

} // namespace ui
