#include "ui/GridPainting.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "ui/CellPaint.h"
#include "ui/DBGrid.h"

namespace ui {

void GridPainting::paint(DBGrid& grid)
{
    grid.onDrawColumnCell = [this](DBGrid& g, CellPaint& cell) { grdBauteilDrawColumnCell(g, cell); };
}

// While a grid paints a row, that row is its dataset's active record: in the component grid the ID read here
// is the painted component's, in the other grids the current component's.
void GridPainting::grdBauteilDrawColumnCell(DBGrid& grid, CellPaint& cell)
{
    uErrMessages::Enter(QStringLiteral("grdBauteilDrawColumnCell"));
    const QPalette& palette = grid.palette();
    if (cell.selected || cell.focused) {
        cell.brush = QColor(0, 0, 128);
        cell.fontColor = palette.color(QPalette::Base);
    } else if (cell.field && cell.field->name().compare(QLatin1String("tree_typ_ID"), Qt::CaseInsensitive) == 0) {
        const db::Field* id = qBauteil.findField(QStringLiteral("ID"));
        const bool exists = qBauteil.active() && id && !id->isNull();
        cell.brush = palette.color(exists ? QPalette::Button : QPalette::Base);
    } else {
        cell.brush = palette.color(QPalette::Base);
    }
    uErrMessages::Leave();
}

} // namespace ui
