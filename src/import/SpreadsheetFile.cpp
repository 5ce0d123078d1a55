#include "import/SpreadsheetFile.h"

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

} // namespace

Sheet readSpreadsheet(const QString& fileName, const QString& sheetName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"ods" || suffix == u"xls")
        throw ImportError::inFile(fileName, QStringLiteral("%1-Dateien werden nicht gelesen: bitte in der "
                                                           "Tabellenkalkulation als .xlsx oder CSV speichern")
                                                .arg(suffix));
    const QByteArray bytes = fileBytes(fileName);
    if (suffix == u"xlsx")
        return readXlsxSheet(bytes, fileName, sheetName);
    return readCsvSheet(bytes, fileName);
}

} // namespace import
