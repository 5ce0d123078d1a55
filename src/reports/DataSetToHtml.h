#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace reports {

// Writes the records of `dataset` as one HTML table, under the heading `title`, into `fileName` (replacing
// the file), with the columns and texts the page's grid shows: its visible fields, their display names and
// display texts. Nothing is written for a closed dataset; one without records gives the table with its
// headers alone, so that what is printed is never an older file of that name. The dataset comes back to
// the record it was on and its bound controls follow it again, also when writing fails (the error is thrown).
void DataSetToHtml(db::Dataset& dataset, const QString& title, const QString& fileName);

} // namespace reports
