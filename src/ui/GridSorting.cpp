/*
 * Turns a click on a grid's column title into a single sort change on the dataset behind the grid;
 * the current sort field and direction are read back from that dataset, so nothing is remembered
 * here.
 */
#include "ui/GridSorting.h"

#include "core/uErrMessages.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "ui/DBGrid.h"

namespace ui {

void grdTitleClick(DBGrid& grid, db::Field* field)
{
    db::DataSource* source = grid.dataSource();
    db::Dataset* dataset = source ? source->dataset() : nullptr;
    if (!field || field->name().isEmpty() || !dataset || !dataset->active())
        return;
    // Entered only after the checks, so that the early return needs no Leave.
    uErrMessages::Enter(QStringLiteral("grdTitleClick"));
    // One sort for each click: a windowed list reads its keys once.
    if (dataset->sortedFields() != field->name())
        dataset->setSort(field->name(), db::SortType::Ascending);
    else
        dataset->setSortType(dataset->sortType() == db::SortType::Descending ? db::SortType::Ascending
                                                                             : db::SortType::Descending);
    uErrMessages::Leave();
}

} // namespace ui
