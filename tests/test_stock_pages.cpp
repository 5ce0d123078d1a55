// Stock movements in the window: "Entnehmen …" and "Zugang …" on the stock sub-page, the page "Lagerbuch" with its
// filter and "Stornieren", and a typed quantity's ledger row, through the real offscreen window on SQLite.

#include "db/Rows.h"
#include "editing/BoxPage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "stock/ManufacturerParts.h"
#include "stock/MinimumStock.h"
#include "stockpage/CountDialog.h"
#include "stockpage/LedgerPage.h"
#include "stockpage/MoveDialog.h"
#include "stockpage/MovementDialog.h"
#include "support/DesktopSandbox.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

using namespace testsupport;
using testsupport::DesktopSandbox;

namespace {

// Clicks through the stock pages of the real main window and compares what the page shows with
// what the tables hold. The fixture seeds two components with one stock entry each, then
// reconnects the window so that it loads them. A click that opens a dialog does not return until
// the dialog closes, so a test queues its answer with a zero timer before clicking; message boxes
// are answered in advance through dialogs(). Rows written through checkDB() after the start are
// not in the window's data sets until those are refreshed or moved.
class StockPages : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in the base SetUp only leaves that function, so the check after it keeps
        // the seeding from running on a window that was not set up.
        MainWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The quantities in the tests start here: entry 100 holds 5 A-Diode in Kiste A, entry 101
        // holds 7 B-Widerstand in Kiste B. The backticks are needed because CASE is an SQL
        // keyword.
        for (const char* sql : {"INSERT INTO `case` (ID, Bezeichnung) VALUES (10, 'SO8')",
                                "INSERT INTO kiste (ID, Bezeichnung) VALUES (20, 'Kiste A'), (21, 'Kiste B')",
                                "INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'A-Diode'), (2, 'B-Widerstand')",
                                "INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES "
                                "(100, 1, 10, 20, 5), (101, 2, 10, 21, 7)"})
            checkDB().exec(QString::fromUtf8(sql));
        // Calling the timer's handler by hand runs the window's start again on the seeded rows,
        // without waiting for the timer.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
    }
    editing::StockSubPage& stockPage() { return *frm().tabBauteil->tabBLager; }
    int stored(int entry)
    {
        // Read from the table and not from qBLager, so a booking that is merely displayed does not
        // pass.
        return db::queryValue(checkDB(), "SELECT Menge FROM bauteillager WHERE ID = :id", db::keyParam(entry)).toInt();
    }
    // Answers the movement dialog once it is open: types the quantity and reason and presses Enter.
    void answerMovement(int quantity, const QString& reason, QString* shown = nullptr)
    {
        // The timer fires inside the dialog's own event loop. The lambda copies its captures
        // because answerMovement has returned by then; the string behind "shown" must therefore
        // live until the click is over.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<stockpage::MovementDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no movement dialog";
            if (shown)
                *shown = dialog->lblLagereintrag->text();
            // A spin box may leave the focus to a child such as its line edit, so both count.
            QWidget* focused = dialog->focusWidget();
            EXPECT_TRUE(focused == dialog->edMenge || (focused && focused->parent() == dialog->edMenge))
                << "the quantity has the focus";
            dialog->edMenge->setValue(quantity);
            dialog->edGrund->setText(reason);
            // Enter has to accept the dialog from the quantity field; while the dialog stays open,
            // the click that opened it does not return.
            QTest::keyClick(dialog->edMenge, Qt::Key_Return);
        });
    }
};

// Entry 100 goes from 5 to 2 and then to 12. The refused taking of 13 must change neither the
// quantity nor the ledger.
TEST_F(StockPages, TakingOutAndPuttingInBookAtOnceAndLeaveNoEditPending)
{
    // The buttons book on the current stock entry, so the test depends on the page standing on
    // entry 100.
    ASSERT_EQ(frm().qBLager.fieldByName("ID").asInteger(), 100);
    QString shown;
    answerMovement(3, QStringLiteral("Reparatur"), &shown);
    // The dialog is opened and answered within this click, so "shown" is filled and the booking
    // finished when it returns.
    stockPage().btnEntnehmen->click();
    EXPECT_EQ(shown, "A-Diode in Kiste A, Bestand 5");
    EXPECT_EQ(stored(100), 2);
    EXPECT_EQ(frm().qBLager.fieldByName("Menge").asInteger(), 2) << "the page shows the new quantity";
    EXPECT_FALSE(frm().qBLager.editing());

    answerMovement(10, QString());
    stockPage().btnZugang->click();
    EXPECT_EQ(stored(100), 12);

    // More than there is: refused, with how many there are.
    answerMovement(13, QString());
    // The refusal comes after the dialog was accepted, and it arrives as a line in the error log.
    stockPage().btnEntnehmen->click();
    EXPECT_EQ(stored(100), 12);
    ASSERT_FALSE(errorLines().isEmpty());
    EXPECT_TRUE(errorLines().first().contains("im Lagereintrag 100 sind nur 12 Stück, 13 sollten entnommen werden"))
        << errorLines().first().toStdString();
    // The whole ledger is compared: the second row starts at 2, where the first ended, and a row
    // for the refused 13 would make the lists differ.
    EXPECT_EQ(db::queryRows(checkDB(), "SELECT Art, Menge_alt, Menge_neu, Grund FROM lagerbuch ORDER BY ID"),
              (std::vector<db::Row>{{QStringLiteral("Entnahme"), 5, 2, QStringLiteral("Reparatur")},
                                    {QStringLiteral("Zugang"), 2, 12, QString()}}));
}

// Three movements are made in three ways (dialog, typed quantity, plain INSERT), then the ledger
// is opened from the component, opened from a box, and filtered by kind.
TEST_F(StockPages, TheLedgerPageShowsAComponentsHistoryAndTakesAMovementBack)
{
    // 5 - 2 = 3, which is the "vorher" of the correction that follows.
    answerMovement(2, QString());
    stockPage().btnEntnehmen->click();
    // A quantity typed and saved is a "Korrektur".
    frm().qBLager.edit();
    frm().qBLager.fieldByName("Menge").setAsInteger(9);
    frm().qBLager.post();
    // This row differs from the other two in component, box and kind, so it shows whether a filter
    // works. Its 0 -> 7 matches the 7 stored in entry 101, which the cancellation at the end
    // needs.
    checkDB().exec("INSERT INTO lagerbuch (BauteilLager_ID, Bauteil_ID, Kiste_ID, Bauteil, Menge_alt, Menge_neu, Art) "
                   "VALUES (101, 2, 21, 'B-Widerstand', 0, 7, 'Zugang')");

    // The button carries the current component over into the ledger page's filter.
    stockPage().btnLagerbuch->click();
    stockpage::LedgerPage& ledger = *frm().tabLagerbuch;
    EXPECT_EQ(frm().pgMain->currentWidget(), &ledger);
    EXPECT_EQ(ledger.edLagerbuchBauteil->text(), "A-Diode");
    // Kept as a reference, so the row counts and cells read further down are those of the latest
    // filter.
    const ui::DatasetModel& rows = ledger.grdLagerbuch->datasetModel();
    ASSERT_EQ(rows.rowCount(), 2) << "only the component's movements";
    // Finds a column by its title, so the test does not depend on the column order. A missing
    // title comes back as a text naming it, which makes the failed comparison readable.
    const auto cell = [&](int row, const char* title) {
        for (int column = 0; column < rows.columnCount(); ++column)
            if (rows.headerData(column, Qt::Horizontal).toString() == QLatin1String(title))
                return rows.data(rows.index(row, column)).toString();
        return QStringLiteral("<no column %1>").arg(title);
    };
    EXPECT_EQ(std::tuple(cell(0, "Art"), cell(0, "vorher"), cell(0, "Bestand")),
              std::tuple(QStringLiteral("Korrektur"), QStringLiteral("3"), QStringLiteral("9")))
        << "newest first";
    EXPECT_EQ(cell(1, "Art"), "Entnahme");

    // From the box page, the box's history.
    frm().pgMain->setCurrentWidget(frm().tabKiste);
    // The ledger button uses the current box, so the data set has to stand on Kiste B first.
    ASSERT_TRUE(frm().qKiste.locate("ID", 21));
    frm().tabKiste->btnKisteLagerbuch->click();
    EXPECT_EQ(frm().pgMain->currentWidget(), &ledger);
    EXPECT_EQ(ledger.edLagerbuchKiste->text(), "Kiste B");
    // Entry 100 lies in Kiste A, so its two movements must be gone.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(cell(0, "Bauteil"), "B-Widerstand");
    ledger.edLagerbuchKiste->clear();

    // Filtered by kind; then every component's.
    ledger.edLagerbuchBauteil->clear();
    // With both name fields empty, the single row left is due to the kind alone.
    ledger.cboLagerbuchArt->setCurrentText("Zugang");
    ledger.btnLagerbuchZeigen->click();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(cell(0, "Bauteil"), "B-Widerstand");

    // "Stornieren" takes the current movement back, once.
    ledger.cboLagerbuchArt->setCurrentIndex(0);
    ledger.btnLagerbuchZeigen->click();
    frm().tabLagerbuch->grdLagerbuch->setFocus();
    // Entnahme, Korrektur and Zugang are all back, with the newest in the first row.
    ASSERT_TRUE(frm().tabLagerbuch->grdLagerbuch->datasetModel().rowCount() == 3);
    // The answer has to be queued before the click, because the question is asked during it.
    dialogs().answer(ui::mbYes);
    ledger.btnLagerbuchStorno->click(); // the newest: the Zugang of 7 into entry 101
    // Taking back 0 -> 7 leaves 7 - 7 = 0. The cancellation is a movement of its own and becomes
    // the newest row.
    EXPECT_EQ(stored(101), 0);
    EXPECT_EQ(cell(0, "Art"), "Storno");
    expectNoReport();
}

// "Umlagern …": to another box as a new stock entry, then back into the first one.
TEST_F(StockPages, MovingStockMakesTwoLedgerRowsAndShowsBothEntries)
{
    // Gives A-Diode a second entry, in Kiste B, as a target that already exists; the refresh
    // brings it into the page.
    checkDB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (102, 1, 10, 21, 1)");
    frm().qBLager.refresh();
    ASSERT_EQ(frm().qBLager.recordCount(), 2);
    frm().qBLager.locate("ID", 100);
    // Queues the dialog's answer, then clicks. The target must match the list text exactly,
    // including the stock shown in it, so the text changes with the quantities booked before.
    const auto move = [&](const QString& target, int quantity) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<stockpage::MoveDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no move dialog";
            const int index = dialog->cboZiel->findText(target);
            ASSERT_GE(index, 0) << target.toStdString();
            dialog->cboZiel->setCurrentIndex(index);
            dialog->edMenge->setValue(quantity);
            dialog->accept();
        });
        stockPage().btnUmlagern->click();
    };
    // 5 - 2 = 3 on one side and 1 + 2 = 3 on the other.
    move("Lagereintrag 102: Kiste B, SO8, Bestand 1", 2);
    EXPECT_EQ(std::pair(stored(100), stored(102)), std::pair(3, 3));
    move("neuer Lagereintrag in Kiste A", 1);
    // The entry just made has the highest ID, which is how the test finds it.
    const int added = db::queryValue(checkDB(), "SELECT MAX(ID) FROM bauteillager").toInt();
    EXPECT_EQ(std::pair(stored(100), stored(added)), std::pair(2, 1));
    EXPECT_EQ(frm().qBLager.recordCount(), 3) << "the page shows the new entry";
    // Two moves with two rows each, one for the entry that gives and one for the entry that
    // receives.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM lagerbuch WHERE Art = 'Umlagerung'").toInt(), 4);
    expectNoReport();
}

// "Inventur …": a box counted in the dialog, its list kept, the difference booked.
TEST_F(StockPages, ABoxIsCountedInTheCountDialogAndItsDifferenceBooked)
{
    stockpage::LedgerPage& ledger = *frm().tabLagerbuch;
    frm().pgMain->setCurrentWidget(&ledger);
    bool driven = false;
    // The whole count is driven inside the dialog's event loop. Capturing by reference works here
    // because the test's frame is still waiting in the click that opens the dialog. An ASSERT only
    // leaves the lambda, so "driven" tells whether it ran to its end.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<stockpage::CountDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no count dialog";
        dialog->cboInventurKiste->setCurrentText("Kiste A");
        dialog->btnInventurBeginnen->click();
        const ui::DatasetModel& lines = dialog->grdInventur->datasetModel();
        ASSERT_EQ(lines.rowCount(), 1) << "the entries of Kiste A";
        QStringList headers;
        for (int column = 0; column < lines.columnCount(); ++column)
            headers << lines.headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Lagereintrag", "Bauteil", "Kiste", "Gehäuse", "Soll", "Gezählt"}));
        dialog->chkInventurBlind->setChecked(true);
        EXPECT_EQ(lines.columnCount(), 5) << "a blind count shows no expected quantity";
        // Drops launches recorded earlier, so the one taken after the click belongs to the
        // print-out.
        DesktopSandbox::instance().forgetLaunches();
        dialog->btnInventurDrucken->click();
        const auto launches = DesktopSandbox::instance().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u);
        QFile printed(launches[0].value(1));
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << launches[0].join(' ').toStdString();
        const QByteArray html = printed.readAll();
        // The column titles' umlauts as entities, as every print-out writes them.
        EXPECT_TRUE(html.contains("<b>Zählliste</b>") && html.contains("A-Diode") && html.contains("Gez&auml;hlt"))
            << html.left(600).toStdString();
        EXPECT_FALSE(html.contains("Soll")) << "printed blind";
        // 3 counted against 5 in stock gives the booking 5 -> 3 expected at the end.
        dialog->edGezaehlt->setValue(3);
        dialog->btnGezaehlt->click();
        EXPECT_EQ(db::queryValue(checkDB(), "SELECT Gezaehlt FROM inventur_posten").toInt(), 3)
            << "kept in the database at once";
        // Read back from a saved list: a line of another box refuses the whole file.
        QTemporaryDir dir;
        // The file is closed when the lambda returns, so its bytes are written before readCounted
        // opens it.
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            return file.fileName();
        };
        // The line for entry 100 would be acceptable by itself; that the count stays 3 and not 2
        // shows that nothing of the file was taken. The guard turns the exception into the error
        // line checked at the end.
        ui::guard(dialog, [&] { dialog->readCounted(write("fremd.csv", "Lagereintrag;Gezählt\n100;2\n101;1\n")); });
        EXPECT_EQ(db::queryValue(checkDB(), "SELECT Gezaehlt FROM inventur_posten").toInt(), 3) << "nothing taken";
        // A byte order mark and an additional column must not disturb the reading; a second error
        // line would fail the count at the end.
        ui::guard(dialog, [&] {
            dialog->readCounted(write("liste.csv", "\xEF\xBB\xBFLagereintrag;Bauteil;Gezählt\n100;A-Diode;3\n"));
        });
        dialogs().expectMessage();
        dialog->btnInventurBuchen->click();
        driven = true;
        // Closes the dialog, so that the click on btnInventur returns.
        dialog->reject();
    });
    ledger.btnInventur->click();
    ASSERT_TRUE(driven);
    EXPECT_EQ(stored(100), 3);
    EXPECT_EQ(stored(101), 7) << "Kiste B is not counted";
    ASSERT_FALSE(dialogs().calls().empty());
    EXPECT_TRUE(dialogs().calls().back().text.startsWith("Inventur ")) << dialogs().calls().back().text.toStdString();
    EXPECT_EQ(db::queryRows(checkDB(), "SELECT Art, Menge_alt, Menge_neu FROM lagerbuch"),
              (std::vector<db::Row>{{QStringLiteral("Inventur"), 5, 3}}));
    EXPECT_EQ(ledger.grdLagerbuch->datasetModel().rowCount(), 1) << "the page shows what the count booked";
    ASSERT_EQ(errorLines().size(), 1);
    EXPECT_TRUE(errorLines().first().contains("Lagereintrag 101 steht nicht in der Zählliste"))
        << errorLines().first().toStdString();
}

// The minimum is the component's: shown with its stock entries, saved when left, and counted at the start.
TEST_F(StockPages, AMinimumIsEditedWithTheStockEntriesAndCountedInTheStatusBarAtTheStart)
{
    QSpinBox* minimum = stockPage().edMindestbestand;
    EXPECT_EQ(minimum->value(), 0);
    minimum->setValue(8);
    // setValue() does not emit editingFinished, so the test emits it as leaving the field would;
    // that is what saves the value.
    emit minimum->editingFinished();
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT Menge FROM mindestbestand WHERE Bauteil_ID = 1").toInt(), 8);
    frm().qBauteil.next();
    EXPECT_EQ(minimum->value(), 0) << "B-Widerstand has none";
    frm().qBauteil.first();
    EXPECT_EQ(minimum->value(), 8);

    // A new start of the window counts again: A-Diode has 5 of at least 8, and B-Widerstand has no
    // minimum, which makes one component.
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    EXPECT_EQ(frm().stBar->currentMessage(),
              "1 Bauteil(e) unter dem Mindestbestand: „Nachbestellen“ auf der Seite „Lagerbuch“");
    expectNoReport();
}

// Maker and part number are the component's too: shown with its stock entries, saved when left, emptied with both
// fields.
TEST_F(StockPages, ManufacturerAndMpnAreEditedWithTheStockEntries)
{
    // Written past the window, so the data set has to leave the component and come back before the
    // fields show it.
    stock::setManufacturerPart(checkDB(), 1, {QStringLiteral("Vishay"), QStringLiteral("CRCW0805")});
    frm().qBauteil.next();
    frm().qBauteil.first();
    QLineEdit* maker = stockPage().edHersteller;
    QLineEdit* mpn = stockPage().edMPN;
    EXPECT_EQ(maker->text(), "Vishay");
    EXPECT_EQ(mpn->text(), "CRCW0805");
    mpn->setText(QStringLiteral(" CRCW08051K00FKEA "));
    // One field's signal saves both: the maker stays Vishay, and the part number is stored without
    // the spaces around it.
    emit mpn->editingFinished();
    EXPECT_EQ(stock::manufacturerPartOf(checkDB(), 1),
              (stock::ManufacturerPart{QStringLiteral("Vishay"), QStringLiteral("CRCW08051K00FKEA")}));
    frm().qBauteil.next();
    EXPECT_EQ(maker->text(), "") << "B-Widerstand has none";
    frm().qBauteil.first();
    EXPECT_EQ(mpn->text(), "CRCW08051K00FKEA");
    maker->clear();
    mpn->clear();
    emit mpn->editingFinished();
    // With both fields empty the row itself is removed, not kept with empty texts.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM bauteil_hersteller").toInt(), 0);
    expectNoReport();
}

// "Nachbestellen" writes what is still short when the user confirms: what another workstation ordered meanwhile
// is not ordered again, and the user is told, as on the BOM page.
TEST_F(StockPages, ReorderingTellsWhatWasNotOrderedAsShown)
{
    checkDB().exec("INSERT INTO adr (ID, Bezeichnung) VALUES (30, 'Reichelt')");
    checkDB().exec("INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) VALUES "
                   "(200, 1, 30, 100, 'D-1')");
    // 5 in stock against a minimum of 8 leaves 3 to order.
    stock::setMinimum(checkDB(), 1, 8);
    dialogs().answer(ui::mbYes);
    dialogs().expectMessage();
    // Runs while the question is open and plays the other workstation: its open order of 3 brings
    // 5 up to 8, so nothing is short any more when the user's Yes takes effect. The caption check
    // keeps other message boxes from adding orders.
    dialogs().onCall = [this](const ScriptedDialogs::Call& call) {
        if (call.caption == "Nachbestellen")
            checkDB().exec("INSERT INTO bestellen (Bauteil_ID, Menge, Status) VALUES (1, 3, 0)");
    };
    frm().pgMain->setCurrentWidget(frm().tabLagerbuch);
    frm().tabLagerbuch->btnNachbestellen->click();
    dialogs().onCall = nullptr;
    // The single order is the one inserted by the hook, so the program wrote none.
    EXPECT_EQ(db::queryValue(checkDB(), "SELECT COUNT(*) FROM bestellen WHERE Bauteil_ID = 1").toInt(), 1);
    ASSERT_EQ(dialogs().calls().size(), 2u);
    EXPECT_EQ(dialogs().calls()[1].text,
              "Nicht alles wie angezeigt bestellt:\nA-Diode: inzwischen bestellt, nicht noch einmal");
    expectNoReport();
}

} // namespace
