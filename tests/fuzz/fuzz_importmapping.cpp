#include "FuzzFile.h"

#include "import/ColumnMapping.h"
#include "import/CsvSheet.h"
#include "import/ImportError.h"
#include "import/ImportLine.h"

#include <QSet>

// Any bytes as a table to import: its header row found and mapped to columns, its rows read as import lines. Each field
// gets at most one column; every line the import would take names a component and a quantity from 0, or has a problem.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    import::Sheet sheet;
    try {
        sheet = import::readCsvSheet(bytes, QStringLiteral("fuzz.csv"));
    } catch (const import::ImportError& error) {
        if (!error.message().startsWith(QStringLiteral("Datei fuzz.csv")))
            fuzz::fail("a refusal does not name the file");
        return 0;
    }
    sheet.header = import::headerRowOf(sheet);
    if (!sheet.rows.empty() && sheet.header >= sheet.rows.size())
        fuzz::fail("the header is not a row of the sheet");
    QStringList headers;
    if (!sheet.rows.empty())
        for (const QVariant& cell : sheet.rows[sheet.header].cells)
            headers << import::cellText(cell);
    const std::vector<import::Column> columns = import::mapColumns(headers);
    if (columns.size() != std::size_t(headers.size()))
        fuzz::fail("not one column per header");
    QSet<int> taken;
    for (import::Column column : columns) {
        if (column == import::Column::None)
            continue;
        if (taken.contains(int(column)))
            fuzz::fail("two headers were given the same field");
        taken.insert(int(column));
    }
    std::vector<import::ImportProblem> problems;
    const std::vector<import::ImportLine> lines = import::importLines(sheet, columns, problems);
    QSet<int> troubled;
    for (const import::ImportProblem& problem : problems)
        troubled.insert(problem.line);
    for (const import::ImportLine& line : lines) {
        if (troubled.contains(line.line))
            continue;
        if (line.component.isEmpty())
            fuzz::fail("a line without a component was taken");
        if (line.quantity && (*line.quantity < 0 || *line.quantity > 2147483647))
            fuzz::fail("a quantity outside 0 to 2147483647 was taken");
        if (line.line <= sheet.rows[sheet.header].line)
            fuzz::fail("a row above the header was taken");
        if (line.component.size() > 50)
            fuzz::fail("a name longer than its field was taken");
    }
    return 0;
}
