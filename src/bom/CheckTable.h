#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bom {

class BomCheck;

// The columns of the check's table, in order.
enum CheckColumn
{
    PositionColumn,
    ReferencesColumn,
    ValueColumn,
    FootprintColumn,
    ComponentColumn,
    PerBoardColumn,
    NeededColumn,
    InStockColumn,
    BoxesColumn,
    OnOrderColumn,
    ShortColumn,
    ToOrderColumn,
    StatusColumn,
    NoteColumn,
    CheckColumnCount
};

// Whether a column holds numbers (printed right-aligned).
bool isNumberColumn(int column);

// The check as rows of texts, header first: what the command line prints and the page shows, prints and saves.
// "je Platine" is the line's own quantity; the component's figures (needed, stock, boxes, on order, short, to
// order) stand on the first counted line of each component only, and its later lines refer to that one in the
// "Hinweis" column, which also holds the line's warnings.
std::vector<QStringList> checkTable(const BomCheck& check);

// As CSV (comma, quotes where needed, LF; texts a spreadsheet would run as a formula get an apostrophe) and as a
// text table with aligned columns (control characters shown as "?", so the user's file cannot drive a terminal).
QString csvText(const std::vector<QStringList>& rows);
QString alignedText(const std::vector<QStringList>& rows);

// A cell of a row as a CSV file holds it: a text that a spreadsheet would read as a formula made safe.
QString csvCell(const QStringList& row, int column);

} // namespace bom
