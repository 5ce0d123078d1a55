#include "stockpage/CountedList.h"

#include "bom/BomError.h"
#include "bom/CsvRecords.h"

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

} // namespace

std::vector<Counted> readCountedList(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const bom::CsvDialect dialect{delimiterOf(text.section(u'\n', 0, 0)), u'"'};
    std::optional<qsizetype> entryColumn, countedColumn;
    std::vector<Counted> counted;
    try {
        bom::forEachCsvRecord(text, 0, 1, dialect, QStringLiteral("Zählliste"), [&](const bom::CsvRecord& record) {
            if (!entryColumn) { // the titles
                entryColumn = record.fields.indexOf(QStringLiteral("Lagereintrag"));
                countedColumn = record.fields.indexOf(QStringLiteral("Gezählt"));
                if (*entryColumn < 0 || *countedColumn < 0)
                    throw CountListError(QStringLiteral("Keine Zählliste: die erste Zeile hat keine Spalten "
                                                        "„Lagereintrag“ und „Gezählt“"));
                return true;
            }
            const QString quantity = record.fields.value(*countedColumn).trimmed();
            if (quantity.isEmpty())
                return true;
            counted.push_back({int(wholeNumber(record.fields.value(*entryColumn).trimmed(), record.line, "Lagereintrag",
                                               1, std::numeric_limits<int>::max())),
                               wholeNumber(quantity, record.line, "Gezählt", 0, MaxCounted)});
            return true;
        });
    } catch (const bom::BomError& error) { // the CSV reader of the BOM check names a bill of materials
        throw CountListError(
            error.message().replace(QStringLiteral("Stückliste Zählliste"), QStringLiteral("Zählliste")));
    }
    if (!entryColumn)
        throw CountListError(QStringLiteral("Keine Zählliste: die Datei ist leer"));
    return counted;
}

} // namespace stockpage
