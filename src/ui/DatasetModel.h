#pragma once

#include "ui/HeldInput.h"
#include "ui/SourceSubscription.h"
#include <QAbstractTableModel>
#include <QFont>
#include <vector>

namespace db {
class DataSource;
class Dataset;
class Field;
struct DataEvent;
} // namespace db

namespace ui {

// The rows of a data source's dataset as a table: one column per visible field, in field order, titled
// with the display label; cells show the display text of their row. Only the rows a view asks for are read.
// A number an in-place editor commits that its field cannot take yet ("-", "1,") is held, shown in its cell
// and written when the record is saved or left, as a data-bound edit field holds it.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    db::DataSource* dataSource() const { return FSubscription.source(); }
    void setDataSource(db::DataSource* source);
    db::Dataset* dataset() const; // nullptr without a data source

    db::Field* fieldAt(int column) const;       // nullptr outside the columns
    int columnOf(const db::Field* field) const; // -1 when not shown

    // Whether the view lets cells be edited; read-only fields and datasets never are.
    void setEditable(bool editable) { FEditable = editable; }
    // The font the column widths are measured in.
    void setFont(const QFont& font) { FFont = font; }
    int columnWidth(int column) const; // pixels for the field's display width in characters
    // Whether the dataset holds the row now. While its controls are disabled it sends no events, yet a view
    // may repaint meanwhile (the log processes pending events), so painting checks the dataset itself.
    bool rowReadable(int row) const;
    int sourceRow(int row) const; // the dataset's row for a row of the views, -1 for a removed one
    // Between the begin and end notice of a row inserted or removed: a current row the views report then is
    // only their own guess, made before the row numbers change.
    bool rowsChanging() const { return FPending.delta != 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The text of an in-place editor; `leaving` when the user left the cell (not when another window took
    // the focus), which reports a held invalid number once the current event is done.
    bool commitText(const QModelIndex& index, const QString& text, bool leaving);

signals:
    // Another row of the dataset became current.
    void currentRowChanged(int row);

private:
    void dataEvent(const db::DataEvent& event);
    void reset();
    void rowChanged(int row);
    void fieldChanged(int row, const db::Field* field);

    SourceSubscription FSubscription;
    std::vector<db::Field*> FColumns;
    int FRows = 0; // the row count the views know: changed only between begin... and end... notices
    struct Pending
    {
        int row = -1;
        int delta = 0; // +1 inserted, -1 removed at row, not yet told to the views
    } FPending;
    bool FEditable = true;
    QFont FFont;
    HeldInput FHeld;
};

} // namespace ui
