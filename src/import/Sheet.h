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

// A table read from a file: the first row is its header.
struct Sheet
{
    QString fileName;
    std::vector<SheetRow> rows;
};

} // namespace import
