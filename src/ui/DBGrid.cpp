#include "ui/DBGrid.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "ui/CellDelegate.h"
#include "ui/DatasetModel.h"
#include "ui/Guard.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace ui {

namespace {
constexpr auto DefaultEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
}

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), FModel(new DatasetModel(this))
{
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

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!FFollowing && current.isValid() && !FModel->rowsChanging())
            rowChosen(current.row());
    });
    connect(FModel, &DatasetModel::currentRowChanged, this, [this] { followDataset(); });
    connect(FModel, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        followDataset();
    });
    connect(FModel, &QAbstractItemModel::rowsInserted, this, [this] { followDataset(); });
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, [this] { followDataset(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!FSizing)
            FUserColumns = FModel->columnCount();
    });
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

std::vector<int> DBGrid::fittedWidths(const std::vector<int>& designed, int available)
{
    long long total = 0;
    for (const int width : designed)
        total += width;
    if (total <= 0 || total >= available)
        return designed;
    std::vector<int> fitted;
    long long given = 0, summed = 0;
    for (const int width : designed) { // running sums: the rounding adds up to exactly the room there is
        summed += width;
        const long long upTo = summed * available / total;
        fitted.push_back(int(upTo - given));
        given = upTo;
    }
    return fitted;
}

// A column the user has dragged keeps its width; until then the columns share the grid's width.
void DBGrid::applyColumnWidths()
{
    if (FUserColumns == FModel->columnCount())
        return;
    std::vector<int> designed;
    for (int column = 0; column < FModel->columnCount(); ++column)
        designed.push_back(FModel->columnWidth(column));
    // Room is left for the vertical scroll bar, so that its coming never adds a horizontal one.
    const int available = maximumViewportSize().width() - verticalScrollBar()->sizeHint().width();
    const std::vector<int> widths = fittedWidths(designed, available);
    QScopedValueRollback sizing(FSizing, true);
    for (int column = 0; column < int(widths.size()); ++column)
        horizontalHeader()->resizeSection(column, widths[std::size_t(column)]);
}

void DBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    applyColumnWidths();
}

} // namespace ui
