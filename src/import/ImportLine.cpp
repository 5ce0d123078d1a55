#include "import/ImportLine.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>

namespace import {

namespace {

// The widths of the fields the columns go into.
int widthOf(Column column)
{
    switch (column) {
    case Column::Bauteil:
    case Column::Gehaeuse:
    case Column::Lieferant:
    case Column::Bestellnummer:
        return 50;
    case Column::Typ:
    case Column::Kiste:
    case Column::Lagerort:
        return 100;
    case Column::Handbuch:
        return 250;
    case Column::Lagernr:
        return 40;
    default:
        return 0; // no limit
    }
}

// A whole number from 0: "12", "12,0", "12.0", the German "1.000", or a spreadsheet's 12.0.
std::optional<qint64> quantityOf(const QVariant& cell)
{
    if (cell.typeId() == QMetaType::Double) {
        const double value = cell.toDouble();
        if (value >= 0 && value <= std::numeric_limits<int>::max() && value == double(qint64(value)))
            return qint64(value);
        return std::nullopt;
    }
    QString text = cell.toString().trimmed();
    static const QRegularExpression whole(QStringLiteral(R"(^\d+([.,]0+)?$)"));
    static const QRegularExpression thousands(QStringLiteral(R"(^\d{1,3}(\.\d{3})+$)"));
    if (thousands.match(text).hasMatch())
        text.remove(u'.');
    else if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    qsizetype digits = 0; // the whole number before a ",0" or ".0"
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    const qint64 value = QStringView(text).left(digits).toLongLong(&ok);
    if (!ok || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return value;
}

QStringList typeParts(const QString& path)
{
    QStringList parts;
    static const QRegularExpression separators(QStringLiteral(R"([/>\\])"));
    for (const QString& part : path.split(separators))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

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
        for (std::size_t i = 0; i < row.cells.size() && i < FColumns.size(); ++i) {
            const Column column = FColumns[i];
            if (column == Column::None || row.cells[i].isNull())
                continue;
            const QString text = cellText(row.cells[i]).trimmed();
            if (text.isEmpty())
                continue;
            filled = true;
            take(line, column, row.cells[i], text);
        }
        if (!filled)
            return std::nullopt;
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
        if (const int width = widthOf(column); width > 0 && text.size() > width) {
            problem(line.line, column, QStringLiteral("„%1“ ist länger als %2 Zeichen").arg(text.left(60)).arg(width));
            return;
        }
        switch (column) {
        case Column::Bauteil:
            line.component = text;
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
        case Column::Preis:
        case Column::None:
            break; // read, not stored by the import
        }
    }

    const std::vector<Column>& FColumns;
    std::vector<ImportProblem>& FProblems;
};

} // namespace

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
        return QString::number(value, 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime when = cell.toDateTime();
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
    LineReader reader(columns, problems);
    for (std::size_t r = 1; r < sheet.rows.size(); ++r)
        if (auto line = reader.read(sheet.rows[r]))
            lines.push_back(std::move(*line));
    return lines;
}

} // namespace import
