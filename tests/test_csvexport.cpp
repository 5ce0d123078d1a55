// Saving a grid as CSV for a spreadsheet: the quoting of single fields, the file of a dataset (columns,
// headers and display texts as in the HTML print-out, byte-order mark, ";" and CR LF), failures that leave
// no file behind, and the grids' context menu with its save dialog.

#include "core/CsvField.h"
#include "db/Dataset.h"
#include "orders/OrderPage.h"
#include "reports/DataSetToCsv.h"
#include "reports/GridCsvSaving.h"
#include "support/Databases.h"
#include "support/OrderFixture.h"
#include "support/PackagesExport.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

using Table = std::vector<QStringList>;

// Reads CSV as a spreadsheet does: fields split at ";", lines at CR LF, a quoted field running over both
// with "" for a quote in it. Text after a closing quote, or a quote in an unquoted field, is malformed.
class CsvReader
{
public:
    explicit CsvReader(const QString& text) : FText(text) {}

    // Reads to the end of the text. Each call of line() takes at least one character, even from
    // malformed text, so the loop ends.
    Table table()
    {
        Table rows;
        while (FPos < FText.size())
            rows.push_back(line());
        return rows;
    }

private:
    // A line has at least one field, so an empty line gives one empty text, and "a;;b" gives three
    // fields with an empty one in the middle. The last line needs its CR LF too.
    QStringList line()
    {
        QStringList fields{field()};
        while (take(QLatin1Char(';')))
            fields << field();
        if (!take(QLatin1Char('\r')) || !take(QLatin1Char('\n')))
            ADD_FAILURE() << "no CR LF at " << FPos;
        return fields;
    }
    QString field()
    {
        // The first character decides how the field is read. An unquoted one runs up to the next
        // ";" or CR, which stays unread for line() to take.
        if (!take(QLatin1Char('"'))) {
            const qsizetype start = FPos;
            while (FPos < FText.size() && FText[FPos] != QLatin1Char(';') && FText[FPos] != QLatin1Char('\r')) {
                // Records the failure but reads on, so that the rest of the table can still be
                // compared.
                if (FText[FPos] == QLatin1Char('"') || FText[FPos] == QLatin1Char('\n'))
                    ADD_FAILURE() << "a quote or line break in an unquoted field at " << FPos;
                ++FPos;
            }
            return FText.mid(start, FPos - start);
        }
        QString value;
        // Inside quotes, ";" and line breaks are ordinary text. A quote followed by another stands
        // for one quote, and a quote followed by anything else ends the field: "a""b" in the file
        // reads as a"b.
        for (;;) {
            if (FPos >= FText.size()) {
                ADD_FAILURE() << "an unclosed quote";
                return value;
            }
            const QChar c = FText[FPos++];
            if (c != QLatin1Char('"'))
                value += c;
            else if (take(QLatin1Char('"')))
                value += c;
            else
                return value;
        }
    }
    // Moves on only when the next character is the one asked for. At the end of the text it
    // returns false, so callers need no check of their own.
    bool take(QChar c)
    {
        if (FPos >= FText.size() || FText[FPos] != c)
            return false;
        ++FPos;
        return true;
    }

    QString FText;
    qsizetype FPos = 0;
};

// An unreadable file gives a marker text instead of empty bytes, so a failed comparison shows that
// the file was missing and not merely empty.
QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The file's table after its byte-order mark; a missing mark fails.
Table readCsv(const QString& fileName)
{
    // The mark EF BB BF is three bytes long and is cut off before decoding; otherwise it would
    // become part of the first header.
    const QByteArray bytes = readBytes(fileName);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no UTF-8 byte-order mark";
    return CsvReader(QString::fromUtf8(bytes.mid(3))).table();
}

TEST(CsvField, QuotesWhatASpreadsheetWouldSplitOrTrimAndNothingElse)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Quotes are put around a field that contains ";", a quote, CR or LF, or that begins or ends
    // with white space. A comma does not need them, since the separator is ";". Quotes in the text
    // are doubled: a single quote character becomes four, the opening one, the doubled one and the
    // closing one.
    const Case cases[] = {
        {"", ""},
        {"TO-92", "TO-92"},
        {"1,5 mm", "1,5 mm"},
        {"Größe 5 ✓", "Größe 5 ✓"},
        {"a;b", "\"a;b\""},
        {"Zoll \"Maß\"", "\"Zoll \"\"Maß\"\"\""},
        {"\"", "\"\"\"\""},
        {"Zeile 1\r\nZeile 2", "\"Zeile 1\r\nZeile 2\""},
        {"Zeile 1\nZeile 2", "\"Zeile 1\nZeile 2\""},
        {"Ende\r", "\"Ende\r\""},
        {"  eingerückt", "\"  eingerückt\""},
        {"\tTab", "\"\tTab\""},
        {"hinten ", "\"hinten \""},
        {"mitten drin", "mitten drin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::CsvField(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(FormulaSafe, TextsASpreadsheetWouldReadAsAFormulaGetAnApostrophe)
{
    // Only the first character counts: =, +, -, @, tab or CR gets the apostrophe. "a=b" and "5-"
    // stay as they are, and so does " =x", which begins with a space. A text that already starts
    // with an apostrophe does not get a second one.
    const std::pair<const char*, const char*> cases[] = {
        {"=SUMME(A1)", "'=SUMME(A1)"},
        {"+5V", "'+5V"},
        {"-12V", "'-12V"},
        {"@Lager", "'@Lager"},
        {"\tTab", "'\tTab"},
        {"\rCR", "'\rCR"},
        {"a=b", "a=b"},
        {"5-", "5-"},
        {"'-12V", "'-12V"},
        {"", ""},
        {" =x", " =x"},
        {"TO-92", "TO-92"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(core::FormulaSafe(QString::fromUtf8(text)), QString::fromUtf8(expected)) << text;
}

class DataSetToCsvTest : public PackagesExportTest
{
protected:
    // Six fields are selected, but ID and SMD are hidden, so the exported file must have four
    // columns.
    void declareFields(db::Dataset& dataset) override
    {
        // CASE is an SQL keyword, so the table name needs backticks, which both engines accept.
        // The order by ID fixes the order of the rows that the tests compare.
        dataset.setSql(QStringLiteral("SELECT ID, Bezeichnung, Text, Pins, Raster, SMD FROM `case`\nORDER BY ID"));
        dataset.addField(QStringLiteral("ID"), db::FieldKind::Integer).visible = false;
        // The label contains the separator, so the header line needs quoting as well.
        dataset.addField(QStringLiteral("Bezeichnung"), db::FieldKind::Text, 50)
            .setDisplayLabel(QStringLiteral("Name; Form"));
        dataset.addField(QStringLiteral("Text"), db::FieldKind::Memo);
        db::Field& pins = dataset.addField(QStringLiteral("Pins"), db::FieldKind::Integer);
        pins.setDisplayLabel(QStringLiteral("Pins/Größe"));
        // Replaces the shown text: 3 becomes "3 Pins", and null becomes an empty text instead of a
        // lone " Pins". The export has to use this text and not the stored number.
        pins.onGetText = [](db::Field& field, QString& text, bool) {
            text = field.isNull() ? QString() : field.asString() + QStringLiteral(" Pins");
        };
        dataset.addField(QStringLiteral("Raster"), db::FieldKind::Float).displayFormat = QStringLiteral("0.00");
        dataset.addField(QStringLiteral("SMD"), db::FieldKind::Integer).visible = false;
    }
    // An invalid QVariant() stands for NULL in the text, pins and pitch columns.
    void addPackage(const QString& name, const QVariant& text, const QVariant& pins, const QVariant& pitch)
    {
        insertPackage({{QStringLiteral("Bezeichnung"), name},
                       {QStringLiteral("Text"), text},
                       {QStringLiteral("Pins"), pins},
                       {QStringLiteral("Raster"), pitch}});
    }
    QString fileName() const { return FDir.filePath(QStringLiteral("Gehäuse.csv")); }
    // Lists files only, so a folder created by a test does not appear in the result.
    QStringList filesInFolder() const { return QDir(FDir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }
};

TEST_P(DataSetToCsvTest, WritesTheVisibleColumnsWithTheirTextsAsExactBytes)
{
    addPackage(QStringLiteral("TO-92"), QStringLiteral("Kunststoff\r\nrund"), 3, 0.0);
    addPackage(QStringLiteral("SOT \"23\""), QVariant(), 22, 1.5);
    addPackage(QStringLiteral(" DIL;8"), QStringLiteral("Keramik, Büro"), QVariant(), QVariant());
    packages().open();
    // Record numbers count from 0, so this is the second of the three rows. The export has to pass
    // through all of them and come back here.
    packages().moveTo(1);

    reports::DataSetToCsv(packages(), fileName());

    // The pitch 0.0 appears as "0,00" and 1.5 as "1,50", in the field's format with a decimal
    // comma. "Keramik, Büro" stays unquoted, and the two nulls in the last row leave empty fields,
    // so that line ends in ";;" before its CR LF.
    EXPECT_EQ(readBytes(fileName()), QByteArray("\xEF\xBB\xBF"
                                                "\"Name; Form\";Text;Pins/Größe;Raster\r\n"
                                                "TO-92;\"Kunststoff\r\nrund\";3 Pins;0,00\r\n"
                                                "\"SOT \"\"23\"\"\";;22 Pins;1,50\r\n"
                                                "\" DIL;8\";Keramik, Büro;;\r\n"));
    EXPECT_EQ(packages().recNo(), 1);
    // Updates of the attached views are switched on again, and the next check shows that no wait
    // cursor is left behind.
    EXPECT_EQ(packages().disableCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(DataSetToCsvTest, ASpreadsheetReadsBackEveryTextAsTheGridShowsIt)
{
    // Texts that could break a line of the file: separators, quotes, line breaks, outer spaces,
    // characters beyond Latin-1 and a formula. Reading the file back has to give each of them
    // again.
    const QString names[] = {
        QStringLiteral("a;b;c"),        QStringLiteral("\"\""),       QStringLiteral("Zeile\nZeile"),
        QStringLiteral("  zwei vorne"), QStringLiteral("hinten  "),   QStringLiteral("Ölwanne ÄÖÜß"),
        QStringLiteral("Emoji 🔧 ✓"),    QStringLiteral("=SUMME(A1)"), QStringLiteral("\";\"\r\n;"),
    };
    for (const QString& name : names)
        addPackage(name, QStringLiteral("x"), 1, 2.25);
    packages().open();

    reports::DataSetToCsv(packages(), fileName());

    Table expected{
        {QStringLiteral("Name; Form"), QStringLiteral("Text"), QStringLiteral("Pins/Größe"), QStringLiteral("Raster")}};
    // The expected rows come from the dataset itself, through the display texts.
    for (packages().first(); !packages().eof(); packages().next()) {
        QStringList row;
        for (const char* field : {"Bezeichnung", "Text", "Pins", "Raster"})
            row << packages().fieldByName(QString::fromUtf8(field)).displayText();
        expected.push_back(row);
    }
    // Nine names and the header make ten rows. Asserted because the next lines use rows 1 and 8 by
    // index.
    ASSERT_EQ(expected.size(), std::size(names) + 1);
    EXPECT_EQ(expected[1][0], names[0]);       // the texts are the stored names, not something already escaped
    // Row 0 is the header, so row 8 is the eighth name, "=SUMME(A1)". It is the only one that
    // begins like a formula and so the only one that differs from the display text.
    expected[8][0].prepend(QLatin1Char('\'')); // a formula stays text
    EXPECT_EQ(readCsv(fileName()), expected);
}

TEST_P(DataSetToCsvTest, FormulasStayTextAndNumbersStayNumbers)
{
    addPackage(QStringLiteral("-12V"), QStringLiteral("=HYPERLINK(\"http://x\")"), -3, -1.5);
    addPackage(QStringLiteral("@Regal"), QStringLiteral("+5V"), 8, 0.5);
    packages().open();

    reports::DataSetToCsv(packages(), fileName());

    // The minus sign is treated in two ways. The pitch is still a number when shown, so "-1,50"
    // gets no apostrophe and a spreadsheet can calculate with it. The pins are shown as "-3 Pins",
    // which is text and gets one, although the field holds an integer. "8 Pins" has no sign in
    // front and stays unchanged.
    EXPECT_EQ(readCsv(fileName()), (Table{{QStringLiteral("Name; Form"), QStringLiteral("Text"),
                                           QStringLiteral("Pins/Größe"), QStringLiteral("Raster")},
                                          {QStringLiteral("'-12V"), QStringLiteral("'=HYPERLINK(\"http://x\")"),
                                           QStringLiteral("'-3 Pins"), QStringLiteral("-1,50")},
                                          {QStringLiteral("'@Regal"), QStringLiteral("'+5V"), QStringLiteral("8 Pins"),
                                           QStringLiteral("0,50")}}));
}

TEST_P(DataSetToCsvTest, AnEmptyListGivesTheHeaderAndAClosedOneNothing)
{
    // The dataset has not been opened yet, so the call must return without creating a file.
    reports::DataSetToCsv(packages(), fileName());
    EXPECT_FALSE(QFile::exists(fileName()));

    // Open but without rows: the header line is still written, so an empty list can be told from a
    // failed export.
    packages().open();
    reports::DataSetToCsv(packages(), fileName());
    EXPECT_EQ(readCsv(fileName()), (Table{{QStringLiteral("Name; Form"), QStringLiteral("Text"),
                                           QStringLiteral("Pins/Größe"), QStringLiteral("Raster")}}));
}

TEST_P(DataSetToCsvTest, AFailedWriteThrowsLeavesNoFileAndKeepsTheRecord)
{
    addPackage(QStringLiteral("A"), QVariant(), 1, 1.0);
    addPackage(QStringLiteral("B"), QVariant(), 2, 2.0);
    // An ordinary file that serves as a folder in the first path. Creating something below it
    // fails whatever the user's rights are.
    QFile aFile(FDir.filePath(QStringLiteral("Datei")));
    ASSERT_TRUE(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Ordner.csv")));
    const QString unwritable[] = {
        aFile.fileName() + QStringLiteral("/Gehäuse.csv"),  // its folder is a file
        FDir.filePath(QStringLiteral("fehlt/Gehäuse.csv")), // its folder does not exist
        FDir.filePath(QStringLiteral("Ordner.csv")),        // a folder is in the way
    };
    packages().open();
    for (const QString& target : unwritable) {
        // Set anew for each target, so that every failure is checked for going back to the second
        // record and not to wherever the previous one ended.
        packages().moveTo(1);
        EXPECT_THROW(reports::DataSetToCsv(packages(), target), std::runtime_error) << target.toStdString();
        EXPECT_EQ(packages().recNo(), 1);
        EXPECT_EQ(packages().disableCount(), 0);
        // Only the file made above may remain. The folder Ordner.csv also exists but is not
        // listed, since filesInFolder() leaves folders out.
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("Datei")}) << target.toStdString();
    }
}

TV_ON_BOTH_ENGINES(DataSetToCsvTest);

// The context menu of the window's grids.
class GridCsvMenuTest : public OrderFixture
{
protected:
    // Finds the command by its visible text, which ends in the single character "…" and not in
    // three dots.
    QAction* csvAction(ui::DBGrid& grid)
    {
        for (QAction* action : grid.actions())
            if (action->text() == QStringLiteral("Als CSV speichern …"))
                return action;
        ADD_FAILURE() << "no CSV command on " << grid.objectName().toStdString();
        return nullptr;
    }
    ui::DBGrid& grid(const char* name)
    {
        auto* found = frm().findChild<ui::DBGrid*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // What the grid shows: its headers, then every row's cells.
    static Table shown(const ui::DBGrid& grid)
    {
        const ui::DatasetModel& model = grid.datasetModel();
        // Starts with one empty row, which takes the headers; the data rows are appended after it.
        // The result has the same shape as what readCsv() returns, so the two can be compared
        // directly.
        Table rows(1);
        for (int column = 0; column < model.columnCount(); ++column)
            rows[0] << model.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model.rowCount(); ++row) {
            rows.emplace_back();
            for (int column = 0; column < model.columnCount(); ++column)
                rows.back() << model.data(model.index(row, column)).toString();
        }
        return rows;
    }
    // Separate from the program's own folder(), so that a test can tell the proposed starting
    // folder from the one a file was last saved in.
    QTemporaryDir FDir;
};

TEST_F(GridCsvMenuTest, EveryGridOffersTheCommandAndProposesItsPagesTitle)
{
    struct Case
    {
        const char* grid;
        const char* title;
    };
    const Case cases[] = {
        {"grdBauteil", "Bauteile"},    {"grdBLager", "Bauteil Lager"}, {"grdBLager1", "Bauteil Adresse"},
        {"grdCase", "Gehäuse"},        {"grdKiste", "Kiste"},          {"grdAddr", "Adressen"},
        {"grdBestell", "Bestellung"},  {"grdSuche", "Suche"},          {"grdDebug", "Datenbank"},
        {"grdLagerbuch", "Lagerbuch"},
    };
    // Compares the number of grids in the window with the table, so a new grid fails here until
    // its title is added.
    EXPECT_EQ(frm().findChildren<ui::DBGrid*>().size(), std::size(cases)) << "a grid is missing from the table";
    for (const Case& c : cases) {
        ui::DBGrid& g = grid(c.grid);
        // With this policy Qt builds the context menu from the widget's actions, so the actions
        // csvAction() searches are those the user sees.
        EXPECT_EQ(g.contextMenuPolicy(), Qt::ActionsContextMenu) << c.grid;
        EXPECT_EQ(reports::GridCsvSaving::titleFor(g), QString::fromUtf8(c.title)) << c.grid;
    }

    // A cancelled dialog writes nothing; it opened in the program's folder with the title proposed.
    dialogs().answerFile(QString());
    // The empty file name set just before is the answer of a cancelled dialog. The dialog must
    // still have been asked once, with folder and name filled in.
    csvAction(grid("grdCase"))->trigger();
    ASSERT_EQ(dialogs().calls().size(), 1u);
    EXPECT_EQ(dialogs().calls()[0].folder, QDir::cleanPath(folder().path()));
    EXPECT_EQ(dialogs().calls()[0].fileName, QDir(folder().path()).filePath(QStringLiteral("Gehäuse.csv")));
    EXPECT_FALSE(QFile::exists(dialogs().calls()[0].fileName));
    expectNoReport();
}

TEST_F(GridCsvMenuTest, EveryGridAlsoSavesASpreadsheet)
{
    for (ui::DBGrid* g : frm().findChildren<ui::DBGrid*>()) {
        QStringList commands;
        for (QAction* action : g->actions())
            commands << action->text();
        // Only the first two commands and their order are fixed; a grid may have more after them.
        EXPECT_EQ(commands.mid(0, 2), QStringList({"Als CSV speichern …", "Als Tabellendokument speichern"}))
            << g->objectName().toStdString();
    }
    showOrderPage();
    const QString target = FDir.filePath(QStringLiteral("Gehäuse.xlsx"));
    dialogs().answerFile(target);
    for (QAction* action : grid("grdCase").actions())
        if (action->text() == QStringLiteral("Als Tabellendokument speichern"))
            action->trigger();
    ASSERT_EQ(dialogs().calls().size(), 1u);
    EXPECT_EQ(dialogs().calls()[0].caption, QStringLiteral("Als Tabellendokument speichern"));
    EXPECT_EQ(dialogs().calls()[0].fileName, QDir(folder().path()).filePath(QStringLiteral("Gehäuse.xlsx")));
    // These four bytes open the first entry of a zip archive, so a CSV text saved under the .xlsx
    // name would fail here.
    EXPECT_TRUE(readBytes(target).startsWith("PK\x03\x04")) << "a zip archive, as an .xlsx is";
    expectNoReport();
}

TEST_F(GridCsvMenuTest, TheFileHoldsWhatTheGridShowsAndTheGridKeepsItsRecord)
{
    // Three orders with different states, one of them without a quantity, so that an empty cell is
    // compared too.
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Menge, Status) VALUES "
               "(300, 1, 100, 200, 4, 0), (301, 2, 110, 210, 7, 2), (302, 1, 101, 201, NULL, 3)"});
    showOrderPage();
    // Selects a certain order before saving; the checks at the end expect both the dataset and the
    // grid to be on it still.
    gotoOrder(301);
    ui::DBGrid& orders = *page().grdBestell;
    const Table expected = shown(orders);
    // The header and three orders. Asserted so that the comparison below cannot succeed on two
    // empty lists.
    ASSERT_EQ(expected.size(), 4u);

    const QString target = FDir.filePath(QStringLiteral("Bestellungen.csv"));
    dialogs().answerFile(target);
    csvAction(orders)->trigger();

    EXPECT_EQ(readCsv(target), expected);
    EXPECT_EQ(frm().stBar->currentMessage(), "Gespeichert: " + target);
    EXPECT_EQ(frm().qBestell.fieldByName(QStringLiteral("ID")).asInteger(), 301);
    // The grid's selected row and the dataset's record number both count from 0 and must agree
    // after the export has run through the records.
    EXPECT_EQ(orders.currentIndex().row(), frm().qBestell.recNo());
    expectNoReport();

    // The next dialog opens where the last file went.
    dialogs().answerFile(QString());
    // A different grid is used, so the remembered folder applies to the whole window and not to a
    // single grid. The proposed name still follows the grid's own title.
    csvAction(grid("grdCase"))->trigger();
    ASSERT_EQ(dialogs().calls().size(), 2u);
    EXPECT_EQ(dialogs().calls()[1].folder, FDir.path());
    EXPECT_EQ(dialogs().calls()[1].fileName, FDir.filePath(QStringLiteral("Gehäuse.csv")));
}

TEST_F(GridCsvMenuTest, AnUnwritableFolderIsReportedAndLeavesNoFile)
{
    showOrderPage();
    QFile aFile(FDir.filePath(QStringLiteral("Datei")));
    ASSERT_TRUE(aFile.open(QIODevice::WriteOnly));
    aFile.close();
    // The path leads through an ordinary file, so the write has to fail. The user must get a
    // message that names the target, and the folder must hold nothing but that file.
    dialogs().answerFile(aFile.fileName() + QStringLiteral("/Gehäuse.csv"));
    csvAction(grid("grdCase"))->trigger();
    EXPECT_TRUE(reported(QStringLiteral("Gehäuse.csv")));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Datei")});
}

} // namespace
