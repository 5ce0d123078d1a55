// The window side of the import: "Datei → Bestand importieren …" shows the dry run before anything is booked, its
// column choices make the dry run anew, "Importieren" books; "Datei → Bestandsliste speichern …" writes the list.
// On the real main window, offscreen, with scripted file dialogs.

#include "db/Rows.h"
#include "import/SpreadsheetFile.h"
#include "importpage/ImportDialog.h"
#include "support/MainWindowFixture.h"
#include "support/PythonWorkbook.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Runs the stock import and the stock list export from the main window's menu, and checks both
// what the dialog shows and what the database holds afterwards. A test queues the file name with
// dialogs().answerFile() before it triggers the menu action, because the action asks for the file
// while it runs. The dialog and its widgets are then found by object name and read directly, since
// a column or sheet choice renews the dry run at once. Files lie in the fixture's temporary
// folder, so a later step of the same test can open one again.
class ImportWindow : public MainWindowFixture
{
protected:
    // ASSERT_NE only leaves this helper, not the test that called it, which is why the callers
    // check for the dialog themselves. The action's slots run before trigger() returns, so the
    // dialog is already open on the next line.
    void trigger(const char* name)
    {
        auto* action = frm().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // Returns the full path, ready for answerFile(). The file is closed, and so flushed, when the
    // local QFile goes out of scope, before the import reads it. The open check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(FDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString path(const QString& name) const { return FDir.filePath(name); }
    // A table name cannot be a bound parameter, so it is put into the SQL text as it stands; pass
    // only fixed names from the test.
    int count(const char* table)
    {
        return db::queryValue(checkDB(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

private:
    // Removed with its contents when the fixture goes. GoogleTest makes a new fixture for each
    // test, so file names need not differ between tests.
    QTemporaryDir FDir;
};

TEST_F(ImportWindow, TheDryRunIsShownFirstAndImportieren_BooksWhatItListed)
{
    // A workshop's own list with its own column names, one of them not wanted.
    dialogs().answerFile(writeFile("werkstatt.csv", "Artikel;Fach;Stück;Notiz\r\nBC547;Schublade 3;120;x\r\n"
                                                    "BC557;Schublade 3;80;y\r\n"));
    trigger("mnImport");
    auto* dialog = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    auto* list = dialog->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"));
    auto* importButton = dialog->findChild<QPushButton*>(QStringLiteral("btnImportieren"));
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("Neu: Bauteil BC547")));
    // "leer" is the old side of the change: BC557 has no stock entry in that box yet, so its
    // quantity goes from nothing to 80.
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("Menge: BC557 in Schublade 3: leer -> 80")));
    EXPECT_TRUE(importButton->isEnabled());
    EXPECT_EQ(count("bauteil"), 0) << "the dry run wrote";

    // "Notiz" would go into the description: the user takes it out, and the list follows.
    auto* note = dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_3"));
    // The boxes are numbered from 0 in the order of the file's columns, so 3 is "Notiz". It starts
    // as not imported; giving it the description is what brings "y" to BC557 below.
    EXPECT_EQ(note->currentText(), QStringLiteral("nicht importieren"));
    note->setCurrentText(QStringLiteral("Beschreibung"));
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_0"));
    // Without a column for the part's name no row can be booked, so the dry run must turn into an
    // error and lock the button. The text has to match an entry of the box exactly, or the
    // selection stays as it was.
    name->setCurrentText(QStringLiteral("nicht importieren"));
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("keine Spalte für das Bauteil")));
    EXPECT_FALSE(importButton->isEnabled());
    name->setCurrentText(QStringLiteral("Bauteil"));
    // Checked before the click because click() on a disabled button does nothing, and the counts
    // below would then fail without showing why.
    ASSERT_TRUE(importButton->isEnabled());

    importButton->click();
    EXPECT_EQ(count("bauteil"), 2);
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT Beschreibung FROM bauteil WHERE Bezeichnung = 'BC557'").toString(),
              "y");
    // One ledger row for each of the two quantities, 120 and 80, with the name of the file as its
    // voucher.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM lagerbuch WHERE Art = 'Import' AND "
                                        "Beleg = 'werkstatt.csv'")
                  .toInt(),
              2);

    // The next file with the same headers starts with the columns chosen for this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Same header row, other content: the column choice is remembered by the headers, not by the
    // file name.
    dialogs().answerFile(writeFile("nachlieferung.csv", "Artikel;Fach;Stück;Notiz\r\nBC547;Schublade 3;150;z\r\n"));
    trigger("mnImport");
    auto* again = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>(QStringLiteral("cbSpalte_3"))->currentText(),
              QStringLiteral("Beschreibung"));
    // The quantity in the file is the new stock, not a delivery to be added: 120 becomes 150, not
    // 270.
    EXPECT_TRUE(again->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"))
                    ->toPlainText()
                    .contains(QStringLiteral("Menge: BC547 in Schublade 3: 120 -> 150")));
    again->reject();
    expectNoReport();
}

// A workbook whose first sheet holds notes: the dialog offers its sheets, and the chosen one is read, previewed,
// imported, and its columns remembered for its own headers.
TEST_F(ImportWindow, TheSheetOfAWorkbookIsChosenInTheDialog)
{
    dialogs().answerFile(writePythonWorkbook(QStringLiteral("openpyxl_workbook.py"), path("mappe.xlsx")));
    trigger("mnImport");
    auto* dialog = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(dialog, nullptr);
    auto* sheets = dialog->findChild<QComboBox*>(QStringLiteral("cbBlatt"));
    ASSERT_NE(sheets, nullptr);
    // The dialog opens on the first sheet, which has no column for a part, so nothing can be
    // imported until another sheet is chosen.
    EXPECT_EQ(sheets->currentText(), "Notizen");
    EXPECT_EQ(sheets->count(), 2);
    auto* list = dialog->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"));
    auto* importButton = dialog->findChild<QPushButton*>(QStringLiteral("btnImportieren"));
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("keine Spalte für das Bauteil")));
    EXPECT_FALSE(importButton->isEnabled());

    sheets->setCurrentText(QStringLiteral("Bestand"));
    // Without this the old boxes could still be found under the same cbSpalte_ names, and the test
    // would read or set a choice that no longer counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the first sheet's column choices
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_0"))->currentText(), "Bauteil");
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("Neu: Bauteil NE555")))
        << list->toPlainText().toStdString();
    ASSERT_TRUE(importButton->isEnabled());
    dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_7"))->setCurrentText(QStringLiteral("nicht importieren"));
    importButton->click();
    EXPECT_EQ(count("bauteil"), 4);
    // Column 7 was left out while the MPN column stayed, so two parts must have an MPN entry with
    // no manufacturer.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM bauteil_hersteller WHERE Hersteller IS NULL AND "
                                        "MPN IS NOT NULL")
                  .toInt(),
              2)
        << "the manufacturer's column was left out, the MPN's not";
    // deleteLater() takes effect only when its event is delivered, and no event loop runs here.
    // Otherwise findChild() could return the closed dialog instead of the next one, as both are
    // named dlgImport.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next time the same sheet starts with the column left out.
    dialogs().answerFile(path("mappe.xlsx"));
    trigger("mnImport");
    auto* again = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(again, nullptr);
    // The reopened dialog starts on the first sheet again; the remembered columns show only after
    // the sheet with those headers is chosen.
    again->findChild<QComboBox*>(QStringLiteral("cbBlatt"))->setCurrentText(QStringLiteral("Bestand"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(again->findChild<QComboBox*>(QStringLiteral("cbSpalte_7"))->currentText(), "nicht importieren");
    again->reject();
    expectNoReport();
}

// A workshop's own list of 300 parts as a new user brings it: a title above the header, headers of its own, one
// column the user gives its field by hand, three quantities that cannot be read and are listed first; put right,
// the list imports, and a second time changes nothing.
TEST_F(ImportWindow, AWorkshopsOwnListOf300PartsIsMappedCorrectedAndImported)
{
    dialogs().answerFile(writePythonWorkbook(QStringLiteral("workshop_workbook.py"), path("lager.xlsx")));
    trigger("mnImport");
    auto* dialog = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"));
    const QStringList lines = list->toPlainText().split(u'\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("Fehler: Datei lager.xlsx, Zeile 20, Spalte Menge: „ca. 50“ ist keine Menge; "
                                       "erwartet wird eine ganze Zahl ab 0"));
    // "-3" is a number but still refused, because a quantity starts at 0.
    EXPECT_TRUE(lines[3].contains(QStringLiteral("„-3“ ist keine Menge")));
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btnImportieren"))->isEnabled());
    // The field proposed for each column, in file order, so the index is also the number of the
    // box. Columns 8 and 13 are not recognised; the test gives column 8 its field by hand further
    // down.
    const QStringList expected{"Bauteil",
                               "Typ",
                               "Gehäuse",
                               "Kiste",
                               "Lagerort",
                               "Menge",
                               "Mindestbestand",
                               "Lieferant",
                               "nicht importieren",
                               "Hersteller",
                               "MPN",
                               "Preis",
                               "Beschreibung",
                               "nicht importieren"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_%1").arg(c))->currentText(), expected[c]) << c;
    dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same script with "--korrigiert" writes the list with readable quantities, under a second
    // name that the status bar must show later.
    dialogs().answerFile(
        writePythonWorkbook(QStringLiteral("workshop_workbook.py"), path("lager-korrigiert.xlsx"), {"--korrigiert"}));
    trigger("mnImport");
    dialog = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(dialog, nullptr);
    // "Teilenummer Lieferant" is the supplier's order number.
    dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_8"))->setCurrentText(QStringLiteral("Bestellnummer"));
    auto* importButton = dialog->findChild<QPushButton*>(QStringLiteral("btnImportieren"));
    ASSERT_TRUE(importButton->isEnabled())
        << dialog->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"))->toPlainText().toStdString();
    importButton->click();
    EXPECT_GE(count("bauteil"), 300);
    // Only the end of the message is compared, so its opening words are free. The counts belong to
    // the workbook the script writes; a change to that list needs new numbers here.
    EXPECT_TRUE(frm().stBar->currentMessage().endsWith(
        QStringLiteral("lager-korrigiert.xlsx (301 Bauteile, 12 Typen, 17 Gehäuse, 13 Kisten, 5 Lieferanten, 301 "
                       "Lagereinträge, 257 Lieferanteneinträge neu, 212 Menge(n), 0 Änderung(en), 0 Zeile(n) "
                       "unverändert)")))
        << frm().stBar->currentMessage().toStdString();
    // One part with two stock entries: the second row for the same name must add a box, not a
    // second part.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM bauteillager l JOIN bauteil b ON b.ID = l.Bauteil_ID "
                                        "WHERE b.Bezeichnung = 'R 10k THT'")
                  .toInt(),
              2)
        << "the part in two boxes";
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM adr").toInt(), 5) << "Reichelt and reichelt are one";
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT h.MPN FROM bauteil_hersteller h JOIN bauteil b ON b.ID = "
                                        "h.Bauteil_ID WHERE b.Bezeichnung = 'NE555'")
                  .toString(),
              "NE555P");
    // Equal counts mean that no supplier entry lacks an order number, so the column assigned by
    // hand reached them all. The 257 new entries in the status message show that the comparison is
    // not between two zeros.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM bauteiladr WHERE BestellNr IS NOT NULL").toInt(),
              count("bauteiladr"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same file again: remembered columns, nothing to change.
    dialogs().answerFile(path("lager-korrigiert.xlsx"));
    trigger("mnImport");
    dialog = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"))
                    ->toPlainText()
                    .contains(QStringLiteral("Nichts zu ändern")));
    dialog->reject();
    expectNoReport();
}

TEST_F(ImportWindow, BestandslisteSpeichernWritesTheListThatImportsBack)
{
    // The IDs are given outright because the stock row refers to part 1 and box 5.
    checkDB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'NE555')");
    checkDB().exec("INSERT INTO kiste (ID, Bezeichnung, Lagerort) VALUES (5, 'Kiste A', 'Regal 1')");
    checkDB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge) VALUES (10, 1, 5, 9)");
    dialogs().answerFile(path("liste.xlsx"));
    trigger("mnBestandsliste");
    const import::Sheet sheet = import::readSpreadsheet(path("liste.xlsx"));
    // The header row and the one part in stock.
    ASSERT_EQ(sheet.rows.size(), 2u);
    // Reads the exported file with the import's own reader. Cells are counted from 0: the name
    // comes first, the storage place is at 6 and the quantity at 7.
    EXPECT_EQ(sheet.rows[1].cells.at(0).toString(), "NE555");
    EXPECT_EQ(sheet.rows[1].cells.at(6).toString(), "Regal 1");
    EXPECT_EQ(sheet.rows[1].cells.at(7).toDouble(), 9);
    expectNoReport();
}

} // namespace
