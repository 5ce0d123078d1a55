// Stock booked from the window beyond the stock sub-page, through the real offscreen window on SQLite and MariaDB:
// "Entnehmen …" and "Zugang …" where a page shows components rather than stock entries (the search page's hit and
// the BOM page's line: the user picks the stock entry in the dialog when the component has several, the page shows
// the new quantity and no record edit is left pending), and a count list read back from a spreadsheet.

#include "bompage/BomPage.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "search/SearchPage.h"
#include "stockpage/CountDialog.h"
#include "stockpage/LedgerPage.h"
#include "stockpage/MovementDialog.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using namespace testsupport;

namespace {

// What the movement dialog offered when it was answered.
struct Offered
{
    QStringList choices; // cboLagereintrag's items when it is shown, else empty
    QString label;       // lblLagereintrag when it is shown
};

class StockElsewhere : public MainWindowFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* sql :
             {"INSERT INTO `case` (ID, Bezeichnung) VALUES (10, 'SO8'), (11, '0805')",
              "INSERT INTO kiste (ID, Bezeichnung) VALUES (20, 'Kiste A'), (21, 'Kiste B')",
              "INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'A-Diode'), (2, 'R 2k2 0805'), (3, 'C-Leer')",
              "INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES "
              "(100, 1, 10, 20, 5), (101, 1, 10, 21, 1), (102, 2, 11, 20, 10)"})
            checkDB().exec(QString::fromUtf8(sql));
        reconnect();
    }
    int stored(int entry)
    {
        return db::queryValue(checkDB(), "SELECT Menge FROM bauteillager WHERE ID = :id", db::keyParam(entry)).toInt();
    }
    std::vector<db::Row> countedSoFar()
    {
        return db::queryRows(checkDB(), "SELECT BauteilLager_ID, Gezaehlt FROM inventur_posten ORDER BY "
                                        "BauteilLager_ID");
    }
    std::vector<db::Row> ledger()
    {
        return db::queryRows(checkDB(), "SELECT BauteilLager_ID, Art, Menge_alt, Menge_neu, Grund FROM lagerbuch "
                                        "ORDER BY ID");
    }
    // Answers the movement dialog once it is open: picks the choice beginning with `choice` (when given), types the
    // quantity and reason and presses Enter, as a user would.
    void answerMovement(const QString& choice, int quantity, const QString& reason, Offered* offered)
    {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<stockpage::MovementDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no movement dialog";
            QComboBox* choices = dialog->cboLagereintrag;
            if (!choices->isHidden())
                for (int i = 0; i < choices->count(); ++i)
                    offered->choices << choices->itemText(i);
            if (!dialog->lblLagereintrag->isHidden())
                offered->label = dialog->lblLagereintrag->text();
            if (!choice.isEmpty()) {
                const int index = choices->findText(choice, Qt::MatchStartsWith);
                EXPECT_GE(index, 0) << choice.toStdString();
                choices->setCurrentIndex(index);
            }
            dialog->edMenge->setFocus();
            dialog->edMenge->setValue(quantity);
            dialog->edGrund->setText(reason);
            QTest::keyClick(dialog->edMenge, Qt::Key_Return);
        });
    }
    search::SearchPage& searchPage() { return *frm().tabSuche; }
    void searchFor(const char* text)
    {
        frm().pgMain->setCurrentWidget(&searchPage());
        searchPage().edSuch->setText(QString::fromUtf8(text));
        ASSERT_TRUE(frm().qSuch.active() && !frm().qSuch.isEmpty()) << text;
    }
};

TEST_P(StockElsewhere, OnTheSearchPageTheUserPicksTheBoxAndSeesTheNewQuantity)
{
    // The component page shows A-Diode with an edit of a stock entry pending: it is saved before the booking.
    ASSERT_TRUE(frm().qBauteil.locate("ID", 1));
    ASSERT_TRUE(frm().qBLager.locate("ID", 101));
    frm().qBLager.edit();
    frm().qBLager.fieldByName("Lagernr").setAsString("F7");

    searchFor("A-D");
    Offered offered;
    answerMovement(QStringLiteral("A-Diode in Kiste B"), 1, QStringLiteral("Muster"), &offered);
    searchPage().btnSucheEntnehmen->click();
    EXPECT_EQ(offered.choices,
              QStringList({"A-Diode in Kiste A, SO8, Bestand 5", "A-Diode in Kiste B, SO8, Bestand 1"}))
        << "one choice per stock entry, with its box";
    EXPECT_EQ(std::pair(stored(100), stored(101)), std::pair(5, 0)) << "the chosen entry only";
    EXPECT_EQ(searchPage().lblSucheBestand->text(), "Gebucht: A-Diode in Kiste B, SO8, Bestand 0");
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT Lagernr FROM bauteillager WHERE ID = 101").toString(), "F7");
    EXPECT_FALSE(frm().qBLager.editing());
    EXPECT_EQ(frm().qBLager.fieldByName("ID").asInteger(), 101);
    EXPECT_EQ(frm().qBLager.fieldByName("Menge").asInteger(), 0) << "the component page shows it too";

    // Putting in, into the first entry; then more taken out than there is: refused, nothing written.
    answerMovement(QStringLiteral("A-Diode in Kiste A"), 4, QString(), &offered);
    searchPage().btnSucheZugang->click();
    EXPECT_EQ(stored(100), 9);
    EXPECT_EQ(searchPage().lblSucheBestand->text(), "Gebucht: A-Diode in Kiste A, SO8, Bestand 9");
    answerMovement(QStringLiteral("A-Diode in Kiste A"), 10, QString(), &offered);
    searchPage().btnSucheEntnehmen->click();
    EXPECT_EQ(stored(100), 9);
    ASSERT_FALSE(errorLines().isEmpty());
    EXPECT_TRUE(errorLines().first().contains("im Lagereintrag 100 sind nur 9 Stück, 10 sollten entnommen werden"))
        << errorLines().first().toStdString();
    EXPECT_EQ(ledger(), (std::vector<db::Row>{{101, QStringLiteral("Entnahme"), 1, 0, QStringLiteral("Muster")},
                                              {100, QStringLiteral("Zugang"), 5, 9, QString()}}));
}

TEST_P(StockElsewhere, ASingleStockEntryIsShownWithoutAChoiceAndNoneIsTold)
{
    searchFor("R 2k2");
    Offered offered;
    answerMovement(QString(), 3, QString(), &offered);
    searchPage().btnSucheEntnehmen->click();
    EXPECT_TRUE(offered.choices.isEmpty()) << "nothing to choose";
    EXPECT_EQ(offered.label, "R 2k2 0805 in Kiste A, 0805, Bestand 10");
    EXPECT_EQ(stored(102), 7);

    searchFor("C-Leer");
    dialogs().expectMessage();
    searchPage().btnSucheZugang->click();
    ASSERT_FALSE(dialogs().calls().empty());
    EXPECT_EQ(dialogs().calls().back().text, "Das Bauteil hat keinen Lagereintrag.");
    EXPECT_EQ(ledger().size(), 1u);
    expectNoReport();
}

TEST_P(StockElsewhere, OnTheBomPageTheLinesComponentIsBookedAndTheLineCountedAnew)
{
    QFile file(folder().filePath(QStringLiteral("platine.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
               "\"R1-R4\",\"2k2\",\"Resistor_SMD:R_0805_2012Metric\",\"4\",\"\"\n"
               "\"U1\",\"555\",\"Package_DIP:DIP-8_W7.62mm\",\"1\",\"\"\n");
    file.close();
    bompage::BomPage& page = *frm().tabStueckliste;
    frm().pgMain->setCurrentWidget(&page);
    dialogs().answerFile(file.fileName());
    page.btnBomDatei->click();
    ASSERT_EQ(page.grdBom->rowCount(), 2);
    ASSERT_EQ(page.grdBom->item(0, 4)->text(), "R 2k2 0805");
    ASSERT_TRUE(frm().qBauteil.locate("ID", 2));
    ASSERT_EQ(frm().qBLager.fieldByName("Menge").asInteger(), 10);

    page.grdBom->setCurrentCell(0, 0);
    Offered offered;
    answerMovement(QString(), 4, QStringLiteral("Muster"), &offered);
    page.btnBomEntnehmen->click();
    EXPECT_EQ(offered.label, "R 2k2 0805 in Kiste A, 0805, Bestand 10");
    EXPECT_EQ(stored(102), 6);
    EXPECT_EQ(page.grdBom->item(0, 7)->text(), "6") << "the line shows the new stock";
    EXPECT_EQ(page.grdBom->currentRow(), 0);
    EXPECT_EQ(frm().qBLager.fieldByName("Menge").asInteger(), 6) << "and the component page";
    EXPECT_FALSE(frm().qBLager.editing());

    answerMovement(QString(), 2, QString(), &offered);
    page.btnBomZugang->click();
    EXPECT_EQ(stored(102), 8);
    EXPECT_EQ(page.grdBom->item(0, 7)->text(), "8");

    // A line without a component has nothing to book on.
    page.grdBom->setCurrentCell(1, 0);
    dialogs().expectMessage();
    page.btnBomEntnehmen->click();
    ASSERT_FALSE(dialogs().calls().empty());
    EXPECT_EQ(dialogs().calls().back().text, "Der Zeile ist kein Bauteil zugeordnet.");
    EXPECT_EQ(ledger(), (std::vector<db::Row>{{102, QStringLiteral("Entnahme"), 10, 6, QStringLiteral("Muster")},
                                              {102, QStringLiteral("Zugang"), 6, 8, QString()}}));
    expectNoReport();
}

// "Inventur …": a count list saved as a spreadsheet from the count dialog and read back into it.
TEST_P(StockElsewhere, ACountListSavedAsASpreadsheetIsReadBack)
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("Zählliste.xlsx"));
    stockpage::LedgerPage& ledger = *frm().tabLagerbuch;
    frm().pgMain->setCurrentWidget(&ledger);
    bool driven = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<stockpage::CountDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no count dialog";
        dialog->cboInventurKiste->setCurrentText("Kiste A");
        dialog->btnInventurBeginnen->click();
        db::Dataset& lines = *dialog->grdInventur->dataSource()->dataset();
        ASSERT_EQ(lines.recordCount(), 2) << "the entries of Kiste A";
        for (int counted : {3, 6}) { // "Eintragen" goes to the next line
            dialog->edGezaehlt->setValue(counted);
            dialog->btnGezaehlt->click();
        }
        // Saved as a spreadsheet from the grid's menu, as the user would.
        dialogs().answerFile(saved);
        QAction* save = nullptr;
        for (QAction* action : dialog->grdInventur->actions())
            if (action->text() == QStringLiteral("Als Tabellendokument speichern"))
                save = action;
        ASSERT_NE(save, nullptr);
        save->trigger();
        ASSERT_TRUE(QFile(saved).open(QIODevice::ReadOnly));

        // Entered anew by mistake, then the saved list read back over it.
        ASSERT_TRUE(lines.locate(QStringLiteral("Lagereintrag"), 100));
        dialog->edGezaehlt->setValue(9);
        dialog->btnGezaehlt->click();
        EXPECT_EQ(countedSoFar(), (std::vector<db::Row>{{100, 9}, {102, 6}}));
        dialogs().answerFile(saved);
        dialog->btnInventurLesen->click();
        EXPECT_EQ(countedSoFar(), (std::vector<db::Row>{{100, 3}, {102, 6}})) << "the counts of the workbook";

        // A workbook that is no count list changes nothing and says why.
        const QString other = dir.filePath(QStringLiteral("andere.xlsx"));
        QFile broken(other);
        EXPECT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("PK\x03\x04 keine Arbeitsmappe");
        broken.close();
        dialogs().answerFile(other);
        dialog->btnInventurLesen->click();
        EXPECT_EQ(countedSoFar(), (std::vector<db::Row>{{100, 3}, {102, 6}}));

        dialogs().expectMessage();
        dialog->btnInventurBuchen->click();
        driven = true;
        dialog->reject();
    });
    ledger.btnInventur->click();
    ASSERT_TRUE(driven);
    EXPECT_EQ(std::pair(stored(100), stored(102)), std::pair(3, 6));
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(errorLines().first().contains("andere.xlsx")) << errorLines().first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, StockElsewhere, ::testing::Values(Engine::Sqlite, Engine::Mysql), engineName);

} // namespace
