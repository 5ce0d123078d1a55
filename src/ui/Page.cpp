/*
 * Supplies what pages inherit: a refresh left to the dataset, and a search for unsaved edits.
 */
#include "ui/Page.h"

#include "db/Dataset.h"

#include <algorithm>

namespace ui {

bool Page::refresh(db::Dataset& dataset)
{
    return dataset.refresh();
}

bool Page::hasPendingEdit()
{
    // datasets() returns by value, so begin and end must come from this one copy.
    const std::vector<db::Dataset*> all = datasets();
    return std::any_of(all.begin(), all.end(), [](const db::Dataset* dataset) { return dataset->editing(); });
}

} // namespace ui
