#pragma once

namespace db {
class Field;
}

namespace ui {

class DBGrid;

// The title click of every grid: the first click on a column sorts the fetched rows by it ascending, each
// further click on the same column flips the direction; nothing happens on a closed dataset or a column
// without a field.
void grdTitleClick(DBGrid& grid, db::Field* field);

} // namespace ui
