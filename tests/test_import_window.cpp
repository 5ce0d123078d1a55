// The window side of the import: "Datei → Bestand importieren …" shows the dry run before anything is booked, its
// column choices make the dry run anew, "Importieren" books; "Datei → Bestandsliste speichern …" writes the list.
// On the real main window, offscreen, with scripted file dialogs.

#include "db/Rows.h"
#include "import/SpreadsheetFile.h"
#include "importpage/ImportDialog.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

class ImportWindow : public MainWindowFixture
{
protected:
    void trigger(const char* name)
    {
        auto* action = frm().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(FDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString path(const QString& name) const { return FDir.filePath(name); }
    int count(const char* table)
    {
        return db::queryValue(checkDB(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

private:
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
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("Menge: BC557 in Schublade 3: leer -> 80")));
    EXPECT_TRUE(importButton->isEnabled());
    EXPECT_EQ(count("bauteil"), 0) << "the dry run wrote";

    // "Notiz" would go into the description: the user takes it out, and the list follows.
    auto* note = dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_3"));
    EXPECT_EQ(note->currentText(), QStringLiteral("nicht importieren"));
    note->setCurrentText(QStringLiteral("Beschreibung"));
    auto* name = dialog->findChild<QComboBox*>(QStringLiteral("cbSpalte_0"));
    name->setCurrentText(QStringLiteral("nicht importieren"));
    EXPECT_TRUE(list->toPlainText().contains(QStringLiteral("keine Spalte für das Bauteil")));
    EXPECT_FALSE(importButton->isEnabled());
    name->setCurrentText(QStringLiteral("Bauteil"));
    ASSERT_TRUE(importButton->isEnabled());

    importButton->click();
    EXPECT_EQ(count("bauteil"), 2);
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT Beschreibung FROM bauteil WHERE Bezeichnung = 'BC557'").toString(),
              "y");
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM lagerbuch WHERE Art = 'Import' AND "
                                        "Beleg = 'werkstatt.csv'")
                  .toInt(),
              2);

    // The next file with the same headers starts with the columns chosen for this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs().answerFile(writeFile("nachlieferung.csv", "Artikel;Fach;Stück;Notiz\r\nBC547;Schublade 3;150;z\r\n"));
    trigger("mnImport");
    auto* again = frm().findChild<ImportDialog*>(QStringLiteral("dlgImport"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->findChild<QComboBox*>(QStringLiteral("cbSpalte_3"))->currentText(),
              QStringLiteral("Beschreibung"));
    EXPECT_TRUE(again->findChild<QPlainTextEdit*>(QStringLiteral("memImportProbelauf"))
                    ->toPlainText()
                    .contains(QStringLiteral("Menge: BC547 in Schublade 3: 120 -> 150")));
    again->reject();
    expectNoReport();
}

TEST_F(ImportWindow, BestandslisteSpeichernWritesTheListThatImportsBack)
{
    checkDB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'NE555')");
    checkDB().exec("INSERT INTO kiste (ID, Bezeichnung, Lagerort) VALUES (5, 'Kiste A', 'Regal 1')");
    checkDB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge) VALUES (10, 1, 5, 9)");
    dialogs().answerFile(path("liste.xlsx"));
    trigger("mnBestandsliste");
    const import::Sheet sheet = import::readSpreadsheet(path("liste.xlsx"));
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(sheet.rows[1].cells.at(0).toString(), "NE555");
    EXPECT_EQ(sheet.rows[1].cells.at(6).toString(), "Regal 1");
    EXPECT_EQ(sheet.rows[1].cells.at(7).toDouble(), 9);
    expectNoReport();
}

} // namespace
