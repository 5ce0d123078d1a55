// Reading a table for the import: CSV in the forms a spreadsheet saves it, .xlsx with its cell types (written here
// with libxlsxwriter, a different program than the reader), the files the import refuses, and the columns found by
// their headers.

#include "core/Windows1252.h"
#include "import/ColumnMapping.h"
#include "import/ImportError.h"
#include "import/ImportLine.h"
#include "import/Importer.h"
#include "import/NameKey.h"
#include "import/SpreadsheetFile.h"
#include "import/XlsxSheet.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace import;

namespace {

class ImportReading : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return FDir.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    static QString errorOf(const QString& fileName)
    {
        try {
            readSpreadsheet(fileName);
        } catch (const ImportError& error) {
            return error.message();
        }
        return {};
    }

private:
    QTemporaryDir FDir;
};

QStringList texts(const SheetRow& row)
{
    QStringList cells;
    for (const QVariant& cell : row.cells)
        cells << cell.toString();
    return cells;
}

TEST_F(ImportReading, CsvInEveryFormASpreadsheetSavesIt)
{
    const QString rows =
        QStringLiteral("Bauteil%1Menge%1Beschreibung\r\nWiderstand 1kΩ%1\"1.000\"%1\"Größe; \"\"klein\"\"\"\r\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const QString semicolon = rows.arg(QChar(u';'));
    const Case cases[] = {
        {"utf8.csv", semicolon.toUtf8()},
        {"bom.csv", "\xEF\xBB\xBF" + semicolon.toUtf8()},
        {"comma.csv", rows.arg(QChar(u',')).toUtf8()},
        {"tab.tsv", rows.arg(QChar(u'\t')).toUtf8()},
        // Windows-1252 has no Ω: a German spreadsheet writes such a list with an "Ohm".
        {"cp1252.csv", *core::Windows1252::encode(QString(semicolon).replace(u'Ω', QStringLiteral("Ohm")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sheet sheet = readSpreadsheet(write(QString::fromUtf8(c.name), c.bytes));
        ASSERT_EQ(sheet.rows.size(), 2u);
        EXPECT_EQ(texts(sheet.rows[0]), (QStringList{"Bauteil", "Menge", "Beschreibung"}));
        QStringList expected{QStringLiteral("Widerstand 1kΩ"), "1.000", QStringLiteral("Größe; \"klein\"")};
        if (QByteArray(c.name) == "cp1252.csv")
            expected[0] = QStringLiteral("Widerstand 1kOhm");
        EXPECT_EQ(texts(sheet.rows[1]), expected);
        EXPECT_EQ(sheet.rows[1].line, 2);
    }
}

TEST_F(ImportReading, RefusesFilesItCannotReadWithAMessageThatSaysWhatToDo)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"alt.xls", "\xD0\xCF\x11\xE0", "als .xlsx oder CSV speichern"},
        {"calc.ods", "PK\x03\x04", "als .xlsx oder CSV speichern"},
        {"leer.csv", "  \r\n", "die Datei ist leer"},
        {"kaputt.xlsx", "PK\x03\x04 nicht wirklich", "keine lesbare .xlsx-Arbeitsmappe"},
        {"offen.csv", "Bauteil;Menge\r\n\"R 1k;3\r\n", "Zeile 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = errorOf(write(QString::fromUtf8(c.name), c.bytes));
        EXPECT_TRUE(message.startsWith(QStringLiteral("Datei %1").arg(QString::fromUtf8(c.name))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
    EXPECT_TRUE(errorOf(path("fehlt.csv")).contains(QStringLiteral("gibt es nicht")));
}

// A workbook with two sheets; the second holds a cell of every type, with gaps, in rows 1, 2 and 4.
QString writeWorkbook(const QString& fileName)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(fileName).constData());
    lxw_worksheet* first = workbook_add_worksheet(book, "Übersicht");
    worksheet_write_string(first, 0, 0, "nur ein Titel", nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Bestand");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm");
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00 [$€-407]");
    const char* headers[] = {"Bauteil", "Menge", "Geliefert", "Geprüft", "Preis", "Zeit"};
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], nullptr);
    worksheet_write_string(sheet, 1, 0, "0805", nullptr); // a text that looks like a number stays text
    worksheet_write_number(sheet, 1, 1, 250, nullptr);
    lxw_datetime delivered{2026, 11, 3, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 2, &delivered, date);
    worksheet_write_boolean(sheet, 1, 3, 1, nullptr);
    worksheet_write_number(sheet, 1, 4, 0.125, money);
    lxw_datetime when{2027, 1, 4, 13, 45, 30};
    worksheet_write_datetime(sheet, 1, 5, &when, stamp);
    worksheet_write_string(sheet, 3, 0, "NE555", nullptr); // row 3 stays empty; row 4 has a gap before E
    worksheet_write_boolean(sheet, 3, 3, 0, nullptr);
    worksheet_write_formula_num(sheet, 3, 4, "=1/4", nullptr, 0.25);
    worksheet_write_formula_str(sheet, 3, 5, "=\"a\"&\"b\"", nullptr, "ab");
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return fileName;
}

TEST_F(ImportReading, XlsxKeepsEachCellsTypeOnTheChosenSheet)
{
    const QString file = writeWorkbook(path("bestand.xlsx"));
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(xlsxSheetNames(bytes.readAll(), file), (QStringList{QStringLiteral("Übersicht"), "Bestand"}));

    const Sheet firstSheet = readSpreadsheet(file);
    ASSERT_EQ(firstSheet.rows.size(), 1u);
    EXPECT_EQ(firstSheet.rows[0].cells.at(0).toString(), "nur ein Titel");

    const Sheet sheet = readSpreadsheet(file, QStringLiteral("Bestand"));
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.rows[1].line, 2);
    EXPECT_EQ(sheet.rows[2].line, 4);
    const auto& row = sheet.rows[1].cells;
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0].typeId(), QMetaType::QString);
    EXPECT_EQ(row[0].toString(), "0805");
    EXPECT_EQ(row[1].typeId(), QMetaType::Double);
    EXPECT_EQ(row[1].toDouble(), 250);
    EXPECT_EQ(row[2].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(row[2].toDateTime(), QDateTime(QDate(2026, 11, 3), QTime(0, 0)));
    EXPECT_EQ(row[3].typeId(), QMetaType::Bool);
    EXPECT_TRUE(row[3].toBool());
    EXPECT_EQ(row[4].typeId(), QMetaType::Double) << "a currency format is no date";
    EXPECT_EQ(row[4].toDouble(), 0.125);
    EXPECT_EQ(row[5].toDateTime(), QDateTime(QDate(2027, 1, 4), QTime(13, 45, 30)));
    const auto& gaps = sheet.rows[2].cells;
    ASSERT_EQ(gaps.size(), 6u);
    EXPECT_TRUE(gaps[1].isNull());
    EXPECT_TRUE(gaps[2].isNull());
    EXPECT_EQ(gaps[3].typeId(), QMetaType::Bool);
    EXPECT_FALSE(gaps[3].toBool());
    EXPECT_EQ(gaps[4].toDouble(), 0.25) << "a formula's result";
    EXPECT_EQ(gaps[5].toString(), "ab");

    EXPECT_THROW(readSpreadsheet(file, QStringLiteral("Fehlt")), ImportError);
}

// Written by hand as other programs write their workbooks: a namespace prefix, a 1904 workbook, rich-text shared
// strings with a phonetic run, a custom date format with a quoted text, rows and cells without their reference,
// an ISO date cell and an error cell.
TEST(ImportXlsx, AWorkbookOfAnotherProgramReadsWithItsDatesAndNumbers)
{
    const Sheet sheet = readSpreadsheet(QStringLiteral(TV_IMPORT_DATA "/other-program.xlsx"));
    ASSERT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(texts(sheet.rows[0]), (QStringList{"Artikel", "Anzahl", "Geliefert", "Bestellt"}));
    EXPECT_EQ(sheet.rows[1].line, 3);
    EXPECT_EQ(sheet.rows[2].line, 4);
    const auto& row = sheet.rows[1].cells;
    EXPECT_EQ(row.at(0).toString(), "Kondensator 100n ");
    EXPECT_EQ(row.at(1).typeId(), QMetaType::Double);
    EXPECT_EQ(row.at(1).toDouble(), 1500);
    EXPECT_EQ(row.at(2).toDateTime(), QDateTime(QDate(1904, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(row.at(3).toBool());
    const auto& next = sheet.rows[2].cells;
    EXPECT_EQ(next.at(0).toString(), QStringLiteral("Elko 10µ"));
    EXPECT_EQ(next.at(1).toDouble(), 25);
    EXPECT_EQ(next.at(2).toDateTime(), QDateTime(QDate(2026, 5, 17), QTime(8, 30)));
    EXPECT_EQ(next.at(3).toString(), "#N/A");
}

TEST(ImportColumns, HeadersFindTheirColumnsInEverySpelling)
{
    struct Case
    {
        QStringList headers;
        std::vector<Column> columns;
    };
    const Case cases[] = {
        {{"Bauteil", "Typ", "Gehäuse", "Kiste", "Lagerort", "Menge"},
         {Column::Bauteil, Column::Typ, Column::Gehaeuse, Column::Kiste, Column::Lagerort, Column::Menge}},
        {{"PART", "category", "Footprint", "Location", "Qty", "Supplier", "order  number", "Unit Price"},
         {Column::Bauteil, Column::Typ, Column::Gehaeuse, Column::Kiste, Column::Menge, Column::Lieferant,
          Column::Bestellnummer, Column::Preis}},
        // Alone, "Lagerort" is where the part lies: the box.
        {{"Artikel", "Lagerort", "Anzahl", "Bestell-Nr."},
         {Column::Bauteil, Column::Kiste, Column::Menge, Column::Bestellnummer}},
        // A second column for the same field and an unknown header are not imported.
        {{"Name", "Bezeichnung", "Farbe", "Datenblatt"},
         {Column::Bauteil, Column::None, Column::None, Column::Handbuch}},
        // A workshop's own abbreviations; "Regal" beside a box is its place.
        {{"Bezeichnung", "Fach", "Regal", "Stück", "Min.", "Best.-Nr.", "Hersteller", "Herst.-Nr.", "Preis/Stk."},
         {Column::Bauteil, Column::Kiste, Column::Lagerort, Column::Menge, Column::Mindestbestand,
          Column::Bestellnummer, Column::Hersteller, Column::Mpn, Column::Preis}},
        {{"Part", "Manufacturer", "Manufacturer Part Number", "Standort"},
         {Column::Bauteil, Column::Hersteller, Column::Mpn, Column::Kiste}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers.join(u',').toStdString());
        EXPECT_EQ(mapColumns(c.headers), c.columns);
    }
}

TEST(ImportColumns, AChosenColumnWinsOverTheSpelling)
{
    const QStringList headers{"Bezeichnung", "Wert", "Bemerkung"};
    EXPECT_EQ(mapColumns(headers, {{"wert", Column::Menge}, {"Bemerkung", Column::None}}),
              (std::vector<Column>{Column::Bauteil, Column::Menge, Column::None}));
    EXPECT_EQ(columnNamed(QStringLiteral("gehäuse")), Column::Gehaeuse);
    EXPECT_EQ(columnNamed(QStringLiteral("nicht importieren")), Column::None);
    EXPECT_FALSE(columnNamed(QStringLiteral("Farbe")).has_value());
}

// A list with its title and an empty line above the header: the header is found below them, the title is not
// read as a row, and the rows keep the file's line numbers.
TEST_F(ImportReading, ATitleAboveTheHeaderIsNotReadAsARow)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::size_t header;
    };
    const Case cases[] = {
        {"titel.csv", "Lagerliste Werkstatt;;\r\n;;\r\nBezeichnung;Fach;Stück\r\nNE555;K1;5\r\n", 1},
        {"ohne.csv", "Bezeichnung;Fach;Stück\r\nNE555;K1;5\r\n", 0},
        // No header names a known column: the first row, as the user may still choose the columns.
        {"fremd.csv", "Titel\r\nFarbe;Form\r\nrot;rund\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sheet sheet = readSpreadsheet(write(QString::fromUtf8(c.name), c.bytes));
        EXPECT_EQ(sheet.header, c.header);
    }
    const Sheet titled = readSpreadsheet(path(QStringLiteral("titel.csv")));
    EXPECT_EQ(sheetHeaders(titled), (QStringList{"Bezeichnung", "Fach", "Stück"}));
    std::vector<ImportProblem> problems;
    const std::vector<ImportLine> lines = importLines(titled, mapColumns(sheetHeaders(titled)), problems);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].line, 4);
    EXPECT_EQ(lines[0].component, "NE555");
    EXPECT_TRUE(problems.empty());
}

} // namespace

// Names compare as the server's unique index compares them: case, accents and blanks at the end do not tell them
// apart, nor the compatibility forms of a sign ("µ" micro and "μ" mu, "Ω" ohm and omega, a letter beyond the first
// 65,536 characters); other letters and inner blanks do.
TEST(ImportNames, KeysCompareAsTheServersIndex)
{
    struct Case
    {
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
        {"WIDERSTAND 1K ", "widerstand 1k", true},
        {"Schublade Ä", "schublade a", true},
        {"Straße", "STRASSE", true},
        {QStringLiteral("Elko 10\u00B5F"), QStringLiteral("elko 10\u03BCf"), true},
        {QStringLiteral("R 2,2 k\u2126"), QStringLiteral("r 2,2 k\u03C9"), true},
        {QStringLiteral("Kiste\u00A0"), "kiste", true},
        {QStringLiteral("\U0001D400 Teil"), "a teil", true},
        {QStringLiteral("Café\U0001D400"), "cafea", true},
        {"R 1k", "R 1 k", false},
        {"BC547", "BC548", false},
        {" R 1k", "R 1k", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nameKey(c.a) == nameKey(c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
}
