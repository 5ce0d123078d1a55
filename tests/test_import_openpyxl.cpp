// A workbook as another program writes it: openpyxl itself, run at test time (python3-openpyxl, which
// scripts/deps.sh installs; without it the test fails). Its cells keep their types, its second sheet is chosen by
// name, and it imports with its numbers, dates and empty cells right.

#include "db/Rows.h"
#include "import/ColumnMapping.h"
#include "import/ImportLine.h"
#include "import/Importer.h"
#include "import/SpreadsheetFile.h"
#include "import/XlsxSheet.h"
#include "support/Databases.h"
#include "support/PythonWorkbook.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Has a Python script write a workbook, reads it back and imports it into an empty SQLite
// database. The test first checks sheet choice, row numbers and cell types on the parsed sheet,
// then maps its headers to columns, imports, and compares the tables with the cells. Reading comes
// before importing because the sheet and the column mapping are both input to the import.
QString openpyxlWorkbook(const QTemporaryDir& dir)
{
    return writePythonWorkbook(QStringLiteral("openpyxl_workbook.py"), dir.filePath(QStringLiteral("werkstatt.xlsx")));
}

QStringList texts(const import::SheetRow& row)
{
    // Cells are compared as the importer's text, so a number reads "120", a truth value "Nein" and
    // an empty cell "". The list is as long as the row's cells, so a short row gives a short list.
    QStringList cells;
    for (const QVariant& cell : row.cells)
        cells << import::cellText(cell);
    return cells;
}

TEST(ImportOpenpyxl, AWorkbookWrittenByOpenpyxlReadsWithItsTypesAndImports)
{
    QTemporaryDir dir;
    const QString file = openpyxlWorkbook(dir);
    ASSERT_TRUE(QFile::exists(file));
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(import::xlsxSheetNames(bytes.readAll(), file), (QStringList{"Notizen", "Bestand"}));
    EXPECT_EQ(import::readSpreadsheet(file).rows.front().cells.front().toString(), "Inventur Frühjahr")
        << "without a name the first sheet";

    const import::Sheet sheet = import::readSpreadsheet(file, QStringLiteral("Bestand"));
    ASSERT_EQ(sheet.rows.size(), 5u) << "the empty row is left out";
    EXPECT_EQ(sheet.rows[4].line, 6) << "rows keep the sheet's numbers";
    const auto& ne555 = sheet.rows[1].cells;
    // A whole number arrives as a double too, so code that looks at the type must not expect an
    // integer for 25.
    EXPECT_EQ(ne555.at(2).typeId(), QMetaType::Double);
    EXPECT_EQ(ne555.at(2).toDouble(), 25);
    EXPECT_EQ(ne555.at(4).toDateTime(), QDateTime(QDate(2026, 5, 17), QTime(0, 0)));
    EXPECT_EQ(ne555.at(5).typeId(), QMetaType::Bool);
    EXPECT_TRUE(ne555.at(5).toBool());
    EXPECT_DOUBLE_EQ(ne555.at(6).toDouble(), 0.35);
    EXPECT_EQ(texts(sheet.rows[2]), (QStringList{"Elko 10µF 25V", "Kondensatoren/Elko", "120", "Schublade 2",
                                                 "17.05.2026 08:30:00", "Nein", "0.08", "", "", "24.12.2025"}));
    // This row ends after four cells; cells missing at its end are not filled up, and code that
    // reads a later column has to allow for that.
    EXPECT_EQ(texts(sheet.rows[4]), (QStringList{"LED rot 3mm", "", "1500", "Schublade 3"}));

    TestDatabase database(Engine::Sqlite);
    db::Connection& DB = database.connection();
    const auto columns = import::mapColumns(import::sheetHeaders(sheet));
    // Written straight away, without the result of an earlier dry run to compare with.
    const import::ImportResult result = import::importSheet(DB, sheet, columns, true);
    ASSERT_TRUE(result.written) << result.text().toStdString();
    EXPECT_EQ(result.ignoredColumns, QStringList{"Preis"});
    // BC547B keeps a stock row with a NULL quantity: unknown is not turned into 0. The ORDER BY
    // matters, as the rows are compared in sequence.
    EXPECT_EQ(db::queryRows(DB, "SELECT b.Bezeichnung, k.Bezeichnung, l.Menge FROM bauteillager l "
                                "JOIN bauteil b ON b.ID = l.Bauteil_ID JOIN kiste k ON k.ID = l.Kiste_ID "
                                "ORDER BY b.Bezeichnung"),
              (std::vector<db::Row>{{QStringLiteral("BC547B"), QStringLiteral("Schublade 1"), QVariant()},
                                    {QStringLiteral("Elko 10µF 25V"), QStringLiteral("Schublade 2"), 120},
                                    {QStringLiteral("LED rot 3mm"), QStringLiteral("Schublade 3"), 1500},
                                    {QStringLiteral("NE555"), QStringLiteral("Schublade 1"), 25}}));
    EXPECT_EQ(db::queryValue(DB, "SELECT Beschreibung FROM bauteil WHERE Bezeichnung = 'Elko 10µF 25V'").toString(),
              "24.12.2025");
    // Only two of the four components have a manufacturer row. The Elko with its empty cells and
    // the LED with its short row get none, rather than a row with empty texts.
    EXPECT_EQ(db::queryRows(DB, "SELECT b.Bezeichnung, h.Hersteller, h.MPN FROM bauteil_hersteller h "
                                "JOIN bauteil b ON b.ID = h.Bauteil_ID ORDER BY b.Bezeichnung"),
              (std::vector<db::Row>{{QStringLiteral("BC547B"), QStringLiteral("onsemi"), QStringLiteral("BC547BTA")},
                                    {QStringLiteral("NE555"), QStringLiteral("TI"), QStringLiteral("NE555P")}}));
    EXPECT_TRUE(result.createdOf(import::Created::Typ).contains(QStringLiteral("ICs/Timer")));
    // The second pass, a dry run, has to recognise everything the first one made, including the
    // stock row without a quantity.
    EXPECT_TRUE(import::importSheet(DB, sheet, columns, false).changesNothing());
}

} // namespace
