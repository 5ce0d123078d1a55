#pragma once

#include "import/Sheet.h"

#include <QByteArray>

namespace import {

// The names of an .xlsx workbook's sheets, in their order.
QStringList xlsxSheetNames(const QByteArray& bytes, const QString& fileName);

// One sheet of an .xlsx workbook as a table: the first, or the one named `sheetName`. Cells keep their type: shared
// and inline strings and formula results as text, numbers as double, numbers in a date format as QDateTime (also in
// a workbook that counts from 1904), booleans as bool; empty cells and rows without a value are left out (a row's
// line is its number in the sheet). Throws an ImportError naming the file for anything that is not such a workbook.
Sheet readXlsxSheet(const QByteArray& bytes, const QString& fileName, const QString& sheetName = {});

} // namespace import
