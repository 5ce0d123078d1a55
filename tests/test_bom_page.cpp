// The page "Stückliste" of the real main window: choosing a file, boards, colours, a component picked by name,
// ordering the shortage, booking a build and taking it back, and the CSV.

#include "bom/BomCheck.h"
#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/BuildBooking.h"
#include "bom/CheckTable.h"
#include "bompage/BomPage.h"
#include "bompage/ComponentDelegate.h"
#include "bompage/StatusColours.h"
#include "core/IniFile.h"
#include "db/Rows.h"
#include "support/DesktopSandbox.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/UserHome.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Drives the page through its real widgets, found by object name, with the answers to dialogs
// queued before the click that opens them. The tests share one small inventory: component 1, "R
// 2k2 0805", has 10 pieces in "Kiste A", and component 2, "NE555P", has no stock until a test adds
// some. Most tests call openBoard() and then compare the grid, the database and the status bar; a
// test that needs another board overwrites bomFile first.
class BomPageTest : public MainWindowFixture
{
protected:
    // The statements depend on their order: the literal 1s in the later inserts are the IDs of the
    // rows made just before, so each table has to start empty. Tests that add rows count on from
    // there, for example 2 for the next `case`, box or stock entry.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        db::Connection& DB = checkDB();
        DB.exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste A')"));
        DB.exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('0805')"));
        DB.exec(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')"));
        DB.exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('R 2k2 0805')"));
        DB.exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (1, 1, 1, 10)"));
        DB.exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) "
                               "VALUES (1, 1, 1, 'SMD-2K2')"));
        // Without a stock entry this component can be assigned to a line, but it then counts as
        // "fehlt".
        DB.exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('NE555P')"));
        QFile file(folder().filePath(QStringLiteral("platine.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line finds its component by value and package. The second says only "555",
        // which does not match "NE555P", so every test with this board starts with one assigned
        // and one unassigned line.
        file.write("\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
                   "\"R1-R4\",\"2k2\",\"Resistor_SMD:R_0805_2012Metric\",\"4\",\"\"\n"
                   "\"U1\",\"555\",\"Package_DIP:DIP-8_W7.62mm\",\"1\",\"\"\n");
        // Only the path is kept. The local QFile writes out its buffer when it is destroyed at the
        // end of SetUp, before a test opens the board.
        bomFile = file.fileName();
        page = frm().tabStueckliste;
    }

    // ASSERT_NE works only in functions that return void, so a missing widget is recorded with
    // EXPECT_NE and its name, which tells a renamed control from a wrong value.
    template <class W> W* control(const char* name)
    {
        W* widget = page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Takes the table's own column numbers, not the positions on the screen: 4 is the component, 6
    // the pieces needed, 7 the stock, 9 what is ordered, 10 what is short, 11 what is still to
    // order, 12 the status and 13 the note. Moving header sections does not change them.
    QString cell(int row, int column) { return control<QTableWidget>("grdBom")->item(row, column)->text(); }
    QString status(int row) { return cell(row, 12); }
    // Reads the quantity from the database rather than from the page, so a test sees what was
    // really booked. The stock entry has to exist, as the first row is taken unchecked.
    int stock(int stockEntry)
    {
        return db::queryRows(checkDB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"),
                             {{QStringLiteral("id"), stockEntry}})[0][0]
            .toInt();
    }
    // The answer has to be queued before the click, because the file dialog is asked for while the
    // click is being handled. Calling this again reads the file anew.
    void openBoard()
    {
        dialogs().answerFile(bomFile);
        control<QPushButton>("btnBomDatei")->click();
    }

    bompage::BomPage* page = nullptr;
    QString bomFile;
};

TEST_F(BomPageTest, ShowsTheCheckWithColoursAndKeepsTheFileForNextTime)
{
    openBoard();
    QTableWidget* grid = control<QTableWidget>("grdBom");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(QStringList({cell(0, 4), cell(0, 7), cell(0, 8), status(0)}),
              QStringList({"R 2k2 0805", "10", "Kiste A: 10", "genug"}));
    EXPECT_EQ(grid->item(0, 12)->background().color(), bompage::statusColour(bom::LineStatus::Enough));
    EXPECT_EQ(status(1), "nicht zugeordnet");
    // 10 resistors in stock at 4 a board are enough for 2 whole boards. The unassigned line is
    // counted on its own, so it is not among the lines that are short, and that number stays 0.
    EXPECT_EQ(control<QLabel>("lblBomSumme")->text(),
              "1 von 2 Zeilen nicht zugeordnet; die zugeordneten reichen für 2 Platine(n); für "
              "1 Platine(n) fehlen 0 Zeile(n)");

    // Three boards need 3 × 4 = 12 resistors; with 10 in stock 2 are short, so the line turns from
    // "genug" to "teilweise" without the file being opened again.
    control<QSpinBox>("edBomPlatinen")->setValue(3);
    EXPECT_EQ(QStringList({cell(0, 6), cell(0, 10), status(0)}), QStringList({"12", "2", "teilweise"}));
    EXPECT_EQ(grid->item(0, 12)->background().color(), bompage::statusColour(bom::LineStatus::Partly));

    EXPECT_EQ(control<QComboBox>("cboBomDatei")->itemText(0), bomFile);
    EXPECT_EQ(core::IniFile(folder().iniFile()).readString("Stückliste", "Datei1", QString()), bomFile);
}

TEST_F(BomPageTest, AFileNameWithALineBreakIsCheckedButNotKeptInTheConfiguration)
{
    // Written as it is into an INI file, this name would end its own line and start a [DB] section
    // with another Database entry.
    const QString oddName = folder().filePath(QStringLiteral("platine\n[DB]\nDatabase=andere.sq3\n.csv"));
    ASSERT_TRUE(QFile::copy(bomFile, oddName));
    // Taken before the file is opened and compared byte by byte afterwards, so that any change to
    // the configuration shows, not only a new [DB] section.
    const QByteArray iniBefore = folder().readIni().toUtf8();
    dialogs().answerFile(oddName);
    control<QPushButton>("btnBomDatei")->click();
    ASSERT_EQ(control<QTableWidget>("grdBom")->rowCount(), 2);
    EXPECT_EQ(status(0), "genug");
    EXPECT_EQ(folder().readIni().toUtf8(), iniBefore);
}

TEST_F(BomPageTest, AComponentTypedIntoTheGridIsCountedAndRememberedForTheNextCheck)
{
    openBoard();
    // Setting the item's text stands for a finished edit in the cell. The page counts the choice
    // only once the event loop runs, so the events have to be processed before the row is read.
    control<QTableWidget>("grdBom")->item(1, 4)->setText(QStringLiteral("NE555P"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList({cell(1, 4), status(1)}), QStringList({"NE555P", "fehlt"}));
    openBoard();
    // The board's file still says "555", so the assignment can only come from what was stored
    // after the first choice. The rule shows that it was remembered and not matched by name.
    EXPECT_EQ(page->check()->lines()[1].match.rule, bom::MatchRule::Remembered);
}

TEST_F(BomPageTest, AComponentTypedForOneLineGoesToTheLinesWithTheSamePartAtOnce)
{
    // Opening for writing truncates the board made by SetUp, so only these lines are checked.
    QFile file(bomFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Refs,Value,Footprint,Teilvorrat\n"
               "U1,555,Package_DIP:DIP-8_W7.62mm,\n"
               "R1,2k2,Resistor_SMD:R_0805_2012Metric,\n"
               "U2,555,Package_DIP:DIP-8_W7.62mm,\n"
               "U3,555,Package_DIP:DIP-8_W7.62mm,R 2k2 0805\n"   // named by the file: stays
               "U4,555,Package_SO:SOIC-8_3.9x4.9mm_P1.27mm,\n"); // another footprint: another part
    file.close();
    openBoard();
    // The name is typed into the third row on purpose: it has to reach U1 above it as well, not
    // just rows further down.
    control<QTableWidget>("grdBom")->item(2, 4)->setText(QStringLiteral("NE555P"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList({cell(0, 4), cell(1, 4), cell(2, 4), cell(3, 4), cell(4, 4)}),
              QStringList({"NE555P", "R 2k2 0805", "NE555P", "R 2k2 0805", ""}));
    // Positions count from 1, so the note in the third row points to U1 in the first, the earliest
    // line with the same component.
    EXPECT_EQ(cell(2, 13), "siehe Pos. 1");
}

// The half sentence in the status bar beside an empty page told a new user nothing: the whole message in a box.
TEST_F(BomPageTest, AFileThatIsNotABomIsToldInAMessageBoxThatNamesTheExportToUse)
{
    QFile schematic(folder().filePath(QStringLiteral("platine.kicad_sch")));
    ASSERT_TRUE(schematic.open(QIODevice::WriteOnly));
    schematic.write(
        "(kicad_sch (version 20230121) (generator eeschema)\n  (uuid 6f1c3a4e-1b2c-4d5e-8f90-a1b2c3d4e5f6)\n");
    schematic.close();
    // The expected text comes from the reader itself, so the box has to show its message whole and
    // unchanged. If readBom() did not throw, the string would stay empty and the assertion on its
    // content would stop the test.
    QString expected;
    try {
        bom::readBom(schematic.fileName());
    } catch (const bom::BomError& error) {
        expected = error.message(); // what teilvorrat-bom prints too
    }
    ASSERT_TRUE(expected.contains(QStringLiteral("ein KiCad-Schaltplan (.kicad_sch), keine Stückliste")));
    dialogs().answerFile(schematic.fileName());
    dialogs().answer(ui::mbOK);
    control<QPushButton>("btnBomDatei")->click();
    const ScriptedDialogs::Call& box = dialogs().calls().back();
    EXPECT_EQ(std::tuple(box.type, box.caption, box.text, box.kind),
              std::tuple(ScriptedDialogs::Type::Message, QStringLiteral("Stückliste nicht gelesen"), expected,
                         ui::MsgKind::Error));
    // A file that is refused leaves no rows behind.
    EXPECT_EQ(control<QTableWidget>("grdBom")->rowCount(), 0);
}

// A FIFO picked as the BOM blocked the window until something wrote to it.
TEST_F(BomPageTest, AFifoPickedAsTheBomIsRefusedWithoutFreezingTheWindow)
{
    const QString fifo = folder().filePath(QStringLiteral("stueckliste.csv"));
    // Opening a FIFO for reading normally waits for a writer, and nothing writes to this one. A
    // page that simply opened it would hang in the click below instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    dialogs().answerFile(fifo);
    dialogs().answer(ui::mbOK);
    control<QPushButton>("btnBomDatei")->click();
    EXPECT_TRUE(
        dialogs().calls().back().text.endsWith(QStringLiteral("das ist keine gewöhnliche Datei (ein Ordner, eine "
                                                              "Pipe oder ein Gerät); erwartet wird eine "
                                                              "Stückliste als Datei")))
        << dialogs().calls().back().text.toStdString();
}

// 100000 on one line for 100000 boards: more than a stock entry can hold, told and not counted.
TEST_F(BomPageTest, ACountBeyondWhatStockCanHoldIsToldAndTheCheckStaysAsItWas)
{
    QFile file(bomFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One board needs 100000 pieces, which is still below 2147483647, so opening the file brings
    // no message. Only the change to 100000 boards asks for 100000 × 100000 = 10000000000 pieces
    // and goes past the limit.
    file.write("Refs,Value,Qty,Teilvorrat\nR1,2k2,100000,R 2k2 0805\n");
    file.close();
    openBoard();
    dialogs().answer(ui::mbOK);
    control<QSpinBox>("edBomPlatinen")->setValue(100000);
    const ScriptedDialogs::Call& box = dialogs().calls().back();
    EXPECT_EQ(
        std::tuple(box.caption, box.text),
        std::tuple(QStringLiteral("Nicht gezählt"),
                   QStringLiteral("Stückliste platine.csv, Zeile 2: für 100000 Platine(n) wären 10000000000 Stück "
                                  "von R1 nötig; mehr als 2147483647 kann kein Lagereintrag fassen")));
    // The refused count changes nothing: the check is still for 1 board, and the row still shows
    // the 100000 pieces of that one board.
    EXPECT_EQ(std::tuple(page->check()->boards(), cell(0, 6)), std::tuple(1, QStringLiteral("100000")));
}

// NE555P stocked as DIP-8 for a SOIC-8 footprint: offered, never "genug".
TEST_F(BomPageTest, AContradictedPackageOffersTheComponentInsteadOfCountingIt)
{
    checkDB().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('DIP-8')"));
    checkDB().exec(
        QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (2, 2, 1, 5)"));
    QFile file(bomFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Refs,Value,Footprint\nU1,NE555P,Package_SO:SOIC-8_3.9x4.9mm_P1.27mm\n");
    file.close();
    openBoard();
    EXPECT_EQ(QStringList({cell(0, 4), status(0)}), QStringList({"", "mehrdeutig"}));
    EXPECT_EQ(control<QTableWidget>("grdBom")->item(0, 4)->toolTip(),
              QStringLiteral("1 mögliche(s) Bauteil(e): zum Wählen doppelklicken"));
    // One candidate alone is not enough for an assignment here. The name fits, but the stocked
    // DIP-8 contradicts the SOIC-8 footprint, so component 2 is only offered and its 5 pieces are
    // not counted.
    EXPECT_EQ(page->check()->lines()[0].match.candidates, QList<int>({2}));
}

TEST_F(BomPageTest, OrdersTheShortageAfterTheUserConfirmsTheDraft)
{
    openBoard();
    control<QSpinBox>("edBomPlatinen")->setValue(4); // 16 resistors needed, 10 in stock
    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomBestellen")->click();
    // The draft names 16 - 10 = 6 resistors and the supplier's order number from bauteiladr. The
    // unassigned U1 does not appear, as there is no component to order for it.
    EXPECT_EQ(dialogs().calls().back().text, "Diese Bestellungen (Status offen) anlegen?\n\nR 2k2 0805: 6 Stück, "
                                             "Bestell-Nr. SMD-2K2");
    // Confirming the draft writes one row, tied to the component and its supplier entry, with
    // status 0 for the open order.
    const auto orders = db::queryRows(checkDB(), "SELECT Bauteil_ID, BauteilAdr_ID, Menge, Status, Lief1_BestellNr "
                                                 "FROM bestellen");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(QStringList({orders[0][0].toString(), orders[0][1].toString(), orders[0][2].toString(),
                           orders[0][3].toString(), orders[0][4].toString()}),
              QStringList({"1", "1", "6", "0", "SMD-2K2"}));
    EXPECT_EQ(frm().qBestell.recordCount(), 1); // the order page shows it
    EXPECT_EQ(frm().stBar->currentMessage(), "1 Bestellung(en) angelegt.");
    // The page counts again after ordering: the 6 pieces ordered now cover the 6 that are short,
    // so nothing is left to order.
    EXPECT_EQ(QStringList({cell(0, 9), cell(0, 11)}), QStringList({"6", "0"}));
}

TEST_F(BomPageTest, RefusesABuildWhileALineIsUnassignedWithoutAsking)
{
    openBoard();
    // Just a message is expected, not a question: the build is refused before the user is asked to
    // confirm it.
    dialogs().expectMessage();
    control<QPushButton>("btnBomAusbuchen")->click();
    EXPECT_EQ(dialogs().calls().back().text,
              "Nicht gebucht, für 1 Platine(n) fehlt etwas:\nPos. 2 (U1 555): nicht zugeordnet");
    // A refused build leaves no trace, neither in the quantities nor in the list of builds. The
    // resistors alone would have been enough, but they are not withdrawn for part of a board.
    EXPECT_EQ(stock(1), 10);
    EXPECT_EQ(control<QComboBox>("cboBomBauten")->count(), 0);
}

TEST_F(BomPageTest, BooksTheBuildFromTheBoxesTheUserChoseAndTakesItBack)
{
    checkDB().exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste B')"));
    checkDB().exec(
        QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (1, 1, 2, 5)"));
    // There are now three stock entries: 10 resistors in box A, 5 in box B and 3 NE555P in box A.
    // The withdrawal grid has one row for each, in this order.
    checkDB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Kiste_ID, Menge) VALUES (2, 1, 3)"));
    openBoard();
    control<QTableWidget>("grdBom")->item(1, 4)->setText(QStringLiteral("NE555P"));
    QCoreApplication::processEvents();
    control<QSpinBox>("edBomPlatinen")->setValue(2);
    QTableWidget* withdrawals = control<QTableWidget>("grdBomEntnahme");
    ASSERT_EQ(withdrawals->rowCount(), 3);
    // Two boards need 8 resistors and 2 NE555P. The proposal takes all 8 from the first box, which
    // holds enough, and lists the second with 0 so that the user can move pieces to it.
    EXPECT_EQ(QStringList(
                  {withdrawals->item(0, 3)->text(), withdrawals->item(1, 3)->text(), withdrawals->item(2, 3)->text()}),
              QStringList({"8", "0", "2"}));
    // The two rows still add up to the 8 resistors needed, 7 + 1; just the boxes differ from the
    // proposal.
    withdrawals->item(0, 3)->setText(QStringLiteral("7")); // one resistor from the other box
    withdrawals->item(1, 3)->setText(QStringLiteral("1"));
    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomAusbuchen")->click();
    // The booking follows the edited rows, not the proposal: 10 - 7 = 3, 5 - 1 = 4 and 3 - 2 = 1.
    EXPECT_EQ(std::tuple(stock(1), stock(2), stock(3)), std::tuple(3, 4, 1));
    QComboBox* builds = control<QComboBox>("cboBomBauten");
    ASSERT_EQ(builds->count(), 1);
    EXPECT_TRUE(builds->itemText(0).endsWith(QStringLiteral(": 2 × platine"))) << builds->itemText(0).toStdString();
    EXPECT_EQ(frm().stBar->currentMessage(), "2 Platine(n) „platine“ ausgebucht.");

    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomZurueck")->click();
    // Each box gets back exactly what was taken from it, so the uneven 7 and 1 have to be known
    // from the recorded build. The build stays in the list and is marked as taken back.
    EXPECT_EQ(std::tuple(stock(1), stock(2), stock(3)), std::tuple(10, 5, 3));
    EXPECT_TRUE(builds->itemText(0).endsWith(QStringLiteral("(zurückgenommen)")));
    EXPECT_TRUE(frm().stBar->currentMessage().startsWith("Zurückgenommen: "))
        << frm().stBar->currentMessage().toStdString();
}

// The stock sub-page shows the booking at once, but not over the user's input: a stock entry being edited keeps it.
TEST_F(BomPageTest, ABuildBookedWhileAStockEntryIsEditedLeavesTheInputAsTyped)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Kiste_ID, Menge) VALUES (2, 1, 3)"));
    reconnect();
    db::Dataset& qBLager = frm().qBLager;
    // The stock sub-page follows the selected component, so this puts qBLager on stock entry 1,
    // the very entry the build will withdraw from.
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("R 2k2 0805")));
    ASSERT_EQ(qBLager.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    qBLager.edit();
    qBLager.fieldByName(QStringLiteral("Bemerkung")).setAsString(QStringLiteral("Rolle angebrochen"));
    openBoard();
    control<QTableWidget>("grdBom")->item(1, 4)->setText(QStringLiteral("NE555P"));
    QCoreApplication::processEvents();
    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomAusbuchen")->click();
    // One board takes 4 of the 10 resistors. The database already holds the new quantity while the
    // form is still in edit mode.
    ASSERT_EQ(stock(1), 6);

    // Reloading the dataset here would end the edit and lose the remark that is not yet posted.
    EXPECT_TRUE(qBLager.editing());
    EXPECT_EQ(qBLager.fieldByName(QStringLiteral("Bemerkung")).asString(), "Rolle angebrochen");
    qBLager.cancel();
    // Once the edit is cancelled, a refresh brings in the booked quantity that was held back from
    // the form.
    frm().Aktualisieren();
    EXPECT_EQ(qBLager.fieldByName(QStringLiteral("Menge")).asInteger(), 6);
    expectNoReport();
}

TEST_F(BomPageTest, SavesTheCheckAsCsv)
{
    openBoard();
    const QString target = folder().filePath(QStringLiteral("pruefung.csv"));
    dialogs().answerFile(target);
    control<QPushButton>("btnBomCsv")->click();
    EXPECT_EQ(frm().stBar->currentMessage(), "Gespeichert: " + target);
    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // value() gives an empty string for a line that is not there, so a file cut short fails the
    // comparison instead of reading past the end of the list.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), "Pos;Referenzen;Wert;Footprint;Bauteil;je Platine;für 1;Lager;Kisten;bestellt;fehlt;zu "
                              "bestellen;Status;Hinweis");
    // The reference range is written out, "R1-R4" as four names, and the field after the last
    // semicolon is the empty note.
    EXPECT_EQ(lines.value(1), "1;R1,R2,R3,R4;2k2;Resistor_SMD:R_0805_2012Metric;R 2k2 0805;4;4;10;Kiste A: 10;0;0;0;"
                              "genug;");
}

// A value from the board's file that a spreadsheet would run as a formula gets its apostrophe, as in the grids' CSV.
TEST_F(BomPageTest, TheSavedCsvDoesNotLetASpreadsheetRunAFormulaFromTheFile)
{
    QFile file(bomFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Refs,Value,Footprint\nR1,\"=HYPERLINK(\"\"http://example.invalid\"\";\"\"x\"\")\",+1-1\n");
    file.close();
    openBoard();
    const QString target = folder().filePath(QStringLiteral("pruefung.csv"));
    dialogs().answerFile(target);
    control<QPushButton>("btnBomCsv")->click();
    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Both the value and the footprint get the apostrophe, as "=" and "+" can each start a
    // formula. The value stays quoted because it holds quotes and a semicolon; the footprint needs
    // no quotes.
    EXPECT_TRUE(QString::fromUtf8(csv.readAll())
                    .contains(QStringLiteral("1;R1;\"'=HYPERLINK(\"\"http://example.invalid\"\";\"\"x\"\")\";'+1-1;")));
}

// Installed for everyone, the program folder is read-only: the print-out goes where every page's goes.
TEST_F(BomPageTest, PrintsLikeEveryPageIntoThePrintOutFolder)
{
    openBoard();
    // Read before UserHome is created and set again after it, so that only the home folder changes
    // and the sandbox still sees the browser launch.
    const QByteArray desktopConfig = qgetenv("XDG_CONFIG_HOME"), desktopData = qgetenv("XDG_DATA_HOME");
    UserHome home;
    qputenv("XDG_CONFIG_HOME", desktopConfig); // the desktop sandbox's browser still opens it
    qputenv("XDG_DATA_HOME", desktopData);
    // The folder is locked only after the board is open, since opening writes the file's name into
    // the configuration there.
    ReadOnlyFolder readOnly(folder().path());
    // Drops earlier launches, so that the one taken below can only be the print-out's.
    DesktopSandbox::instance().forgetLaunches();
    ASSERT_NO_THROW(page->printHtml());
    const QString printOut = home.filePath(QStringLiteral(".cache/teilvorrat/Stückliste.htm"));
    EXPECT_EQ(DesktopSandbox::instance().takeLaunches(1), std::vector<QStringList>({{"html", printOut}}));
    QFile file(printOut);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Compares fragments rather than the whole page: the title with the file and the number of
    // boards, text columns aligned left and numbers right, one cell of each kind and the summary
    // below the table.
    for (const char* part :
         {"<html><head></head><body><font size=1 face=\"Arial, Helvetica, sans-serif\">\r\n",
          "<font size=4><b>St&uuml;ckliste platine.csv f&uuml;r 1 Platine(n)</b></font></td></tr></table>\r\n",
          "<table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead>\r\n",
          "<th \r\nalign=\"left\" \r\n><b><font size=3>Referenzen</font></b></th>\r\n",
          "<th \r\nalign=\"right\" \r\n><b><font size=3>je Platine</font></b></th>\r\n", "</tr></thead>\r\n",
          "<td \r\nalign=\"right\" \r\n><font size=2>\r\n4</font></td>\r\n",
          "<td \r\nalign=\"left\" \r\n><font size=2>\r\nKiste A: 10</font></td>\r\n",
          "</table><p>1 von 2 Zeilen nicht zugeordnet"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(part))) << part;
}

TEST_F(BomPageTest, ListsTheRecordedBuildsBeforeABillOfMaterialsIsOpened)
{
    bom::BomCheck check(checkDB(), bom::parseBom("Refs,Value,Teilvorrat\nR1,2k2,R 2k2 0805\n", "teiler.csv"));
    // Booked directly through the bom functions, without the page, as another session would do it.
    // One resistor is withdrawn, so the stock is 9 when the page is first shown.
    bom::bookBuild(checkDB(), check, "Teiler", bom::planBuild(check));
    // Showing the page has to be enough to fill the list of builds, because no board is opened in
    // this test.
    frm().pgMain->setCurrentWidget(page);
    QComboBox* builds = control<QComboBox>("cboBomBauten");
    ASSERT_EQ(builds->count(), 1);
    EXPECT_TRUE(builds->itemText(0).endsWith(QStringLiteral(": 1 × Teiler"))) << builds->itemText(0).toStdString();
    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomZurueck")->click();
    // The build is taken back from the list alone, which returns the one piece: 9 + 1 = 10.
    EXPECT_EQ(stock(1), 10);
}

TEST_F(BomPageTest, OffersTheCandidatesOfAnAmbiguousLineFirstAndTheWholeInventoryAfterThem)
{
    // Both names carry the value 1µ and both are stocked in package 0805, so neither the value nor
    // the footprint can decide between them and the line is ambiguous.
    for (const char* name : {"C 1µ 0805 X7R", "C 1µ 0805"}) {
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES (:n)"),
                       {{"n", QString::fromUtf8(name)}});
        checkDB().exec(
            QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (:b, 1, 1, "
                           "5)"),
            {{"b", checkDB().lastInsertId()}});
    }
    QFile file(bomFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Refs,Value,Footprint\nC5,1u,Capacitor_SMD:C_0805_2012Metric\n");
    file.close();
    openBoard();
    ASSERT_EQ(status(0), "mehrdeutig");
    QTableWidget* grid = control<QTableWidget>("grdBom");
    grid->setCurrentCell(0, 4);
    grid->editItem(grid->item(0, 4));
    auto* editor = grid->findChild<QComboBox*>(QStringLiteral("edBomBauteil"));
    ASSERT_NE(editor, nullptr);
    QStringList offered;
    for (int i = 0; i < editor->count(); ++i)
        offered << editor->itemText(i);
    // Compared as a set, as this test does not fix which of the two candidates comes first.
    const QStringList candidates = {offered.value(0), offered.value(1)};
    EXPECT_EQ(QSet<QString>(candidates.begin(), candidates.end()), QSet<QString>({"C 1µ 0805", "C 1µ 0805 X7R"}));
    // After the candidates come the other components by name, and the two already offered are not
    // listed twice.
    EXPECT_EQ(offered.mid(2), QStringList({"NE555P", "R 2k2 0805"}));
    editor->setCurrentIndex(1);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the editor's text
    QCoreApplication::processEvents(); // and the page counts the choice
    // The second entry offered is taken. Its 5 pieces are enough for the one capacitor, so the
    // line goes straight from "mehrdeutig" to "genug".
    EXPECT_EQ(QStringList({cell(0, 4), status(0)}), QStringList({offered.value(1), "genug"}));
}

// Beyond the first components by name the editor holds none of an inventory's others: what is typed is asked of the
// database, matching anywhere in the name, case ignored, and taking a completion assigns that component.
TEST_F(BomPageTest, TypedTextIsCompletedFromTheWholeInventoryByTheDatabase)
{
    QStringList values;
    // The 120 names "A-Teil 000" to "A-Teil 119" sort ahead of the rest and fill the editor's
    // first 50 places, which keeps "Spule 4u7 Sonder" out of the list. "x_y" and "xay" differ just
    // where an SQL LIKE would read "_" as any character.
    for (int i = 0; i < 120; ++i)
        values << QStringLiteral("('A-Teil %1')").arg(i, 3, 10, QLatin1Char('0'));
    values << QStringLiteral("('Spule 4u7 Sonder')") << QStringLiteral("('x_y')") << QStringLiteral("('xay')");
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ") + values.join(u','));
    QFile file(bomFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Refs,Value\nL1,33u\n");
    file.close();
    openBoard();
    ASSERT_EQ(status(0), "nicht zugeordnet");
    QTableWidget* grid = control<QTableWidget>("grdBom");
    grid->setCurrentCell(0, 4);
    grid->editItem(grid->item(0, 4));
    auto* editor = grid->findChild<QComboBox*>(QStringLiteral("edBomBauteil"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->count(), 50);
    EXPECT_EQ(editor->findText(QStringLiteral("Spule 4u7 Sonder")), -1) << "not among the first 50 by name";

    QCompleter& completer = *editor->lineEdit()->completer();
    // Types with key events, because QLineEdit reports text as edited only when the user types it,
    // not when setText() is called. Selecting everything first lets the new text replace that of
    // the call before.
    const auto completions = [&](const char* typed) {
        editor->lineEdit()->selectAll();
        QTest::keyClicks(editor->lineEdit(), QString::fromUtf8(typed));
        QStringList names;
        for (int row = 0; row < completer.model()->rowCount(); ++row)
            names << completer.model()->index(row, 0).data().toString();
        return names;
    };
    // "A-Teil 011" is not among them: it contains "teil 011", not "teil 11".
    EXPECT_EQ(completions("teil 11").size(), 10) << "A-Teil 110 to 119, matched inside the name";
    EXPECT_EQ(completions("x_"), QStringList({"x_y"})) << "a typed \"_\" is no wildcard";
    EXPECT_EQ(completions("4U7"), QStringList({"Spule 4u7 Sonder"}));

    // The popup still shows the result for "4U7", a single row, so the click in the middle of row
    // 0 takes "Spule 4u7 Sonder".
    QAbstractItemView& popup = *completer.popup();
    ASSERT_TRUE(popup.isVisible());
    QTest::mouseClick(popup.viewport(), Qt::LeftButton, {}, popup.visualRect(popup.model()->index(0, 0)).center());
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the editor's text
    QCoreApplication::processEvents(); // and the page counts the choice
    EXPECT_EQ(cell(0, 4), QStringLiteral("Spule 4u7 Sonder"));

    grid->editItem(grid->item(0, 4));
    // Enter closed the first editor, so the new one has to be looked up before it is used.
    editor = grid->findChild<QComboBox*>(QStringLiteral("edBomBauteil"));
    ASSERT_NE(editor, nullptr);
    editor->lineEdit()->selectAll();
    QTest::keyClicks(editor->lineEdit(), QStringLiteral("teil 11"));
    // Escape closes only the popup and leaves the typed text in the editor. The Enter that follows
    // goes to the editor, which has to complete "teil 11" by itself.
    QTest::keyClick(editor->lineEdit()->completer()->popup(), Qt::Key_Escape);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(cell(0, 4), QStringLiteral("A-Teil 110")) << "Enter takes the first completion the database offered";
}

TEST(BomStatusColours, EveryStatusHasAColourOfItsOwn)
{
    const QColor base = QPalette().color(QPalette::Base);
    QSet<QRgb> colours;
    for (const bom::LineStatus status :
         {bom::LineStatus::Enough, bom::LineStatus::Partly, bom::LineStatus::Missing, bom::LineStatus::NotAssigned,
          bom::LineStatus::Ambiguous, bom::LineStatus::Dnp}) {
        const QColor colour = bompage::statusColour(status);
        EXPECT_NE(colour.rgb(), base.rgb()) << bom::statusText(status).toStdString();
        colours.insert(colour.rgb());
    }
    // Six statuses went in, so a set of six means that no two share a colour. The comparison with
    // the base colour in the loop makes sure that none of them looks like an uncoloured cell.
    EXPECT_EQ(colours.size(), 6);
}

} // namespace

// At 1024 pixels the status and what is short are on the screen beside the component; the long texts come last.
TEST_F(BomPageTest, TheStatusColumnIsOnAScreenOf1024Pixels)
{
    frm().resize(1024, 768);
    frm().pgMain->setCurrentWidget(page);
    openBoard();
    // Lets the resized window lay itself out before positions in the header are measured.
    QCoreApplication::processEvents();
    auto* grid = control<QTableWidget>("grdBom");
    QHeaderView* header = grid->horizontalHeader();
    for (const int column : {bom::ComponentColumn, bom::StatusColumn, bom::ShortColumn}) {
        SCOPED_TRACE(column);
        EXPECT_GE(header->sectionViewportPosition(column), 0);
        // The right edge of each section has to lie inside the viewport as well, so the column is
        // fully visible without scrolling sideways.
        EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), grid->viewport()->width());
    }
    // visualIndex() gives the place on the screen for a column of the table. The status stands
    // right beside the component there, although the table and the CSV keep it at number 12.
    EXPECT_EQ(header->visualIndex(bom::StatusColumn), header->visualIndex(bom::ComponentColumn) + 1);
    EXPECT_GT(header->visualIndex(bom::FootprintColumn), header->visualIndex(bom::ShortColumn));
    EXPECT_EQ(status(0), "genug"); // the table's own order stays behind the arrangement
}

TEST(BomComponentChoice, EnterTakesTheCompletionTheListOffers)
{
    // The order of this list decides: "LED" is found in the first two names, and the first one is
    // taken. Blanks alone give an empty name rather than the first entry.
    const QStringList names{"LED gelb 3mm", "LED rot 3mm", "R 2k2 0805"};
    const std::pair<QString, QString> cases[] = {
        {"LED", "LED gelb 3mm"},      // the first one offered
        {"rot", "LED rot 3mm"},       // anywhere in the name
        {"r 2K2 0805", "R 2k2 0805"}, // a whole name in another case
        {"R 2k2 0805", "R 2k2 0805"}, // chosen from the list
        {"BC547", "BC547"},           // not in the inventory: the check says so
        {"  ", ""},
    };
    for (const auto& [typed, taken] : cases)
        EXPECT_EQ(bompage::ComponentDelegate::completed(names, typed), taken) << typed.toStdString();
}

TEST_F(BomPageTest, TheComponentListIsWideEnoughToReadTheNames)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('LED gelb 3mm diffus, 20 mA, 2,1 V')"));
    openBoard();
    auto* grid = control<QTableWidget>("grdBom");
    QAbstractItemDelegate* delegate = grid->itemDelegateForColumn(bom::ComponentColumn);
    ASSERT_NE(delegate, nullptr);
    // Called on the delegate directly, so the view does not manage this editor; the unique_ptr
    // deletes it at the end of the test, before the window it sits in goes.
    std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), QStyleOptionViewItem(),
                                                           grid->model()->index(0, bom::ComponentColumn)));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(combo, nullptr);
    const int longest = combo->fontMetrics().horizontalAdvance("LED gelb 3mm diffus, 20 mA, 2,1 V");
    // The drop-down list and the completer's popup are two separate views, so each needs its own
    // minimum width.
    EXPECT_GE(combo->view()->minimumWidth(), longest);
    EXPECT_GE(combo->completer()->popup()->minimumWidth(), longest);
    // Makes sure the name really is too long for its column; if it fitted, lists as narrow as the
    // cell would pass the two checks above.
    EXPECT_GT(longest, grid->horizontalHeader()->sectionSize(bom::ComponentColumn)) << "wider than its cell";
}
