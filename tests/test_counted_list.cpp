// Reading counted quantities back from a saved count list: the grid's CSV, a spreadsheet's re-save, and what is
// refused.

#include "stockpage/CountedList.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace {

// Quantities read and refusals end up in the same string, so one table of cases covers both. The
// comparison is by prefix, which lets a case give just the beginning of a refusal.
TEST(CountedList, ReadsTheCountedColumnByItsTitleAndRefusesWhatIsNoCountList)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* result; // "entry=quantity ..." or the start of the refusal
    };
    const Case cases[] = {
        {"the grid's CSV", "\xEF\xBB\xBFLagereintrag;Bauteil;Kiste;Gehäuse;Soll;Gezählt\n100;A;K;;5;3\n101;B;K;;7;\n",
         "100=3"},
        {"a spreadsheet's re-save with commas and quotes", "Gezählt,Lagereintrag\r\n\"0\",\"7\"\r\n12,8\r\n",
         "7=0 8=12"},
        {"a quoted name with the separator", "Lagereintrag;Bauteil;Gezählt\n5;\"R; 1k\";9\n", "5=9"},
        {"no such columns", "ID;Menge\n1;2\n", "Keine Zählliste: die erste Zeile"},
        {"empty", "", "Keine Zählliste: die Datei ist leer"},
        {"a word for a quantity", "Lagereintrag;Gezählt\n1;2\n3;viele\n", "Zählliste, Zeile 3: „viele“"},
        {"a negative quantity", "Lagereintrag;Gezählt\n1;-2\n", "Zählliste, Zeile 2: „-2“"},
        {"a quantity beyond any box", "Lagereintrag;Gezählt\n1;99999999999\n", "Zählliste, Zeile 2"},
        {"a key that is no key", "Lagereintrag;Gezählt\n0;2\n", "Zählliste, Zeile 2: „0“ in der Spalte Lagereintrag"},
        {"a quote left open", "Lagereintrag;Gezählt\n1;\"2\n", "Zählliste, Zeile 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        try {
            QStringList read;
            // Entries are joined in the order the reader returns them, so the expected text also
            // fixes that order.
            for (const stockpage::Counted& counted : stockpage::readCountedList(c.bytes))
                read << QStringLiteral("%1=%2").arg(counted.stockEntry).arg(counted.quantity);
            result = read.join(u' ');
        } catch (const stockpage::CountListError& error) {
            result = error.message();
        }
        EXPECT_TRUE(result.startsWith(QString::fromUtf8(c.result))) << result.toStdString();
    }
}

// A count list as a spreadsheet saves it (written with libxlsxwriter, another program than the reader): a cell
// is a number or a text, each row given as "n:3" (a number cell), "t:text" or "" (left empty).
QByteArray workbook(const std::vector<std::vector<const char*>>& rows)
{
    // The directory and the file in it are removed when the function returns, so the caller gets
    // the bytes and not a path. It is declared before the QFile below, which is therefore closed
    // before the directory goes.
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Zählliste.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(fileName).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Zählliste");
    // Row and column indexes are used as they stand, so an empty inner list leaves a gap in the
    // sheet instead of moving later rows up.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // The first two characters give the cell's type and are cut off: "n:2.5" becomes the
            // number 2.5 and "t: 12 " the text " 12 " with its spaces. An empty string matches
            // neither prefix, and no cell is written.
            const QString cell = QString::fromUtf8(rows[r][c]);
            if (cell.startsWith(u"n:"))
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.mid(2).toDouble(), nullptr);
            else if (cell.startsWith(u"t:"))
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.mid(2).toUtf8().constData(), nullptr);
        }
    // libxlsxwriter writes the file only on closing, and frees the workbook with it, so the file
    // can be read from here on and not earlier.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(CountedList, ReadsAWorkbookAsItsCsvAndRefusesWhatIsNoCountList)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<const char*>> rows;
        const char* result; // as above
    };
    const Case cases[] = {
        {"numbers as numbers, an empty count skipped",
         {{"t:Lagereintrag", "t:Bauteil", "t:Soll", "t:Gezählt"},
          {"n:100", "t:A-Diode", "n:5", "n:3"},
          {"n:101", "t:B", "n:7", ""},
          {"n:102", "t:C", "n:1", "n:0"}},
         "100=3 102=0"},
        {"numbers typed as text, columns in another order",
         {{"t:Gezählt", "t:Lagereintrag"}, {"t: 12 ", "t:8"}},
         "8=12"},
        {"a count with decimals", {{"t:Lagereintrag", "t:Gezählt"}, {"n:1", "n:2.5"}}, "Zählliste, Zeile 2: „2.5“"},
        {"a count far beyond a box", {{"t:Lagereintrag", "t:Gezählt"}, {"n:1", "n:1e20"}}, "Zählliste, Zeile 2"},
        {"a negative count", {{"t:Lagereintrag", "t:Gezählt"}, {"n:1", "n:-1"}}, "Zählliste, Zeile 2: „-1“"},
        {"a row further down keeps its number",
         {{"t:Lagereintrag", "t:Gezählt"}, {"n:1", "n:2"}, {}, {"t:x", "n:1"}},
         "Zählliste, Zeile 4: „x“ in der Spalte Lagereintrag"},
        {"no such columns", {{"t:ID", "t:Menge"}, {"n:1", "n:2"}}, "Keine Zählliste: die erste Zeile"},
        {"an empty sheet", {}, "Keine Zählliste: die Datei ist leer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        try {
            QStringList read;
            // The name ends in upper-case .XLSX, so the extension has to be recognised whatever
            // its case.
            for (const stockpage::Counted& counted :
                 stockpage::readCountedFile(workbook(c.rows), QStringLiteral("Zählliste.XLSX")))
                read << QStringLiteral("%1=%2").arg(counted.stockEntry).arg(counted.quantity);
            result = read.join(u' ');
        } catch (const stockpage::CountListError& error) {
            result = error.message();
        }
        EXPECT_TRUE(result.startsWith(QString::fromUtf8(c.result))) << result.toStdString();
    }
    // A file named .xlsx that is none is refused as the import refuses it, naming the file.
    try {
        // These bytes are a valid CSV count list, and the last check reads the same bytes under a
        // .csv name. The name decides which reader is used, not the content.
        stockpage::readCountedFile("Lagereintrag;Gezählt\n1;2\n", QStringLiteral("liste.xlsx"));
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "read";
    } catch (const stockpage::CountListError& error) {
        EXPECT_TRUE(error.message().contains("liste.xlsx")) << error.message().toStdString();
    }
    EXPECT_EQ(stockpage::readCountedFile("Lagereintrag;Gezählt\n1;2\n", QStringLiteral("liste.csv")).size(), 1u);
}

} // namespace
