/*
 * Turns the bytes of a delimited text file into a Sheet. readCsvSheet decodes the text, picks a
 * dialect by trying each candidate on the first non-blank line, then reads all records with that
 * one dialect. The choice rests on mapColumns, so a header spelling added there can also change
 * which separator wins. Errors of the bom readers leave here as ImportError.
 */
#include "import/CsvSheet.h"

#include "bom/BomError.h"
#include "bom/BomText.h"
#include "bom/CsvRecords.h"
#include "import/ColumnMapping.h"
#include "import/ImportError.h"

#include <algorithm>

namespace import {

namespace {

// The order settles ties: dialectOf takes only a strictly better score, so a one-column header
// that no separator splits is read with ';'.
const bom::CsvDialect dialects[] = {{u';', u'"'}, {u',', u'"'}, {u'\t', u'"'}};

qsizetype knownColumns(const QStringList& headers)
{
    const std::vector<Column> columns = mapColumns(headers);
    return std::count_if(columns.begin(), columns.end(), [](Column c) { return c != Column::None; });
}

// The dialect under which the header names the most known columns; with none known, the one that splits it most.
bom::CsvDialect dialectOf(QStringView header)
{
    bom::CsvDialect best = dialects[0];
    std::pair<qsizetype, qsizetype> bestScore{-1, -1};
    for (const bom::CsvDialect& dialect : dialects) {
        const auto fields = bom::csvLineFields(header, dialect);
        if (!fields)
            continue;
        // Known columns compare first, the field count second: "Bauteil;Menge" scores {2, 2} under
        // ';' but {0, 1} under ','.
        const std::pair<qsizetype, qsizetype> score{knownColumns(*fields), fields->size()};
        if (score > bestScore) {
            best = dialect;
            bestScore = score;
        }
    }
    return best;
}

// The view points into `text`, which must outlive it. It is null when all lines are blank.
QStringView firstFilledLine(const QString& text)
{
    for (qsizetype from = 0; from < text.size();) {
        qsizetype end = text.indexOf(u'\n', from);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).mid(from, end - from);
        if (!line.trimmed().isEmpty())
            return line;
        from = end + 1;
    }
    return {};
}

// The BOM check's readers name the file a "Stückliste"; here it is any table.
ImportError asImportError(const bom::BomError& error)
{
    QString message = error.message();
    const QString bomWord = QStringLiteral("Stückliste ");
    if (message.startsWith(bomWord))
        message.replace(0, bomWord.size(), QStringLiteral("Datei "));
    return ImportError(message);
}

} // namespace

Sheet readCsvSheet(const QByteArray& bytes, const QString& fileName)
{
    Sheet sheet{fileName, {}};
    if (bytes.trimmed().isEmpty())
        throw ImportError::inFile(fileName, QStringLiteral("die Datei ist leer; erwartet wird eine Tabelle mit "
                                                           "Kopfzeile"));
    try {
        const QString text = bom::bomText(bytes, fileName);
        const bom::CsvDialect dialect = dialectOf(firstFilledLine(text));
        bom::forEachCsvRecord(text, 0, 1, dialect, fileName, [&sheet](const bom::CsvRecord& record) {
            if (std::all_of(record.fields.begin(), record.fields.end(), [](const QString& f) { return f.isEmpty(); }))
                return true;
            // Blank records are left out, so a row's index is not its line in the file; the row
            // carries the record's own line for messages.
            SheetRow row{record.line, {}};
            row.cells.reserve(record.fields.size());
            // An empty field becomes a null QVariant, which the line reader skips by isNull().
            for (const QString& field : record.fields)
                row.cells.push_back(field.isEmpty() ? QVariant() : QVariant(field));
            sheet.rows.push_back(std::move(row));
            return true;
        });
    } catch (const bom::BomError& error) {
        throw asImportError(error);
    }
    return sheet;
}

} // namespace import
