#pragma once

#include <QString>

namespace db {
class Dataset;
}

namespace reports {

// Writes the records of `dataset` as a CSV file for a spreadsheet: the same columns, headers and display
// texts as the HTML print-out, UTF-8 with a byte-order mark, ";" between fields (German spreadsheets read ","
// as the decimal comma), CR LF after every line. A text that a spreadsheet would take for a formula gets an
// apostrophe in front (FormulaSafe); numbers are written as the grid shows them. The file is replaced only once it is
// complete; the dataset comes back to its record, also when writing fails (the error is thrown).
void DataSetToCsv(db::Dataset& dataset, const QString& fileName);

} // namespace reports
