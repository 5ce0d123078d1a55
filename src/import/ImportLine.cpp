/*
 * Turns the rows below a sheet's header into import lines. One LineReader pairs each row's cells
 * with the column mapping by index, checks text lengths and parses the quantities. A refused cell
 * leaves its field unset and adds an entry to the caller's problem list, and reading goes on, so
 * one pass gathers the problems of the whole sheet. The label and text functions produce the
 * German wording that the result shows.
 */
#include "import/ImportLine.h"

#include "import/NameKey.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace import {

namespace {

// The widths of the fields the columns go into.
int widthOf(Column column)
{
    // Beschreibung falls to the default and may have any length; so do the number columns, whose
    // range quantityOf checks.
    switch (column) {
    case Column::Bauteil:
    case Column::Gehaeuse:
    case Column::Lieferant:
    case Column::Bestellnummer:
        return 50;
    case Column::Typ:
    case Column::Kiste:
    case Column::Lagerort:
    case Column::Hersteller:
    case Column::Mpn:
        return 100;
    case Column::Handbuch:
        return 250;
    case Column::Lagernr:
        return 40;
    default:
        return 0; // no limit
    }
}

// ASCII digits only, unlike QChar::isDigit, which also accepts the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype leadingDigits(QStringView text)
{
    qsizetype digits = 0;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    return digits;
}

// The whole number that `digits` (nothing but digits) holds, if it fits a quantity.
std::optional<qint64> wholeNumber(QStringView digits)
{
    // The largest int, 2147483647, has ten digits, and ten digits cannot overflow a qint64.
    // 9999999999 therefore converts cleanly and is refused by the range check below. Leading zeros
    // count towards the ten.
    if (digits.isEmpty() || digits.size() > 10 || leadingDigits(digits) != digits.size())
        return std::nullopt;
    const qint64 value = digits.toLongLong();
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

// The German "1.000" or "12.500.000": one to three digits, then groups of three after points.
std::optional<qint64> groupedNumber(QStringView text)
{
    const qsizetype first = leadingDigits(text);
    // A plain "1000" has no group after its digits and is left to the caller, as is a first group
    // of more than three digits.
    if (first < 1 || first > 3 || first == text.size())
        return std::nullopt;
    QString digits = text.left(first).toString();
    // Each step takes a point and three digits: "12.500.000" has its points at 2 and 6 and yields
    // "12500000". "12.00" fails here because its group has only two digits.
    for (qsizetype at = first; at < text.size(); at += 4) {
        const QStringView group = text.mid(at + 1, 3);
        if (text[at] != u'.' || group.size() != 3 || leadingDigits(group) != 3)
            return std::nullopt;
        digits += group;
    }
    return wholeNumber(digits);
}

// A whole number from 0: "12", "12,0", "12.0", the German "1.000", or a spreadsheet's 12.0.
std::optional<qint64> quantityOf(const QVariant& cell)
{
    if (cell.typeId() == QMetaType::Double) {
        const double value = cell.toDouble();
        // The range is tested before the cast, because converting a double outside qint64's range
        // is undefined. NaN fails the first comparison, and 12.5 fails the last since it is cast
        // to 12.
        if (value >= 0 && value <= std::numeric_limits<int>::max() && value == double(qint64(value)))
            return qint64(value);
        return std::nullopt;
    }
    const QString trimmed = cell.toString().trimmed();
    const QStringView text(trimmed);
    // Grouping must be tried first: "1.000" means one thousand, but the code below would take it
    // as 1 followed by zeros. With a comma, "12,000" is not grouped and gives 12.
    if (const auto grouped = groupedNumber(text))
        return grouped;
    // "12,0", "12.00": the whole number before a separator and zeros.
    const qsizetype digits = leadingDigits(text);
    QStringView rest = text.mid(digits);
    if (!rest.isEmpty()) {
        if (rest.front() != u',' && rest.front() != u'.')
            return std::nullopt;
        rest = rest.mid(1);
        // At least one zero must follow the separator, so "12," is refused as well as "12,5".
        if (rest.isEmpty() || std::any_of(rest.begin(), rest.end(), [](QChar c) { return c != u'0'; }))
            return std::nullopt;
    }
    // Text such as ",0" gets this far with no digits before the separator; wholeNumber refuses the
    // empty view.
    return wholeNumber(text.left(digits));
}

QStringList typeParts(const QString& path)
{
    QStringList parts;
    qsizetype from = 0;
    // The loop runs one step past the end to close the last part, and tests for the end before it
    // reads path[i]. Empty parts are dropped: "Halbleiter//NPN/" gives "Halbleiter" and "NPN".
    for (qsizetype i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == u'/' || path[i] == u'>' || path[i] == u'\\') {
            const QString part = path.mid(from, i - from).trimmed();
            if (!part.isEmpty())
                parts << part;
            from = i + 1;
        }
    return parts;
}

// Keeps references to the mapping and the problem list, so both must outlive it. Nothing else is
// carried from one row to the next.
class LineReader
{
public:
    LineReader(const std::vector<Column>& columns, std::vector<ImportProblem>& problems)
        : FColumns(columns), FProblems(problems)
    {}

    std::optional<ImportLine> read(const SheetRow& row)
    {
        ImportLine line;
        line.line = row.line;
        bool filled = false;
        // A row may be shorter or longer than the mapping; cells without a column and columns
        // without a cell are ignored.
        for (std::size_t i = 0; i < row.cells.size() && i < FColumns.size(); ++i) {
            const Column column = FColumns[i];
            if (column == Column::None || row.cells[i].isNull())
                continue;
            const QString text = cellText(row.cells[i]).trimmed();
            if (text.isEmpty())
                continue;
            // Set before the cell is checked, so a row whose only value is refused still becomes a
            // line. A price counts too: a row with nothing else is reported for its missing
            // component.
            filled = true;
            take(line, column, row.cells[i], text);
        }
        if (!filled)
            return std::nullopt;
        // The line is returned despite the problem; the dry run uses the problem's line number to
        // leave the row out of its plan.
        if (line.component.isEmpty())
            problem(line.line, Column::Bauteil, QStringLiteral("kein Bauteil angegeben"));
        return line;
    }

private:
    void problem(int line, Column column, const QString& what)
    {
        FProblems.push_back({line, columnName(column), what});
    }

    void take(ImportLine& line, Column column, const QVariant& cell, const QString& text)
    {
        // A text that is too long is refused whole, never cut to fit; only its quote in the
        // message is shortened to 60 characters.
        if (const int width = widthOf(column); width > 0 && text.size() > width) {
            problem(line.line, column, QStringLiteral("„%1“ ist länger als %2 Zeichen").arg(text.left(60)).arg(width));
            return;
        }
        switch (column) {
        case Column::Bauteil:
            line.component = text;
            line.componentKey = nameKey(text);
            break;
        case Column::Typ:
            line.typePath = typeParts(text);
            break;
        case Column::Beschreibung:
            line.description = text;
            break;
        case Column::Handbuch:
            line.manual = text;
            break;
        case Column::Gehaeuse:
            line.package = text;
            break;
        case Column::Kiste:
            line.box = text;
            break;
        case Column::Lagerort:
            line.place = text;
            break;
        case Column::Menge:
            // Parsed from the cell itself, not from `text`: cellText rounds a double to 15 digits,
            // which could turn a fraction into a whole number.
            line.quantity = quantityOf(cell);
            if (!line.quantity)
                problem(line.line, column,
                        QStringLiteral("„%1“ ist keine Menge; erwartet wird eine ganze Zahl ab 0").arg(text.left(60)));
            break;
        case Column::Lagernr:
            line.number = text;
            break;
        case Column::Lieferant:
            line.supplier = text;
            break;
        case Column::Bestellnummer:
            line.orderNumber = text;
            break;
        case Column::Mindestbestand:
            line.minimum = quantityOf(cell);
            if (!line.minimum)
                problem(line.line, column,
                        QStringLiteral("„%1“ ist kein Mindestbestand; erwartet wird eine ganze Zahl ab 0")
                            .arg(text.left(60)));
            break;
        case Column::Hersteller:
            line.manufacturer = text;
            break;
        case Column::Mpn:
            line.mpn = text;
            break;
        case Column::Preis:
        case Column::None:
            break; // read, not stored by the import
        }
    }

    const std::vector<Column>& FColumns;
    std::vector<ImportProblem>& FProblems;
};

} // namespace

QString ImportLine::stockLabel() const
{
    QString label = component;
    if (!box.isEmpty())
        label += QStringLiteral(" in ") + box;
    if (!package.isEmpty())
        label += QStringLiteral(" (%1)").arg(package);
    return label;
}

QString ImportLine::supplierLabel() const
{
    QString label = component;
    if (!supplier.isEmpty())
        label += QStringLiteral(" bei ") + supplier;
    if (!orderNumber.isEmpty())
        label += QStringLiteral(" ") + orderNumber;
    return label;
}

QString ImportProblem::text(const QString& fileName) const
{
    return QStringLiteral("Datei %1, Zeile %2, Spalte %3: %4")
        .arg(QFileInfo(fileName).fileName())
        .arg(line)
        .arg(column, what);
}

QString cellText(const QVariant& cell)
{
    switch (cell.typeId()) {
    case QMetaType::Double: {
        const double value = cell.toDouble();
        if (value == double(qint64(value)) && std::abs(value) < 1e15)
            return QString::number(qint64(value));
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is shown as 0.3.
        return QString::number(value, 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime when = cell.toDateTime();
        // Midnight is taken to mean a date without a time, so a cell that really holds 00:00:00
        // shows only its date.
        return when.time() == QTime(0, 0) ? when.toString(QStringLiteral("dd.MM.yyyy"))
                                          : when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return cell.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    default:
        return cell.toString();
    }
}

std::vector<ImportLine> importLines(const Sheet& sheet, const std::vector<Column>& columns,
                                    std::vector<ImportProblem>& problems)
{
    std::vector<ImportLine> lines;
    lines.reserve(sheet.rows.size());
    LineReader reader(columns, problems);
    // With the header at or past the last row the loop does not run, and the result is empty
    // without a problem.
    for (std::size_t r = sheet.header + 1; r < sheet.rows.size(); ++r)
        if (auto line = reader.read(sheet.rows[r]))
            lines.push_back(std::move(*line));
    return lines;
}

} // namespace import
