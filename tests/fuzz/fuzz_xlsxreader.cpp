#include "FuzzFile.h"

#include "import/ImportError.h"
#include "import/XlsxSheet.h"

// Any bytes as an .xlsx workbook: the reader either refuses them with its German message naming the file, or gives
// rows in ascending order with cells of the types it promises, never wider than a sheet.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    import::Sheet sheet;
    try {
        sheet = import::readXlsxSheet(bytes, QStringLiteral("fuzz.xlsx"));
    } catch (const import::ImportError& error) {
        if (!error.message().startsWith(QStringLiteral("Datei fuzz.xlsx: ")))
            fuzz::fail("a refusal does not name the file");
        return 0;
    }
    int previous = 0;
    for (const import::SheetRow& row : sheet.rows) {
        if (row.line <= previous)
            fuzz::fail("rows out of order");
        previous = row.line;
        if (row.cells.empty() || row.cells.size() > 16384)
            fuzz::fail("an empty row or one wider than a sheet was read");
        for (const QVariant& cell : row.cells) {
            const int type = cell.typeId();
            if (!cell.isNull() && type != QMetaType::QString && type != QMetaType::Double &&
                type != QMetaType::QDateTime && type != QMetaType::Bool)
                fuzz::fail("a cell of another type was read");
        }
    }
    return 0;
}
