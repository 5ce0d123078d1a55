#pragma once

#include <QString>

namespace reports {

// One field of a CSV line: quoted when it holds the separator ";", a quote, a line break, or a blank at either
// end (which a spreadsheet would otherwise trim), with its quotes doubled; otherwise as it is.
QString CsvField(const QString& text);

} // namespace reports
