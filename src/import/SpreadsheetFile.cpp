/*
 * Reads a table from a file by handing its bytes to the reader its extension calls for, .xlsx or
 * delimited text, so both readers work on memory and get the file name just for their messages.
 * The header row is looked for afterwards, on the finished table, in the same way for both kinds.
 */
#include "import/SpreadsheetFile.h"

#include "import/ColumnMapping.h"
#include "import/CsvSheet.h"
#include "import/ImportError.h"
#include "import/XlsxSheet.h"

#include <QFile>
#include <QFileInfo>

namespace import {

namespace {

QByteArray fileBytes(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        throw ImportError::inFile(fileName, info.exists() ? QStringLiteral("das ist keine gewöhnliche Datei")
                                                          : QStringLiteral("die Datei gibt es nicht"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError::inFile(fileName, QStringLiteral("kann die Datei nicht lesen (%1)").arg(file.errorString()));
    return file.readAll();
}

bool isXlsx(const QString& fileName)
{
    return QFileInfo(fileName).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0;
}

} // namespace

Sheet readSpreadsheet(const QString& fileName, const QString& sheetName)
{
    // Refused by extension before the file is opened, so an .ods file that does not exist gets
    // this advice too; without the check its bytes would go to the CSV reader.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"ods" || suffix == u"xls")
        throw ImportError::inFile(fileName, QStringLiteral("%1-Dateien werden nicht gelesen: bitte in der "
                                                           "Tabellenkalkulation als .xlsx oder CSV speichern")
                                                .arg(suffix));
    const QByteArray bytes = fileBytes(fileName);
    Sheet sheet = isXlsx(fileName) ? readXlsxSheet(bytes, fileName, sheetName) : readCsvSheet(bytes, fileName);
    sheet.header = headerRowOf(sheet);
    return sheet;
}

QStringList spreadsheetSheets(const QString& fileName)
{
    return isXlsx(fileName) ? xlsxSheetNames(fileBytes(fileName), fileName) : QStringList();
}

} // namespace import
