#pragma once

#include "import/Sheet.h"

namespace import {

// The table in a file, by its extension: .xlsx (the first sheet or `sheetName`), otherwise a delimited text file
// (.csv, .tsv, .txt). An .ods or .xls file is refused with the advice to save it as .xlsx or CSV. Throws an
// ImportError naming the file.
Sheet readSpreadsheet(const QString& fileName, const QString& sheetName = {});

} // namespace import
