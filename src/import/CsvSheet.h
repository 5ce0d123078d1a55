#pragma once

#include "import/Sheet.h"

#include <QByteArray>

namespace import {

// A delimited text file as a table, read as the BOM check reads one: separator ';', ',' or tab found from the
// header line (the one that names the most known columns), quotes, UTF-8 with or without byte-order mark or
// Windows-1252, CR LF. Empty lines are left out. Throws an ImportError naming the file and line.
Sheet readCsvSheet(const QByteArray& bytes, const QString& fileName);

} // namespace import
