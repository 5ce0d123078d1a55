// Counting a box with a scanner: the box's label begins its count, each stock entry's label makes its line current,
// and the quantity typed goes to that entry.

#include "db/Rows.h"
#include "scanpage/ScanField.h"
#include "stock/StockCount.h"
#include "stockpage/CountDialog.h"
#include "stockpage/FoundEntryDialog.h"
#include "support/ScanWorkshop.h"
#include "support/ScriptedDialogs.h"
#include "ui/DBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace testsupport;

namespace {

// Drives the count dialog as a user with a scanner would: label texts go into its scan field,
// quantities into the spin box, and buttons are clicked. The box label comes first, because it
// gives dialog.count() the nonzero value the entry labels and the booking work on. Progress is
// read from the dataset behind the grid, whose current line shows which entry the dialog is at;
// booked results are read from the database. A message must be announced through dialogs before
// the click that brings it up.
class ScanCount : public ScanWorkshopWithDialogs
{
protected:
    QString code(const char* prefix, int id) const
    {
        // Zeros fill the number up to six digits: "TVL" and 9999 give TVL009999, the text the
        // message check below expects.
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(id, 6, 10, QChar(u'0'));
    }
    // Returns the grid's own dataset rather than a copy, so fieldByName reads whichever line the
    // dialog has made current.
    db::Dataset& lines(stockpage::CountDialog& dialog) { return *dialog.grdInventur->dataSource()->dataset(); }
};

TEST_P(ScanCount, TheBoxLabelThenEachEntrysLabelAndItsCount)
{
    stockpage::CountDialog dialog(DB());
    dialog.edInventurScan->deliver(code("TVK", box));
    ASSERT_NE(dialog.count(), 0);
    EXPECT_EQ(lines(dialog).recordCount(), 2);

    // The small prefix is deliberate: a label must be recognised in either case.
    dialog.edInventurScan->deliver(code("tvl", capacitorStock));
    EXPECT_EQ(lines(dialog).fieldByName(QStringLiteral("Lagereintrag")).asInteger(), capacitorStock);
    dialog.edGezaehlt->setValue(37);
    dialog.btnGezaehlt->click();
    dialog.edInventurScan->deliver(code("TVL", resistorStock));
    EXPECT_EQ(lines(dialog).fieldByName(QStringLiteral("Lagereintrag")).asInteger(), resistorStock);
    dialog.edGezaehlt->setValue(251);
    dialog.btnGezaehlt->click();
    // Read from the database by the count's number, so this shows that the clicks stored both
    // quantities, not just that the grid displays them.
    for (const stock::CountLine& line : stock::countLines(DB(), dialog.count()))
        EXPECT_EQ(line.counted.toLongLong(), line.stockEntry == resistorStock ? 251 : 37);

    dialog.edInventurScan->deliver(code("TVL", 9999)); // not in this box
    EXPECT_EQ(dialog.lblInventur->text(), QStringLiteral("TVL009999 steht nicht in der Zählliste"));
    // A supplier's bag code is readable but has no meaning in a count, so it must be answered with
    // a hint.
    dialog.edInventurScan->deliver(QStringLiteral("{pbn:P,on:S,pc:C1,pm:X,qty:1}"));
    EXPECT_TRUE(dialog.lblInventur->text().startsWith(QStringLiteral("Beim Zählen gilt ein Kisten- oder Lagercode")));
    dialogs->expectMessage(); // what the count booked
    dialog.btnInventurBuchen->click();
    EXPECT_EQ(db::queryValue(DB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"),
                             db::keyParam(resistorStock))
                  .toInt(),
              251);
}

// A stock entry found in the box but not recorded: chosen by typing the component's name, listed with its count, and
// booked with the count.
TEST_P(ScanCount, AFoundEntryIsAddedListedAndBooked)
{
    // This component gets no stock entry here, so its line in the count can only come from the
    // found-entry dialog.
    const int diode = insert(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('D 1N4148')"));
    stockpage::CountDialog dialog(DB());
    dialog.edInventurScan->deliver(code("TVK", box));
    ASSERT_NE(dialog.count(), 0);
    // A failing ASSERT inside the lambda leaves only the lambda. The flag then stays false, and
    // the check after the click ends the test.
    bool driven = false;
    // The click below does not return while the modal dialog is open, so the steps are queued
    // first and run from the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* found = qobject_cast<stockpage::FoundEntryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(found, nullptr) << "no dialog for the found entry";
        EXPECT_FALSE(found->cboFundKiste->isEnabled()) << "the count's box is shown, not chosen";
        EXPECT_EQ(found->cboFundKiste->currentData().toInt(), box);
        QTest::keyClicks(found->cboFundBauteil->lineEdit(), QStringLiteral("D 1"));
        ASSERT_EQ(found->cboFundBauteil->count(), 1) << "only the component whose name begins so";
        EXPECT_EQ(found->cboFundBauteil->currentText(), QStringLiteral("D 1"));
        // Typing only narrows the list and leaves "D 1" as the text; the component is chosen by
        // its index.
        found->cboFundBauteil->setCurrentIndex(0);
        found->cboFundGehaeuse->setCurrentIndex(found->cboFundGehaeuse->findData(package));
        found->edFundGezaehlt->setValue(12);
        found->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        driven = true;
    });
    dialog.btnInventurGefunden->click();
    ASSERT_TRUE(driven);

    EXPECT_EQ(lines(dialog).recordCount(), 3);
    EXPECT_EQ(lines(dialog).fieldByName(QStringLiteral("Bauteil")).asString(), QStringLiteral("D 1N4148"))
        << "the new line is current";
    EXPECT_EQ(lines(dialog).fieldByName(QStringLiteral("Gezaehlt")).asInteger(), 12);
    // The entry's number is new, so it is taken from the current line before booking.
    const int entry = lines(dialog).fieldByName(QStringLiteral("Lagereintrag")).asInteger();
    dialogs->expectMessage(); // what the count booked
    dialog.btnInventurBuchen->click();
    const db::Params key = db::keyParam(entry);
    EXPECT_EQ(db::queryValue(DB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"), key).toInt(), 12);
    EXPECT_EQ(db::queryValue(DB(), QStringLiteral("SELECT Bauteil_ID FROM bauteillager WHERE ID = :id"), key).toInt(),
              diode);
    // A found entry had no recorded quantity, so its booking must run from 0 to 12, and exactly
    // once.
    EXPECT_EQ(db::queryValue(DB(),
                             QStringLiteral("SELECT COUNT(*) FROM lagerbuch WHERE BauteilLager_ID = :id AND Art = "
                                            "'Inventur' AND Menge_alt = 0 AND Menge_neu = 12"),
                             key)
                  .toInt(),
              1);
}

// TEST_P cases run only once they are instantiated; without this line none of the tests above
// would be executed.
TV_ON_BOTH_ENGINES(ScanCount);

} // namespace
