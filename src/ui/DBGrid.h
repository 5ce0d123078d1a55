#pragma once

#include "ui/CellPaint.h"

#include <QTableView>
#include <functional>
#include <vector>

namespace db {
class DataSource;
class Field;
} // namespace db

namespace ui {

class DatasetModel;

// A data grid: the rows of a data source's dataset with one column per visible field. The selected row is
// the dataset's current record both ways; title clicks and cell painting go to hooks of the page.
class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    db::DataSource* dataSource() const;
    void setDataSource(db::DataSource* source);
    DatasetModel& datasetModel() const { return *FModel; }

    bool isReadOnly() const { return FReadOnly; }
    void setReadOnly(bool readOnly);

    db::Field* currentField() const; // the field of the focused column

    std::function<void(DBGrid& grid, db::Field* field)> onTitleClick; // field nullptr: a column without one
    std::function<void(DBGrid& grid, CellPaint& cell)> onDrawColumnCell;
    std::function<void(DBGrid& grid)> onDblClick;

    // Typing does not search the rows: a letter typed into a cell that cannot be edited (a key shown by
    // name) would otherwise jump to another record, posting the one being edited.
    void keyboardSearch(const QString& search) override;

    // The designed widths (the fields' display widths), widened in proportion to fill the grid; never narrower.
    static std::vector<int> fittedWidths(const std::vector<int>& designed, int available);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rowChosen(int row);
    void followDataset();
    void applyColumnWidths();

    DatasetModel* FModel;
    bool FReadOnly = false;
    bool FFollowing = false; // selecting the dataset's current row, not the user's choice
    bool FSizing = false;    // the grid sets its column widths, not the user
    int FUserColumns = -1;   // the number of columns when the user dragged one: those widths stay the user's
};

} // namespace ui
