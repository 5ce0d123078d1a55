#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace stockpage {

// One counted line of a count list read back from a file.
struct Counted
{
    int stockEntry = 0;
    qint64 quantity = 0;
};

// The counted quantities of a count list saved as CSV (the grid's "Als CSV speichern …": UTF-8, ';') and filled in
// by hand or in a spreadsheet, which may save it with ',' instead: the columns "Lagereintrag" and "Gezählt", found by
// their titles in the first line. A line whose "Gezählt" is empty is not counted. Throws a CountListError with a
// German message for a file that is no such list, and naming the line for a key or quantity that is no whole number
// or a quantity below 0.
std::vector<Counted> readCountedList(const QByteArray& bytes);
// The same from a count list saved as .xlsx (the grid's "Als Tabellendokument speichern") or re-saved by a
// spreadsheet: its first sheet, read by the import's workbook reader; a number cell counts when it is whole.
std::vector<Counted> readCountedWorkbook(const QByteArray& bytes, const QString& fileName);
// By the file's extension: .xlsx as a workbook, anything else as CSV.
std::vector<Counted> readCountedFile(const QByteArray& bytes, const QString& fileName);

class CountListError : public std::runtime_error
{
public:
    explicit CountListError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace stockpage
