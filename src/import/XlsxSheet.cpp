/*
 * Turns one worksheet of an .xlsx package into rows of typed cells. The workbook part gives the
 * sheet names and, through the relations, the part each one is stored in; a cell itself holds
 * little more than a raw value, a type code and a style number. The shared strings and the date
 * flags of the styles are therefore loaded before the sheet, and SheetReader looks them up by
 * index. Each part is read in one forward pass, with finish() after the loop to turn an XML error
 * into an ImportError.
 */
#include "import/XlsxSheet.h"

#include "import/ImportError.h"
#include "import/XlsxPackage.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace import {

namespace {

// The widest sheet a spreadsheet program writes (column XFD).
constexpr int MaxColumns = 16384;

struct SheetEntry
{
    QString name;
    QString part; // "xl/worksheets/sheet1.xml"
};

ImportError broken(const QString& fileName, const QString& part, const QXmlStreamReader& xml)
{
    return ImportError::inFile(fileName, QStringLiteral("keine lesbare .xlsx-Arbeitsmappe (%1, Zeile %2: %3)")
                                             .arg(part)
                                             .arg(xml.lineNumber())
                                             .arg(xml.errorString()));
}

// atEnd() is true after an XML error as well, so the reading loops stop silently at broken or
// cut-off XML. Without this call after the loop, what was read so far would pass for the whole
// part.
void finish(const QXmlStreamReader& xml, const QString& fileName, const QString& part)
{
    if (xml.hasError())
        throw broken(fileName, part, xml);
}

// Targets in the relations are relative to xl/, or absolute from the package's root.
QString partOfTarget(const QString& target)
{
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml"; "/xl/worksheets/sheet1.xml" just
    // loses its slash, as the entries of the zip are named without a leading one.
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

QHash<QString, QString> workbookRelations(const XlsxPackage& package)
{
    const QString part = QStringLiteral("xl/_rels/workbook.xml.rels");
    QHash<QString, QString> targets;
    QXmlStreamReader xml(package.part(part));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           partOfTarget(xml.attributes().value(QLatin1String("Target")).toString()));
    finish(xml, package.fileName(), part);
    return targets;
}

struct Workbook
{
    std::vector<SheetEntry> sheets;
    bool from1904 = false;
};

Workbook readWorkbook(const XlsxPackage& package)
{
    const QString part = QStringLiteral("xl/workbook.xml");
    const QHash<QString, QString> targets = workbookRelations(package);
    Workbook book;
    QXmlStreamReader xml(package.part(part));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"workbookPr") {
            const auto value = xml.attributes().value(QLatin1String("date1904"));
            book.from1904 = value == u"1" || value == u"true";
        } else if (xml.name() == u"sheet") {
            // The relation's id is in the officeDocument relationships namespace, whatever its prefix.
            QString id;
            // name() is the local name without its prefix: "r:id" matches, while "sheetId" is a
            // different name and does not.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            // An id without a relation gives an empty part here, not an error. readXlsxSheet
            // checks it for the chosen sheet alone, so one broken entry does not keep the other
            // sheets from being read.
            book.sheets.push_back({xml.attributes().value(QLatin1String("name")).toString(), targets.value(id)});
        }
    }
    finish(xml, package.fileName(), part);
    if (book.sheets.empty())
        throw ImportError::inFile(package.fileName(), QStringLiteral("die Arbeitsmappe hat kein Blatt"));
    return book;
}

// The text of the current element's <t> descendants, phonetic runs (<rPh>) left out; the reader ends on its end.
QString runText(QXmlStreamReader& xml)
{
    QString text;
    int phonetic = 0;
    // Kept now, since name() changes with the tokens read below: it is "si" for a shared string
    // and "is" for an inline one.
    const QString element = xml.name().toString();
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == element)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const XlsxPackage& package)
{
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    if (!package.has(part))
        return strings;
    QXmlStreamReader xml(package.part(part));
    // Cells refer to these strings by position, so an <si> without text still adds an empty
    // string; skipping it would shift all that follow.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << runText(xml);
    finish(xml, package.fileName(), part);
    return strings;
}

// Whether a number format shows a date or time: a built-in one of those, or a code with day, month, year, hour or
// second letters outside its quoted texts, escapes and [colour] brackets.
bool isDateFormatId(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool isDateFormatCode(QString code)
{
    // "[Red]0.00" is left as "0.00" and is a number, though "Red" holds a d; "dd\.mm\.yyyy" is
    // left as "ddmmyyyy" and is a date. "_" and "*" are removed with the character after them,
    // which is padding or fill.
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\]|_.|\*.)"));
    code.remove(literals);
    static const QRegularExpression dateLetters(QStringLiteral("[dmyhsDMYHS]"));
    return code.contains(dateLetters);
}

// For each cell style (the cell's "s"), whether it shows a date.
std::vector<bool> dateStyles(const XlsxPackage& package)
{
    const QString part = QStringLiteral("xl/styles.xml");
    std::vector<bool> dates;
    if (!package.has(part))
        return dates;
    // Filled from the <numFmt> elements, which stand before <cellXfs> in a stylesheet, so one pass
    // is enough to judge a style by its custom format.
    QSet<int> customDates;
    // <xf> occurs under <cellStyleXfs> too; taking those in would shift the positions that a
    // cell's "s" refers to.
    bool inCellFormats = false;
    QXmlStreamReader xml(package.part(part));
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellFormats = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"numFmt" && isDateFormatCode(xml.attributes().value(QLatin1String("formatCode")).toString()))
            customDates.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt());
        else if (xml.name() == u"cellXfs")
            inCellFormats = true;
        else if (inCellFormats && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            dates.push_back(isDateFormatId(id) || customDates.contains(id));
        }
    }
    finish(xml, package.fileName(), part);
    return dates;
}

// "BC12" -> column 55 (counted from 0); -1 without letters.
int columnOfReference(QStringView reference)
{
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        const char16_t c = reference[i].toUpper().unicode();
        if (c < u'A' || c > u'Z')
            return -1;
        column = column * 26 + (c - u'A' + 1);
        if (column > MaxColumns)
            return -1;
    }
    return i == 0 ? -1 : column - 1;
}

// Reads the rows of a worksheet with the workbook's strings, date styles and epoch at hand. One
// XML reader is passed down from read() to readRow() to readCell(); the latter two return with it
// on the end tag of their element, from where the caller's loop goes on.
class SheetReader
{
public:
    // A date is stored as a count of days from the epoch. 1899-12-30 goes with the 1900 system,
    // which counts a 29 February 1900 that never was: serial 61 is 1900-03-01, 61 days after that
    // epoch.
    SheetReader(const XlsxPackage& package, const Workbook& book)
        : FFileName(package.fileName()), FStrings(sharedStrings(package)), FDates(dateStyles(package)),
          FEpoch(book.from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30))
    {}

    Sheet read(const QByteArray& bytes, const QString& part)
    {
        Sheet sheet{FFileName, {}};
        QXmlStreamReader xml(bytes);
        int rowNumber = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"row")
                continue;
            const int given = xml.attributes().value(QLatin1String("r")).toInt();
            // Row numbers rise strictly, whatever the file says: rows marked 3, unmarked and 2
            // become 3, 4 and 5. A row without values moves the count on but is not stored, so an
            // index into rows is not a line number.
            rowNumber = given > rowNumber ? given : rowNumber + 1;
            SheetRow row{rowNumber, readRow(xml)};
            if (!row.cells.empty())
                sheet.rows.push_back(std::move(row));
        }
        finish(xml, FFileName, part);
        return sheet;
    }

private:
    // The vector grows just for a value, so it ends at the last filled column and gaps stay null:
    // with A and D filled it has four cells, the middle two null.
    std::vector<QVariant> readRow(QXmlStreamReader& xml)
    {
        std::vector<QVariant> cells;
        int next = 0;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            const int given = columnOfReference(xml.attributes().value(QLatin1String("r")));
            const int column = given >= 0 ? given : next;
            // Read before the test below, as this moves the XML reader past the cell's children.
            // next advances for an empty cell too, so a following cell without a reference still
            // gets its right column.
            QVariant value = readCell(xml);
            next = column + 1;
            // A reference yields at most 16383; counting on from the last column is what can reach
            // MaxColumns.
            if (value.isNull() || column >= MaxColumns)
                continue;
            if (cells.size() <= std::size_t(column))
                cells.resize(std::size_t(column) + 1);
            cells[std::size_t(column)] = std::move(value);
        }
        return cells;
    }

    // Type and style are taken first, because the loop moves the reader off the <c> element and
    // its attributes. Of the children <v> and <is> count; a formula's <f> is skipped, so its
    // stored result is what gets read.
    QVariant readCell(QXmlStreamReader& xml)
    {
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        const int style = xml.attributes().value(QLatin1String("s")).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == u"is") {
                inlineText = runText(xml);
                hasInline = true;
            } else
                xml.skipCurrentElement();
        }
        if (type == u"inlineStr")
            return hasInline && !inlineText.isEmpty() ? QVariant(inlineText) : QVariant();
        if (value.isEmpty())
            return {};
        if (type == u"s") {
            bool ok = false;
            // The value is a position in FStrings. One outside the list, or an empty string there,
            // makes the cell null, so it does not keep an otherwise empty row.
            const int index = value.toInt(&ok);
            return ok && index >= 0 && index < FStrings.size() && !FStrings[index].isEmpty() ? QVariant(FStrings[index])
                                                                                             : QVariant();
        }
        if (type == u"b")
            return QVariant(value.trimmed() == u"1" || value.trimmed() == u"true");
        // "e" marks an error such as "#N/A", which is kept as text rather than dropped.
        if (type == u"str" || type == u"e")
            return QVariant(value);
        if (type == u"d") {
            const QDateTime when = QDateTime::fromString(value, Qt::ISODate);
            return when.isValid() ? QVariant(when) : QVariant(value);
        }
        // What is left is a number, marked "n" or not marked at all. An unknown type lands here
        // too, and a value that does not parse stays text.
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return QVariant(value);
        // A style number beyond the table counts as no date, and a serial that dateOf refuses
        // stays a plain number, so the value is not lost.
        if (style >= 0 && std::size_t(style) < FDates.size() && FDates[std::size_t(style)])
            if (const QDateTime when = dateOf(number); when.isValid())
                return QVariant(when);
        return QVariant(number);
    }

    // A day count from the workbook's epoch with the time as its fraction, to the second.
    QDateTime dateOf(double serial) const
    {
        // Written as a negation so that NaN is refused too, since comparisons with it are false.
        if (!(serial >= 0 && serial < 2958466)) // up to 9999-12-31
            return {};
        // A time of day is seldom an exact binary fraction, so half a second is added before the
        // cut to whole seconds: 0.33333 * 86400 = 28799.712 becomes 28800, not 28799.
        const qint64 seconds = qint64(serial * 86400.0 + 0.5);
        return QDateTime(FEpoch, QTime(0, 0)).addSecs(seconds);
    }

    QString FFileName;
    QStringList FStrings;
    std::vector<bool> FDates;
    QDate FEpoch;
};

} // namespace

QStringList xlsxSheetNames(const QByteArray& bytes, const QString& fileName)
{
    const XlsxPackage package(bytes, fileName);
    QStringList names;
    for (const SheetEntry& sheet : readWorkbook(package).sheets)
        names << sheet.name;
    return names;
}

Sheet readXlsxSheet(const QByteArray& bytes, const QString& fileName, const QString& sheetName)
{
    const XlsxPackage package(bytes, fileName);
    const Workbook book = readWorkbook(package);
    // Points into book.sheets, so book must outlive it and stay unchanged. An empty sheetName
    // leaves it at the first sheet.
    const SheetEntry* chosen = &book.sheets.front();
    if (!sheetName.isEmpty()) {
        chosen = nullptr;
        for (const SheetEntry& sheet : book.sheets)
            if (sheet.name == sheetName)
                chosen = &sheet;
        if (!chosen)
            throw ImportError::inFile(fileName, QStringLiteral("kein Blatt „%1“; die Arbeitsmappe hat %2")
                                                    .arg(sheetName, xlsxSheetNames(bytes, fileName).join(u", ")));
    }
    // Tested here so that the message can name the sheet; package.part() would name just the path
    // inside the archive.
    if (chosen->part.isEmpty() || !package.has(chosen->part))
        throw ImportError::inFile(fileName,
                                  QStringLiteral("das Blatt „%1“ fehlt in der Arbeitsmappe").arg(chosen->name));
    return SheetReader(package, book).read(package.part(chosen->part), chosen->part);
}

} // namespace import
