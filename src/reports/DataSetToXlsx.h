#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace reports {

// Writes the records of `dataset` as a spreadsheet (.xlsx, one sheet named after `title` where that is a
// valid sheet name) with the columns and headers of the page's grid, in typed cells: a field's own number is
// a number (with its display format's decimals), its own date and time a date, every other cell the text the
// grid shows, as text (so "0805" stays text and no text is ever a formula). A text longer than a spreadsheet
// cell holds (32767 characters) is cut there. The file is replaced only once it is complete; the dataset
// comes back to its record, also when writing fails (the error is thrown).
void DataSetToXlsx(db::Dataset& dataset, const QString& title, const QString& fileName);

} // namespace reports
