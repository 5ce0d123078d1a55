#pragma once

#include "import/Sheet.h"

namespace import {

// The table in a file, by its extension: .xlsx (the first sheet or `sheetName`), otherwise a delimited text file
// (.csv, .tsv, .txt). An .ods or .xls file is refused with the advice to save it as .xlsx or CSV. Throws an
// ImportError naming the file.
// The header row is found as headerRowOf finds it.
Sheet readSpreadsheet(const QString& fileName, const QString& sheetName = {});

// The sheets of an .xlsx file, in their order; empty for any other file (it holds one table).
QStringList spreadsheetSheets(const QString& fileName);

} // namespace import
