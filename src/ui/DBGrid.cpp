/*
 * Keeps the selected row and the dataset's current record in step, in both directions. A row the
 * user picks goes through rowChosen to the dataset's moveTo; moves, resets, insertions and
 * removals announced by the model come back through followDataset, which selects the dataset's
 * row. FFollowing marks that second path, so its selection change is not taken for a choice by the
 * user. Title and double clicks run the page's hooks inside guard.
 */
#include "ui/DBGrid.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "ui/CellDelegate.h"
#include "ui/DatasetModel.h"
#include "ui/Guard.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace ui {

namespace {
constexpr auto DefaultEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), FModel(new DatasetModel(this))
{
    // The model measures column widths with this font; it would otherwise use the application's.
    FModel->setFont(font());
    setModel(FModel);
    setItemDelegate(new CellDelegate(*this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(DefaultEditTriggers);
    setSortingEnabled(false); // a title click sorts the dataset through the page's hook, not the view
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed); // fixed heights keep 100,000 rows smooth
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();

    // setModel creates the selection model, so this connection has to come after it. Changes made
    // by followDataset, or while the model's rows are changing, must not move the dataset.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!FFollowing && current.isValid() && !FModel->rowsChanging())
            rowChosen(current.row());
    });
    connect(FModel, &DatasetModel::currentRowChanged, this, [this] { followDataset(); });
    // A reset may bring other columns, so their widths are applied before the current row is
    // selected and scrolled to.
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        followDataset();
    });
    connect(FModel, &QAbstractItemModel::rowsInserted, this, [this] { followDataset(); });
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, [this] { followDataset(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick)
            guard(this, [&] { onTitleClick(*this, FModel->fieldAt(section)); });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (onDblClick)
            guard(this, [this] { onDblClick(*this); });
    });
}

db::DataSource* DBGrid::dataSource() const
{
    return FModel->dataSource();
}

void DBGrid::setDataSource(db::DataSource* source)
{
    FModel->setDataSource(source);
    setProperty("dataSource", source ? source->name() : QString());
}

void DBGrid::setReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    FModel->setEditable(!readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers : DefaultEditTriggers);
}

db::Field* DBGrid::currentField() const
{
    // Without a current cell the column is -1, for which fieldAt returns nullptr.
    return FModel->fieldAt(currentIndex().column());
}

void DBGrid::keyboardSearch(const QString&) {}

// The user (mouse or keyboard) chose another row: it becomes the dataset's current record. A failing move
// (a pending edit that cannot be posted) leaves the selection on the record that stayed current.
void DBGrid::rowChosen(int row)
{
    db::Dataset* data = FModel->dataset();
    if (!data || !data->active() || row == data->recNo())
        return;
    guard(this, [&] { data->moveTo(row); });
    followDataset();
    // A click selects its row only after making it current: correct the selection once the click is done.
    if (data->recNo() != row)
        QMetaObject::invokeMethod(
            this, [this] { followDataset(); }, Qt::QueuedConnection);
}

void DBGrid::followDataset()
{
    QScopedValueRollback following(FFollowing, true);
    db::Dataset* data = FModel->dataset();
    const int row = data && data->active() ? data->recNo() : -1;
    // A closed dataset gives -1. A record number beyond the model's rows, or a model without
    // columns, has no cell to select either.
    if (row < 0 || row >= FModel->rowCount() || FModel->columnCount() == 0) {
        selectionModel()->clearSelection();
        return;
    }
    // The user's column is kept where possible: column 5 becomes 2 when only three columns are
    // left, and -1 (no current cell) becomes 0.
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex target = FModel->index(row, std::min(column, FModel->columnCount() - 1));
    // The current index alone is not enough to compare: clearSelection leaves it in place, so the
    // right cell can be current while its row is unselected.
    if (target != currentIndex() || !selectionModel()->isRowSelected(row, {}))
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void DBGrid::applyColumnWidths()
{
    for (int column = 0; column < FModel->columnCount(); ++column)
        horizontalHeader()->resizeSection(column, FModel->columnWidth(column));
}

} // namespace ui
