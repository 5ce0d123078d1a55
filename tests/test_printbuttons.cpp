// The print button of every page in the real main window: the file beside the program, its heading and
// columns, and the browser of the desktop sandbox opening it.

#include "core/ProgramFile.h"
#include "editing/CasePage.h"
#include "support/DesktopSandbox.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

using testsupport::DesktopSandbox;
using testsupport::Engine;
using testsupport::MainWindowFixture;

namespace {

// One print button with what its export must show. The title is used twice: as the name of the
// file, through fileOf, and as the heading inside it.
struct PrintCase
{
    const char* button;
    const char* title;
    QStringList columns; // empty: not checked
};

class PrintButtonsTest : public MainWindowFixture
{
protected:
    // The expected cells hold numbers with a decimal comma, such as 2,54, so the default locale is
    // pinned to German. Launches recorded before this point are forgotten, because the tests count
    // them exactly.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        FSavedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        DesktopSandbox::instance().forgetLaunches();
    }
    // The default locale belongs to the whole process, so it is put back here; otherwise later
    // tests would format numbers in German too.
    void TearDown() override
    {
        QLocale::setDefault(FSavedLocale);
        MainWindowFixture::TearDown();
    }

    void exec(const QString& sql, const db::Params& params = {}) { checkDB().exec(sql, params); }
    // Gives the id of the latest insert made through exec, since both use the same connection.
    // Read it before the next insert, which replaces it.
    int lastId() { return int(checkDB().lastInsertId()); }
    // Reopens the window's datasets so that rows written behind its back are shown.
    void reconnect()
    {
        // The timer handler is called directly, so the test doesn't have to wait for the timer to
        // open the connection again. A failed assertion here leaves only this helper, not the
        // calling test.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
    }
    // A row in every table, so that every page has something to print.
    void fillEveryTable()
    {
        // The second type takes the id of the first as its ID_ID, which makes it a child. That
        // link is what lets the component export show the type as the path
        // Halbleiter/Transistoren.
        exec(QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung) VALUES (0, 'Halbleiter')"));
        exec(QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung) VALUES (:p, 'Transistoren')"),
             {{QStringLiteral("p"), lastId()}});
        const int type = lastId();
        // The package id read next is that of SOT-23, because packages() inserts it last. The
        // stock row below refers to it, so SOT-23 is the name to look for in the stock export.
        packages();
        const int package = lastId();
        exec(QStringLiteral("INSERT INTO kiste (Bezeichnung, Lagerort, Nummer) VALUES ('Regal A', 'Keller', 1)"));
        const int box = lastId();
        exec(QStringLiteral("INSERT INTO adr (Bezeichnung, Internet) VALUES ('Reichelt', 'www.reichelt.de')"));
        const int supplier = lastId();
        // From here on each row refers to ids gathered above, so the inserts must stay in this
        // order: type, package, box and supplier before the component, and the component before
        // its stock, supplier and order rows.
        exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung, tree_typ_ID, Handbuch) VALUES ('BC547', :t, 'bc.pdf')"),
             {{QStringLiteral("t"), type}});
        const int component = lastId();
        exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Bezeichnung, Menge, SMD) "
                            "VALUES (:b, :c, :k, 'Fach 1', 10, 0)"),
             {{QStringLiteral("b"), component}, {QStringLiteral("c"), package}, {QStringLiteral("k"), box}});
        const int stock = lastId();
        exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) "
                            "VALUES (:b, :a, :l, 'BC 547C')"),
             {{QStringLiteral("b"), component}, {QStringLiteral("a"), supplier}, {QStringLiteral("l"), stock}});
        exec(QStringLiteral(
                 "INSERT INTO bestellen (Bauteil_ID, Bezeichnung, Menge, Status) VALUES (:b, 'BC547', 100, 0)"),
             {{QStringLiteral("b"), component}});
        // Comes last, so that the window opens its datasets on the complete set of rows.
        reconnect();
    }
    // Two packages; the second one is the last inserted.
    void packages()
    {
        // The table name stands in backticks because CASE is an SQL keyword. The line break in
        // this Text and the NULL in the next row are there to exercise the two special cell
        // contents of the export, <br> and &nbsp;.
        exec(QStringLiteral("INSERT INTO `case` (Bezeichnung, Pins, Raster, SMD, Text) "
                            "VALUES ('TO-92', 3, 2.54, 0, 'Kunststoff\r\nbedrahtet')"));
        exec(QStringLiteral(
            "INSERT INTO `case` (Bezeichnung, Pins, Raster, SMD, Text) VALUES ('SOT-23', 3, 1, 1, NULL)"));
    }

    // A missing button is recorded as a failure, but null is still returned, because a fatal
    // assertion can't be used in a function that returns a value. Callers have to check the
    // result.
    QAbstractButton* button(const QString& name)
    {
        auto* found = frm().findChild<QAbstractButton*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A click on a disabled button does nothing, so that state is reported here instead of
    // surfacing later as a missing file. click() emits its signal before it returns, and the tests
    // read the export straight afterwards.
    void print(const QString& buttonName)
    {
        QAbstractButton* pressed = button(buttonName);
        ASSERT_TRUE(pressed && pressed->isEnabled()) << buttonName.toStdString();
        pressed->click();
    }
    QString fileOf(const QString& title) { return folder().filePath(title + QStringLiteral(".htm")); }
    // What the browser gets: the file as a URI.
    QString uriOf(const QString& title) { return QUrl::fromLocalFile(fileOf(title)).toString(QUrl::FullyEncoded); }
    // A file that can't be opened gives the same empty array as an empty file. Callers that need
    // content must therefore check for emptiness first.
    static QByteArray bytesOf(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The column headers of an export, as written.
    static QStringList headers(const QByteArray& html)
    {
        // The dot doesn't match a line break and the export puts each header on a line of its own,
        // so the greedy group stops within one header. Entities are not decoded: a header is
        // returned as Geh&auml;use, which is how the expected lists spell it.
        static const QRegularExpression header(QStringLiteral("<b><font size=3>(.*)</font></b></th>"));
        QStringList names;
        for (auto match = header.globalMatch(QString::fromUtf8(html)); match.hasNext();)
            names << match.next().captured(1);
        return names;
    }

    // Every page's print button on a database with a row in every table.
    void printEveryPage()
    {
        fillEveryTable();
        // Titles are compared as plain UTF-8, whereas column names keep their HTML entities. That
        // is why the package page is listed as Gehäuse but the stock column as Geh&auml;use.
        const PrintCase cases[] = {
            {"spBPrint", "Bauteile", {"Typ", "Bezeichnung", "Handbuch"}},
            {"spBPrint1",
             "Bauteil Lager",
             {"Bezeichnung", "Geh&auml;use", "Kiste", "Menge", "Lagernr", "SMD", "Bemerkung"}},
            {"spBPrint2", "Bauteil Adresse", {"Adresse", "Lager/Geh&auml;use", "Bestell-Nr", "Bemerkung"}},
            {"spCPrint", "Gehäuse", {"Bezeichnung", "Pins", "Raster", "SMD", "Text"}},
            {"spKPrint", "Kiste", {"Bezeichnung", "Lagerort", "Nummer", "PosX", "PosY", "Groesse"}},
            {"spAPrint",
             "Adressen",
             {"Bezeichnung", "Firma", "Strasse", "PLZ", "Ort", "Name", "Telefon", "Internet", "KundNr"}},
            {"spTPrint", "Typ", {"ID", "ID_ID", "Bezeichnung", "Text"}},
            {"spOPrint", "Undefined!!!", {}},
        };
        // An assertion that fails in the loop ends the whole run over the pages, and the trace
        // then names the button that was being tried.
        for (const PrintCase& c : cases) {
            const QString title = QString::fromUtf8(c.title);
            SCOPED_TRACE(c.button);
            print(QString::fromUtf8(c.button));
            const QByteArray html = bytesOf(fileOf(title));
            ASSERT_FALSE(html.isEmpty());
            EXPECT_TRUE(html.contains("\r\n<font size=4><b>" + title.toUtf8() + "</b></font></td></tr></table>\r\n"));
            if (!c.columns.isEmpty()) {
                EXPECT_EQ(headers(html), c.columns);
            }
            // Launches are taken in each round, and exactly one is expected. A button that opened
            // its file twice, or not at all, fails in its own round.
            const auto launches = DesktopSandbox::instance().takeLaunches(1);
            ASSERT_EQ(launches.size(), 1u);
            EXPECT_EQ(launches[0], QStringList({"html", uriOf(title)}));
        }
        // The stock and link rows store only ids for these values. Finding the names in the files
        // shows that the exports print the looked-up text, as the grids do, and not the raw keys.
        EXPECT_TRUE(bytesOf(fileOf(QStringLiteral("Bauteile"))).contains("Halbleiter/Transistoren"));
        EXPECT_TRUE(bytesOf(fileOf(QStringLiteral("Bauteil Lager"))).contains("SOT-23"));
        EXPECT_TRUE(bytesOf(fileOf(QStringLiteral("Bauteil Adresse"))).contains("Reichelt"));
    }

    // The package page's export, byte for byte.
    void printPackages()
    {
        packages();
        reconnect();
        print(QStringLiteral("spCPrint"));
        QByteArray expected;
        // Adds a line break to each piece, so a piece that already ends in one produces an empty
        // line as well. The pieces built from temporary arrays stay valid because those live until
        // the end of the calling statement.
        const auto line = [&](const char* text) { expected += QByteArray(text) + "\r\n"; };
        line("<html><head></head><body><font size=1 face=\"Arial, Helvetica, sans-serif\">\r\n");
        line("<table border=\"0\" width=\"100%\" cellspacing=\"0\"><tr><td align=\"center\">\r\n");
        line("<font size=4><b>Gehäuse</b></font></td></tr></table>");
        line("<table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead>\r\n");
        line("<tr valign=\"top\">\r\n");
        // Text columns are aligned left and the numeric and yes/no columns are centred. Each
        // header tag is spread over three lines, and those breaks are part of the comparison.
        for (const auto& [align, name] :
             {std::pair{"left", "Bezeichnung"}, std::pair{"center", "Pins"}, std::pair{"center", "Raster"},
              std::pair{"center", "SMD"}, std::pair{"left", "Text"}}) {
            line("<th ");
            line((QByteArray("align=\"") + align + "\" ").constData());
            line((QByteArray("><b><font size=3>") + name + "</font></b></th>\r\n").constData());
        }
        line("</tr></thead>\r\n");
        // The rows come out by name, so SOT-23 precedes TO-92 although it was inserted second.
        // Raster has two decimals, 1 becoming 1,00; SMD 1 and 0 become Ja and Nein; a NULL text
        // becomes &nbsp; and the stored line break becomes <br>.
        const char* rows[][5] = {{"SOT-23", "3", "1,00", "Ja", "&nbsp;"},
                                 {"TO-92", "3", "2,54", "Nein", "Kunststoff<br>bedrahtet"}};
        const char* aligns[] = {"left", "center", "center", "center", "left"};
        for (const auto& row : rows) {
            line("<tr valign=\"top\">\r\n");
            for (int i = 0; i < 5; ++i) {
                line("<td ");
                line((QByteArray("align=\"") + aligns[i] + "\" ").constData());
                line("><font size=2>");
                line((QByteArray(row[i]) + "</font></td>\r\n").constData());
            }
            line("</tr>\r\n");
        }
        line("</table></font></body></html>");
        // Compares the whole file, so a changed blank, break or encoding fails as surely as a
        // wrong value.
        EXPECT_EQ(bytesOf(fileOf(QStringLiteral("Gehäuse"))), expected);
    }

private:
    // The default locale found by SetUp, kept until TearDown restores it.
    QLocale FSavedLocale;
};

} // namespace

TEST_F(PrintButtonsTest, EachButtonWritesItsTableUnderItsTitleAndOpensIt)
{
    printEveryPage();
}

TEST_F(PrintButtonsTest, ThePackageExportIsTheFileTheGridShows)
{
    printPackages();
}

TEST_F(PrintButtonsTest, ThePrintLeavesTheGridOnItsRecord)
{
    packages();
    reconnect();
    // Positions count from zero and the rows are sorted by name, so 1 is TO-92. Starting away from
    // the first row matters: a print that ended on row 0 would otherwise go unnoticed.
    frm().qCase.moveTo(1);
    print(QStringLiteral("spCPrint"));
    EXPECT_EQ(frm().qCase.recNo(), 1);
    EXPECT_EQ(frm().qCase.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("TO-92"));
    EXPECT_EQ(frm().tabCase->grdCase->currentIndex().row(), 1);
    // A count above zero would mean that the dataset is still disabled after the print, and a
    // cursor that is not null that an override was never taken back.
    EXPECT_EQ(frm().qCase.disableCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PrintButtonsTest, AnEmptyTablePrintsItsHeadersNeverAnOlderFile)
{
    {
        // Plants an older export at the path the print will use. The inner block closes the file,
        // and so writes it out, before the button is pressed.
        QFile stale(fileOf(QStringLiteral("Kiste")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("<td>Regal Z</td>");
    }
    print(QStringLiteral("spKPrint"));
    const QByteArray html = bytesOf(fileOf(QStringLiteral("Kiste")));
    EXPECT_EQ(headers(html), QStringList({"Bezeichnung", "Lagerort", "Nummer", "PosX", "PosY", "Groesse"}));
    EXPECT_FALSE(html.contains("<td")) << html.constData();
    const auto launches = DesktopSandbox::instance().takeLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList({"html", uriOf(QStringLiteral("Kiste"))}));
}

TEST_F(PrintButtonsTest, AnUnwritableProgramFolderIsReportedAndOpensNothing)
{
    packages();
    reconnect();
    // An ordinary file takes the place of the folder. Nothing can be created beneath a file,
    // whatever rights the user running the test has, whereas a write-protected folder would not
    // stop root.
    const QString notAFolder = folder().filePath(QStringLiteral("keinOrdner"));
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    core::ProgramFile::setPath(notAFolder + QStringLiteral("/teilvorrat"));
    frm().qCase.moveTo(1);
    print(QStringLiteral("spCPrint"));
    // The path is static state, so it is restored before the first assertion that could leave the
    // test, and also because the second print needs it.
    core::ProgramFile::setPath(folder().filePath(QStringLiteral("teilvorrat")));

    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().contains(QStringLiteral("E: ")) && log.first().contains(notAFolder))
        << log.first().toStdString();
    // The failed export has to clean up like a successful one: same record, dataset enabled, no
    // override cursor.
    EXPECT_EQ(frm().qCase.recNo(), 1);
    EXPECT_EQ(frm().qCase.disableCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Printing again in the program's folder is the only start the browser sees.
    print(QStringLiteral("spCPrint"));
    // Takes the launches of both prints together. Had the failed one started the browser as well,
    // there would be two.
    const auto launches = DesktopSandbox::instance().takeAllLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList({"html", uriOf(QStringLiteral("Gehäuse"))}));
}

// Runs the same checks on the other engine. Tests are not inherited with a fixture, so they are
// declared again below, and their bodies live in the base class to be shared.
class PrintButtonsOnMariaDb : public PrintButtonsTest
{
protected:
    Engine engine() const override { return Engine::Mysql; }
};

TEST_F(PrintButtonsOnMariaDb, EachButtonWritesItsTableUnderItsTitleAndOpensIt)
{
    printEveryPage();
}

TEST_F(PrintButtonsOnMariaDb, ThePackageExportIsTheFileTheGridShows)
{
    printPackages();
}
