#pragma once

#include <QVariant>
#include <vector>

namespace import {

// One row of a table as read: its line (CSV) or row number (spreadsheet), counted from 1, and its cells. A cell is
// a QString, a double, a QDateTime, a bool, or null when empty; a CSV file has text cells only.
struct SheetRow
{
    int line = 0;
    std::vector<QVariant> cells;
};

// A table read from a file: the row `header` names its columns (the first one, unless a title stands above it);
// the rows above it are not read.
struct Sheet
{
    QString fileName;
    std::vector<SheetRow> rows;
    std::size_t header = 0;
};

} // namespace import
