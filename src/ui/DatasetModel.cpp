/*
 * Presents a dataset to Qt's views as a table, keeping only the column list and the row count
 * itself; cell texts are read from the dataset when a view asks. Dataset events arrive through the
 * subscription in dataEvent, which turns them into the model's reset, insert, remove and change
 * notices. Edits go the other way: setData and commitText move the dataset to the row, put it into
 * edit and write through FHeld. FPending bridges the moment in which the dataset has already
 * gained or lost a row and the views still count the old way.
 */
#include "ui/DatasetModel.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSize>
#include <algorithm>

namespace ui {

namespace {

constexpr int CellPadding = 8; // pixels beside the text of a cell

Qt::Alignment alignmentOf(db::Alignment alignment)
{
    switch (alignment) {
    case db::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case db::Alignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case db::Alignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

// FHeld gets a function instead of a pointer, so it asks for the dataset anew and follows a later
// change of the data source.
DatasetModel::DatasetModel(QObject* parent)
    : QAbstractTableModel(parent), FSubscription(this, [this](const db::DataEvent& event) { dataEvent(event); }),
      FFont(QApplication::font()), FHeld(this, [this] { return dataset(); })
{}

void DatasetModel::setDataSource(db::DataSource* source)
{
    FSubscription.setSource(source);
    reset();
}

db::Dataset* DatasetModel::dataset() const
{
    return dataSource() ? dataSource()->dataset() : nullptr;
}

db::Field* DatasetModel::fieldAt(int column) const
{
    // Views pass column -1 for an invalid index, for instance when no cell is current, so both
    // ends are checked.
    return column >= 0 && column < int(FColumns.size()) ? FColumns[column] : nullptr;
}

int DatasetModel::columnOf(const db::Field* field) const
{
    for (int column = 0; column < int(FColumns.size()); ++column) {
        if (FColumns[column] == field)
            return column;
    }
    return -1;
}

int DatasetModel::columnWidth(int column) const
{
    db::Field* field = fieldAt(column);
    const int characters = field ? field->displayWidth : 10;
    // With an average character width of 7 pixels, a display width of 20 gives 7 * 20 + 8 = 148
    // pixels.
    return QFontMetrics(FFont).averageCharWidth() * characters + CellPadding;
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRows;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

// The dataset reports a row inserted or removed after the fact; until the views have been told, rows
// they ask for are mapped back to where they were before.
int DatasetModel::sourceRow(int row) const
{
    if (FPending.delta == 0 || row < FPending.row)
        return row;
    // After an insertion at 2, the views' row 2 is the dataset's row 3.
    if (FPending.delta > 0)
        return row + 1;
    // After a removal at 2, the views' row 2 no longer exists and gives -1, while their row 3 is
    // the dataset's row 2.
    return row == FPending.row ? -1 : row - 1;
}

bool DatasetModel::rowReadable(int row) const
{
    db::Dataset* data = dataset();
    const int source = sourceRow(row);
    // Checked against the dataset's live count and not FRows, which can lag behind it.
    return data && data->active() && source >= 0 && source < data->recordCount();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    db::Field* field = fieldAt(index.column());
    if (!index.isValid() || !field || !rowReadable(index.row()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        db::Dataset* data = dataset();
        // Held text belongs to the record in edit alone; without the row comparison it would
        // appear in the whole column.
        if (FHeld.holds(*field) && data->editing() && sourceRow(index.row()) == data->recNo())
            return FHeld.text(*field);
        // Declared outside the guarded code: when reading fails, the cell is shown empty.
        QString text;
        // A display-text handler may query the database; its failure must not pass into Qt.
        guard(const_cast<DatasetModel*>(this), [&] {
            // The field calls below take no row, so the scope must be alive while they run.
            db::Dataset::RowScope scope(*dataset(), sourceRow(index.row()));
            text = role == Qt::DisplayRole ? field->displayText() : field->text();
        });
        return text;
    }
    case Qt::TextAlignmentRole:
        return int(alignmentOf(field->alignment));
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    db::Field* field = fieldAt(section);
    if (!field)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return field->displayLabel();
    case Qt::SizeHintRole:
        return QSize(columnWidth(section), QFontMetrics(FFont).height() + 4);
    case Qt::TextAlignmentRole:
        return int(alignmentOf(field->alignment));
    default:
        return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    db::Field* field = fieldAt(index.column());
    // commitText tests this flag again, so text for a cell that is not editable is refused there
    // too.
    if (FEditable && field && !field->readOnly && field->textWritesBack() && !field->dataset().isReadOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // A commit through the standard model interface counts as leaving the cell, so a held invalid
    // number gets reported.
    return role == Qt::EditRole && commitText(index, value.toString(), true);
}

bool DatasetModel::commitText(const QModelIndex& index, const QString& text, bool leaving)
{
    db::Field* field = fieldAt(index.column());
    if (!field || !rowReadable(index.row()) || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Stays false when moving, editing or writing throws, which tells the caller that the text was
    // not taken.
    bool written = false;
    guard(this, [&] {
        db::Dataset& data = field->dataset();
        if (data.recNo() != index.row())
            data.moveTo(index.row());
        // An editor committed as it started changes nothing: the record is neither put into edit nor
        // marked modified, so the next move does not post it.
        if (!FHeld.holds(*field) && text == field->text()) {
            written = true;
            return;
        }
        // The order matters: the move above must come first, because edit and write act on the
        // dataset's current record.
        data.edit();
        FHeld.write(*field, text);
        written = true;
        if (!FHeld.holds(*field))
            return;
        // Held text has not reached the field, so the row is announced as changed here to make the
        // views show it.
        rowChanged(index.row());
        if (leaving)
            FHeld.writeSoon();
    });
    return written;
}

void DatasetModel::dataEvent(const db::DataEvent& event)
{
    using Kind = db::DataEvent::Kind;
    // UpdateRecord is left out because it is the moment at which held text is written. For the
    // other events this comes first, so that the repaints they cause find FHeld up to date.
    if (event.kind != Kind::UpdateRecord)
        FHeld.dropUnlessEditing();
    switch (event.kind) {
    case Kind::Opened:
    case Kind::Closed:
    case Kind::Reset:
        reset();
        break;
    case Kind::RowInserted: {
        // Set before the begin notice, since views may read cells while it is being sent and still
        // use the old row numbers.
        FPending = {event.row, +1};
        beginInsertRows({}, event.row, event.row);
        // Cleared before the end notice: from then on the views' row numbers equal the dataset's
        // again, and the new row must be readable.
        FPending = {};
        ++FRows;
        endInsertRows();
        break;
    }
    case Kind::RowRemoved: {
        FPending = {event.row, -1};
        beginRemoveRows({}, event.row, event.row);
        FPending = {};
        --FRows;
        endRemoveRows();
        break;
    }
    case Kind::RowChanged:
        rowChanged(event.row);
        break;
    case Kind::FieldChanged:
        fieldChanged(dataset() ? dataset()->recNo() : -1, event.field);
        break;
    case Kind::Scrolled:
        emit currentRowChanged(event.row);
        break;
    case Kind::UpdateRecord: // an open in-place editor commits when it closes
        FHeld.writeHeld();
        break;
    }
}

void DatasetModel::rowChanged(int row)
{
    // Without columns the last index would be in column -1.
    if (row >= 0 && row < FRows && !FColumns.empty())
        emit dataChanged(index(row, 0), index(row, int(FColumns.size()) - 1));
}

// Only the cells of the changed field: the others would be drawn anew, and a display text read from the database
// with them.
void DatasetModel::fieldChanged(int row, const db::Field* field)
{
    const auto column = std::find(FColumns.begin(), FColumns.end(), field);
    if (column == FColumns.end()) {
        // An event that names no field may concern the whole row; a named field without a column
        // needs no repaint.
        if (!field)
            rowChanged(row);
        return;
    }
    const QModelIndex cell = index(row, int(column - FColumns.begin()));
    if (row >= 0 && row < FRows)
        emit dataChanged(cell, cell);
}

// Rebuilds columns and row count from scratch. The columns are pointers to the dataset's own
// fields, so they must be replaced whenever the dataset is opened, closed or exchanged. A closed
// or absent dataset leaves an empty table.
void DatasetModel::reset()
{
    beginResetModel();
    FColumns.clear();
    FRows = 0;
    db::Dataset* data = dataset();
    if (data && data->active()) {
        for (int i = 0; i < data->fieldCount(); ++i) {
            // Hidden fields make column and field numbers differ: with fields 0 and 2 visible,
            // column 1 is field 2.
            if (data->field(i).visible)
                FColumns.push_back(&data->field(i));
        }
        FRows = data->recordCount();
    }
    endResetModel();
}

} // namespace ui
