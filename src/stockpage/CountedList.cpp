#include "stockpage/CountedList.h"

#include "bom/BomError.h"
#include "bom/CsvRecords.h"
#include "import/ImportError.h"
#include "import/XlsxSheet.h"

#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

namespace stockpage {

namespace {

// The quantity a count list holds at most per line: far above any box, far below 64 bits.
constexpr qint64 MaxCounted = 1000000000;

QChar delimiterOf(const QString& header)
{
    return header.count(u';') >= header.count(u',') ? u';' : u',';
}

qint64 wholeNumber(const QString& text, int line, const char* column, qint64 least, qint64 most)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < least || value > most)
        throw CountListError(QStringLiteral("Zählliste, Zeile %1: „%2“ in der Spalte %3 ist keine Zahl von %4 bis %5")
                                 .arg(line)
                                 .arg(text.left(40), QString::fromUtf8(column))
                                 .arg(least)
                                 .arg(most));
    return value;
}

// The lines of a count list, CSV or workbook alike: the first names the columns, each after it may hold a count.
class CountedLines
{
public:
    void take(const QStringList& fields, int line)
    {
        if (!entryColumn) { // the titles
            entryColumn = fields.indexOf(QStringLiteral("Lagereintrag"));
            countedColumn = fields.indexOf(QStringLiteral("Gezählt"));
            if (*entryColumn < 0 || *countedColumn < 0)
                throw CountListError(QStringLiteral("Keine Zählliste: die erste Zeile hat keine Spalten "
                                                    "„Lagereintrag“ und „Gezählt“"));
            return;
        }
        const QString quantity = fields.value(*countedColumn).trimmed();
        if (quantity.isEmpty())
            return;
        counted.push_back({int(wholeNumber(fields.value(*entryColumn).trimmed(), line, "Lagereintrag", 1,
                                           std::numeric_limits<int>::max())),
                           wholeNumber(quantity, line, "Gezählt", 0, MaxCounted)});
    }
    std::vector<Counted> result() const
    {
        if (!entryColumn)
            throw CountListError(QStringLiteral("Keine Zählliste: die Datei ist leer"));
        return counted;
    }

private:
    std::optional<qsizetype> entryColumn, countedColumn;
    std::vector<Counted> counted;
};

// A workbook cell as the text a CSV would hold: a whole number without decimals, so "3" and 3.0 count alike and
// 2.5 is refused as no whole number.
QString cellText(const QVariant& cell)
{
    if (cell.typeId() != QMetaType::Double)
        return cell.toString();
    const double value = cell.toDouble();
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 17);
}

} // namespace

std::vector<Counted> readCountedList(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const bom::CsvDialect dialect{delimiterOf(text.section(u'\n', 0, 0)), u'"'};
    CountedLines lines;
    try {
        bom::forEachCsvRecord(text, 0, 1, dialect, QStringLiteral("Zählliste"), [&](const bom::CsvRecord& record) {
            lines.take(record.fields, record.line);
            return true;
        });
    } catch (const bom::BomError& error) { // the CSV reader of the BOM check names a bill of materials
        throw CountListError(
            error.message().replace(QStringLiteral("Stückliste Zählliste"), QStringLiteral("Zählliste")));
    }
    return lines.result();
}

std::vector<Counted> readCountedWorkbook(const QByteArray& bytes, const QString& fileName)
{
    import::Sheet sheet;
    try {
        sheet = import::readXlsxSheet(bytes, fileName);
    } catch (const import::ImportError& error) {
        throw CountListError(error.message());
    }
    CountedLines lines;
    for (const import::SheetRow& row : sheet.rows) {
        QStringList fields;
        for (const QVariant& cell : row.cells)
            fields << cellText(cell);
        lines.take(fields, row.line);
    }
    return lines.result();
}

std::vector<Counted> readCountedFile(const QByteArray& bytes, const QString& fileName)
{
    if (QFileInfo(fileName).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0)
        return readCountedWorkbook(bytes, fileName);
    return readCountedList(bytes);
}

} // namespace stockpage
