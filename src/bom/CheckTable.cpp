/*
 * Turns a check into rows of texts and writes such rows as CSV or as an aligned text table.
 * checkTable first collects which counted lines share a component, because a row must know of
 * lines further down, and then builds the rows one by one; csvText and alignedText work on the
 * rows alone. The header, the cells built by row and CheckColumn must keep the same order, since a
 * number column is recognised by its index only.
 */
#include "bom/CheckTable.h"

#include "bom/BomCheck.h"
#include "core/CsvField.h"
#include "core/TerminalText.h"

#include <QHash>
#include <algorithm>

namespace bom {

namespace {

// Quotes only a field that a comma, quote or line break would split. Inner quotes are doubled:
// 3,5" becomes "3,5""".
QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// Where each component's figures stand: the positions of its counted lines, the first one showing them.
QHash<int, QList<int>> positionsOfComponents(const BomCheck& check)
{
    QHash<int, QList<int>> positions;
    // Appending in the check's order makes front() the line that shows the figures. Component 0
    // means none is assigned and gets no entry.
    for (const CheckLine& line : check.lines())
        if (line.counted() && line.match.component)
            positions[line.match.component] << line.position;
    return positions;
}

QString positionList(const QList<int>& positions)
{
    QStringList texts;
    for (const int position : positions)
        texts << QString::number(position);
    return texts.join(QStringLiteral(", "));
}

// With a component on the counted positions 2, 5 and 9, row 2 shows the figures and notes
// "zusammen mit Pos. 5, 9", while rows 5 and 9 leave them blank and note "siehe Pos. 2".
QStringList row(const CheckLine& line, const QList<int>& positionsOfItsComponent)
{
    // The order of the tests matters: without a component the list is empty and front() must not
    // be reached. A counted line with a component is itself in the list.
    const bool figures = line.counted() && line.match.component && positionsOfItsComponent.front() == line.position;
    const auto number = [figures](qint64 value) { return figures ? QString::number(value) : QString(); };
    QStringList notes = line.bom.warnings;
    if (line.counted() && line.match.component) {
        if (!figures)
            notes << QStringLiteral("siehe Pos. %1").arg(positionsOfItsComponent.front());
        else if (positionsOfItsComponent.size() > 1)
            notes << QStringLiteral("zusammen mit Pos. %1: %2 je Platine")
                         .arg(positionList(positionsOfItsComponent.mid(1)))
                         .arg(line.perBoard);
    }
    return {QString::number(line.position),
            line.bom.references.join(u','),
            line.bom.value,
            line.bom.footprint,
            line.componentName,
            QString::number(line.bom.quantity),
            number(line.needed),
            number(line.inStock),
            figures || !line.counted() ? line.placesText() : QString(),
            number(line.onOrder),
            number(line.shortBy),
            number(line.toOrder),
            statusText(line.status),
            notes.join(QStringLiteral("; "))};
}

} // namespace

bool isNumberColumn(int column)
{
    switch (column) {
    case PositionColumn:
    case PerBoardColumn:
    case NeededColumn:
    case InStockColumn:
    case OnOrderColumn:
    case ShortColumn:
    case ToOrderColumn:
        return true;
    default:
        return false;
    }
}

std::vector<QStringList> checkTable(const BomCheck& check)
{
    std::vector<QStringList> rows = {{"Pos", "Referenzen", "Wert", "Footprint", "Bauteil", "je Platine",
                                      QStringLiteral("für %1").arg(check.boards()), "Lager", "Kisten", "bestellt",
                                      "fehlt", "zu bestellen", "Status", "Hinweis"}};
    // value() below gives an empty list for a component without counted lines, which row accepts.
    const QHash<int, QList<int>> positions = positionsOfComponents(check);
    for (const CheckLine& line : check.lines())
        rows.push_back(row(line, positions.value(line.match.component)));
    return rows;
}

QString csvText(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        // The formula guard comes before the quoting, so that whatever it adds ends up inside the
        // quotes.
        for (qsizetype i = 0; i < row.size(); ++i)
            fields << csvField(csvCell(row, int(i)));
        text += fields.join(u',') + u'\n';
    }
    return text;
}

// The row must have a cell at this column. Number columns are passed on unchanged, so that they
// stay numbers in the spreadsheet.
QString csvCell(const QStringList& row, int column)
{
    // A value like "=HYPERLINK(…)" comes from the user's file: a spreadsheet must not run it.
    return isNumberColumn(column) ? row[column] : core::FormulaSafe(row[column]);
}

QString alignedText(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            // Rows may differ in length: the list grows to the longest one and a shorter row never
            // shrinks it.
            widths.resize(std::max<std::size_t>(widths.size(), std::size_t(i) + 1));
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
        }
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        // The last cell is not padded. Widths are measured on the raw text, so the columns line up
        // only while printable keeps a text's length.
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << (i + 1 < row.size() ? core::printable(row[i]).leftJustified(widths[std::size_t(i)])
                                         : core::printable(row[i]));
        QString line = cells.join(QStringLiteral("  "));
        while (line.endsWith(u' ')) // an empty last column
            line.chop(1);
        text += line + u'\n';
    }
    return text;
}

} // namespace bom
