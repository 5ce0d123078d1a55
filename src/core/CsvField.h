#pragma once

#include <QString>

namespace core {

// One field of a CSV line: quoted when it holds the separator ";", a quote, a line break, or a blank at either
// end (which a spreadsheet would otherwise trim), with its quotes doubled; otherwise as it is.
QString CsvField(const QString& text);

// A text cell as a spreadsheet takes it as text: one that begins with "=", "+", "-", "@", a tab or a carriage
// return would be read as a formula (and run), so it gets an apostrophe in front. For text cells only: a
// number cell such as -5 stays a number.
QString FormulaSafe(const QString& text);

} // namespace core
