#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bom {

// How a delimited text file writes its fields: the separator and the quote (a quote counts only at the start of
// a field; inside quotes it is written twice).
struct CsvDialect
{
    QChar delimiter = u',';
    QChar quote = u'"';
};

struct CsvRecord
{
    int line = 0; // where the record starts, counted from 1
    QStringList fields;
};

// The records of `text` from the character `from` (which starts line `firstLine`), fields trimmed, each given to
// `take` in turn until it returns false or the text ends. Line ends are LF or CR LF; a quoted field may hold line
// breaks (standard CSV). A closing quote may be followed by blanks, the separator or the line end only. Anything
// else, and a quote still open at the end of the text, throws a BomError naming the line and where the quote
// opened.
void forEachCsvRecord(const QString& text, qsizetype from, int firstLine, const CsvDialect& dialect,
                      const QString& fileName, const std::function<bool(const CsvRecord&)>& take);

// The fields of one line, or nothing when a quote in it is not closed.
std::optional<QStringList> csvLineFields(QStringView line, const CsvDialect& dialect);

} // namespace bom
