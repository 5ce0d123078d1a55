// Saving a grid as a spreadsheet (.xlsx): read back from the file's own XML, every cell has the type a
// spreadsheet needs (texts as texts, numbers as numbers, dates as dates), on both engines.

#include "db/Dataset.h"
#include "reports/DataSetToXlsx.h"
#include "support/Databases.h"
#include "support/PackagesExport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace testsupport;

namespace {

// One entry of the file, which is a zip archive.
QByteArray zipEntry(const QString& zip, const QString& entry)
{
    // Runs the external unzip program, so it must be on the PATH; -p writes the bare entry to
    // standard output, with no file names mixed in. A failure is recorded without ending the test,
    // and the caller goes on with an empty array.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) {
        ADD_FAILURE() << "cannot read " << entry.toStdString() << " of " << zip.toStdString();
        return {};
    }
    return unzip.readAllStandardOutput();
}

// The defaults describe a cell missing from the sheet, because the lookups in the tests return a
// default Cell for an unknown reference.
struct Cell
{
    QString type;  // the cell's t attribute: "inlineStr" or "s" for a text, empty for a number or date
    QString value; // a number's <v>, a text's <t>
    int style = 0;
    bool formula = false;
};

// The cells of the first sheet by their reference ("A1").
QMap<QString, Cell> cellsOf(const QByteArray& sheetXml)
{
    QMap<QString, Cell> cells;
    QXmlStreamReader xml(sheetXml);
    // The reader is flat: a value, text or formula element belongs to the cell element opened
    // last, whose reference is kept here.
    QString current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("c")) {
            current = xml.attributes().value(QLatin1String("r")).toString();
            // Indexing creates the entry even when the cell element holds no value, so contains()
            // on the result tells whether the sheet has the element at all.
            cells[current].type = xml.attributes().value(QLatin1String("t")).toString();
            cells[current].style = xml.attributes().value(QLatin1String("s")).toInt();
        } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
            cells[current].value = xml.readElementText();
        } else if (xml.name() == QLatin1String("f")) {
            cells[current].formula = true;
        }
    }
    // atEnd() also turns true on a parse error, so without this check a damaged sheet would pass
    // as one with fewer cells.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return cells;
}

// The number format code of each cell style (the index a cell's s attribute names).
QStringList numberFormatsOf(const QByteArray& stylesXml)
{
    QMap<int, QString> codes{{2, QStringLiteral("0.00")}}; // built in: the file names it by its number alone
    QStringList styles;
    // xf elements also occur under cellStyleXfs, but a cell's s attribute counts only those in
    // cellXfs. Taking both would shift every index.
    bool inCellStyles = false;
    QXmlStreamReader xml(stylesXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            inCellStyles = false;
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("numFmt"))
            codes[attributes.value(QLatin1String("numFmtId")).toInt()] =
                attributes.value(QLatin1String("formatCode")).toString();
        else if (xml.name() == QLatin1String("cellXfs"))
            inCellStyles = true;
        else if (inCellStyles && xml.name() == QLatin1String("xf"))
            styles << codes.value(attributes.value(QLatin1String("numFmtId")).toInt());
    }
    // The list keeps file order, so position equals style index. An xf with an unknown format
    // number adds an empty string rather than being skipped, which keeps later positions right.
    return styles;
}

class DataSetToXlsxTest : public PackagesExportTest
{
protected:
    void declareFields(db::Dataset& dataset) override
    {
        // The backticks are needed because CASE is an SQL keyword. The order by ID fixes which
        // package lands in which sheet row.
        dataset.setSql(QStringLiteral("SELECT ID, Bezeichnung, Pins, Raster, SMD, AendDatum FROM `case` ORDER BY ID"));
        // Being invisible, ID gets no column, so Bezeichnung is column A and AendDatum column E.
        dataset.addField(QStringLiteral("ID"), db::FieldKind::Integer).visible = false;
        dataset.addField(QStringLiteral("Bezeichnung"), db::FieldKind::Text, 50);
        dataset.addField(QStringLiteral("Pins"), db::FieldKind::Integer);
        dataset.addField(QStringLiteral("Raster"), db::FieldKind::Float).displayFormat = QStringLiteral("0.00");
        db::Field& smd = dataset.addField(QStringLiteral("SMD"), db::FieldKind::Integer);
        // The display text replaces the stored integer: null gives an empty text, 0 gives Nein and
        // any other value Ja. The export is expected to write this text, not the number.
        smd.onGetText = [](db::Field& field, QString& text, bool) {
            text = field.isNull() ? QString() : field.asInteger() ? QStringLiteral("Ja") : QStringLiteral("Nein");
        };
        dataset.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime)
            .setDisplayLabel(QStringLiteral("Geändert"));
    }
    // An invalid QVariant() stands for a value left empty. SMD is not set here.
    void addPackage(const QString& name, const QVariant& pins, const QVariant& pitch, const QVariant& changed)
    {
        insertPackage({{QStringLiteral("Bezeichnung"), name},
                       {QStringLiteral("Pins"), pins},
                       {QStringLiteral("Raster"), pitch},
                       {QStringLiteral("AendDatum"), changed}});
    }
    QString fileName() const { return FDir.filePath(QStringLiteral("Gehäuse.xlsx")); }
};

} // namespace

TEST_P(DataSetToXlsxTest, TextsStayTextsNumbersAreNumbersAndDatesAreDates)
{
    // Each name would be damaged by guessing types from the text: 0805 would lose its leading
    // zero, =SUMME(A1) would become a formula, and -12V begins like a number.
    addPackage(QStringLiteral("0805"), 2, 1.27, QDateTime(QDate(2010, 8, 14), QTime(23, 59, 7)));
    addPackage(QStringLiteral("=SUMME(A1)"), -3, QVariant(), QVariant());
    addPackage(QStringLiteral("-12V"), QVariant(), 2.5, QVariant());
    packages().open();
    // Sets a known position before the export, so that the recNo() check at the end notices if the
    // export leaves the dataset on another record.
    packages().moveTo(1);

    reports::DataSetToXlsx(packages(), QStringLiteral("Gehäuse"), fileName());

    const QMap<QString, Cell> cells = cellsOf(zipEntry(fileName(), QStringLiteral("xl/worksheets/sheet1.xml")));
    const QStringList formats = numberFormatsOf(zipEntry(fileName(), QStringLiteral("xl/styles.xml")));
    const auto text = [&](const char* ref) {
        const Cell cell = cells.value(QLatin1String(ref));
        EXPECT_TRUE(cell.type == QLatin1String("inlineStr") || cell.type == QLatin1String("s")) << ref;
        EXPECT_FALSE(cell.formula) << ref;
        return cell.value;
    };
    // A missing cell passes the type check here, since its type is empty, and reads as 0. Only the
    // comparison with a nonzero number exposes it.
    const auto number = [&](const char* ref) {
        const Cell cell = cells.value(QLatin1String(ref));
        EXPECT_TRUE(cell.type.isEmpty() || cell.type == QLatin1String("n")) << ref << " is " << cell.type.toStdString();
        return cell.value.toDouble();
    };
    // Goes from the cell's style index to its format code; an index outside the list gives an
    // empty string.
    const auto formatOf = [&](const char* ref) { return formats.value(cells.value(QLatin1String(ref)).style); };

    EXPECT_EQ(text("A1"), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(text("E1"), QStringLiteral("Geändert"));
    EXPECT_EQ(text("A2"), QStringLiteral("0805"));
    EXPECT_EQ(number("B2"), 2);
    EXPECT_DOUBLE_EQ(number("C2"), 1.27);
    EXPECT_EQ(formatOf("C2"), QStringLiteral("0.00"));
    EXPECT_EQ(text("D2"), QStringLiteral("Ja"));
    // 14.08.2010 is day 40404, and 23:59:07 is 86347 of 86400 seconds, so the cell holds about
    // 40404.99939. One second is about 0.0000116 days, so the tolerance catches a lost second.
    EXPECT_NEAR(number("E2"), 40404 + (23 * 3600 + 59 * 60 + 7) / 86400.0, 1e-9); // days since 30.12.1899
    // Only the beginning is fixed, which leaves room for a time part after the date.
    EXPECT_TRUE(formatOf("E2").startsWith(QLatin1String("dd.mm.yyyy"))) << formatOf("E2").toStdString();
    EXPECT_EQ(text("A3"), QStringLiteral("=SUMME(A1)"));
    EXPECT_EQ(number("B3"), -3);
    EXPECT_FALSE(cells.contains(QStringLiteral("C3"))) << "an empty value is an empty cell";
    EXPECT_FALSE(cells.contains(QStringLiteral("E3")));
    EXPECT_EQ(text("A4"), QStringLiteral("-12V"));
    // Row 1 holds the headings and rows 2 to 4 the three packages, so nothing may follow.
    EXPECT_FALSE(cells.contains(QStringLiteral("A5")));
    EXPECT_TRUE(zipEntry(fileName(), QStringLiteral("xl/workbook.xml")).contains("name=\"Gehäuse\""));

    // The export must leave the dataset as it found it: same record, each disable matched by an
    // enable, and no wait cursor left behind.
    EXPECT_EQ(packages().recNo(), 1);
    EXPECT_EQ(packages().disableCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(DataSetToXlsxTest, AFailedWriteThrowsAndLeavesTheFolderAsItWas)
{
    addPackage(QStringLiteral("A"), 1, 1.0, QVariant());
    // A directory already holding the target name makes the write fail whatever the user's file
    // permissions are.
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Ordner.xlsx")));
    packages().open();
    EXPECT_THROW(
        reports::DataSetToXlsx(packages(), QStringLiteral("Gehäuse"), FDir.filePath(QStringLiteral("Ordner.xlsx"))),
        std::runtime_error);
    // The directory must be the sole entry left, so neither a partial nor a temporary file may
    // remain beside it.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Ordner.xlsx"});
    // The count must return to zero on the exception path too, or the dataset would stay disabled
    // after a failed export.
    EXPECT_EQ(packages().disableCount(), 0);
}

TV_ON_BOTH_ENGINES(DataSetToXlsxTest);
