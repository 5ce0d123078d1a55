// The order states on the order page: texts and colours, the squares, the state filter, the grid's colours,
// and booking a delivered order into stock, which writes stock and order together or not at all.

#include "db/Dataset.h"
#include "editing/ComponentPage.h"
#include "orders/OrderPage.h"
#include "orders/StateSquare.h"
#include "support/OrderFixture.h"
#include "support/PickLists.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/IntComboBox.h"
#include "ui/SpeedButton.h"

#include <QHeaderView>
#include <QImage>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace testsupport;

namespace {

// Takes red from the low byte and blue from the high one, the reverse of the usual 0xRRGGBB. For
// example, 16752800 is 0xFFA0A0 and gives red 160, green 160, blue 255, a light blue.
QColor bgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// A state shows in several places that have to agree: the field of the current record, the status
// text and its colour, the grid cell and the stored row. The helpers read one place each, so a
// test can show that a pending state has reached the page but not the table.
class OrderStateTest : public OrderFixture
{
protected:
    QColor statusColour() { return page().dbBestelltStatus->palette().color(QPalette::Base); }
    // The colour expected where no state colour applies, as for an order whose state is null.
    QColor window() { return page().palette().color(QPalette::Base); }
    QString statusText() { return page().dbBestelltStatus->text(); }
    // A fatal ASSERT is possible only in a function returning void, so this one records the
    // failure with the name and returns null.
    orders::StateSquare* square(const char* name)
    {
        auto* found = page().findChild<orders::StateSquare*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void clickSquare(const char* name) { QTest::mouseClick(square(name), Qt::LeftButton); }
    int stock(int id) { return value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = %1").arg(id)).toInt(); }
    bool canBook() { return page().btnBestellLagerBuch->isEnabled(); }
    // The colour the grid painted in the middle of the left edge of a cell.
    QColor painted(int row, const QString& title)
    {
        ui::DBGrid* grid = page().grdBestell;
        const ui::DatasetModel& model = grid->datasetModel();
        int column = 0;
        while (column < model.columnCount() && model.headerData(column, Qt::Horizontal).toString() != title)
            ++column;
        // visualRect() counts from the viewport's corner, so the viewport is grabbed and not the
        // whole grid, whose headers would shift the position.
        const QRect rect = grid->visualRect(model.index(row, column));
        const QImage image = grid->viewport()->grab().toImage();
        // The sample has to hit the background and not the text, hence a place just inside the
        // left edge.
        return image.pixelColor(rect.left() + 2, rect.center().y());
    }
};

// Codes 0, 1 and 2 have their own text and colour. The codes 3, 7 and -1 all show as eingelagert,
// so an unexpected number does not leave the status blank; only null does, and it keeps the window
// colour.
TEST_F(OrderStateTest, EachStateHasItsTextAndColour)
{
    addOrders({"INSERT INTO bestellen (ID, Status) VALUES (300, 0), (301, 1), (302, 2), (303, 3), (304, 7), "
               "(305, -1), (306, NULL)"});
    struct Case
    {
        int order;
        const char* text;
        int colour; // 0x00BBGGRR; -1: the window colour
    } cases[] = {
        {300, "offen", 10526975},
        {301, "bestellt", 10551295},
        {302, "geliefert", 10551200},
        {303, "eingelagert", 16752800},
        {304, "eingelagert", 16752800},
        {305, "eingelagert", 16752800},
        {306, "", -1},
    };
    showOrderPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        gotoOrder(c.order);
        const QColor expected = c.colour < 0 ? window() : bgr(c.colour);
        EXPECT_EQ(statusText(), QString::fromUtf8(c.text));
        EXPECT_EQ(statusColour(), expected);
        // Taken before moveTo() below makes another record current. Record numbers count from 0
        // like the grid's rows, so the number serves for both cell() and painted().
        const int row = frm().qBestell.recNo();
        EXPECT_EQ(cell(page().grdBestell, row, QStringLiteral("Status")), QString::fromUtf8(c.text));
        frm().qBestell.moveTo(row == 0 ? 1 : 0); // the painted row unselected
        EXPECT_EQ(painted(row, QStringLiteral("Status")), expected);
    }
    EXPECT_EQ(bgr(10526975), QColor(255, 160, 160)) << "light red: the low byte is red";
    expectNoReport();
}

// Three colours compete for a cell: the selection's navy, the button face of lookup columns, and
// the window colour. Order 301 in row 1 is read while order 300 is current, so that the selection
// does not hide the grey.
TEST_F(OrderStateTest, SelectedCellsAreNavyAndLookupColumnsGreyForStoredOrders)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, Status) VALUES (300, 1, 0), (301, 2, 1)"});
    showOrderPage();
    gotoOrder(300);
    const QColor buttonFace = page().grdBestell->palette().color(QPalette::Button);
    EXPECT_EQ(painted(1, QStringLiteral("Bauteil")), buttonFace);
    EXPECT_EQ(painted(1, QStringLiteral("Lief2_Adr")), buttonFace);
    EXPECT_EQ(painted(1, QStringLiteral("Menge")), window());
    page().grdBestell->setCurrentIndex(page().grdBestell->datasetModel().index(0, 2));
    EXPECT_EQ(painted(0, QStringLiteral("Menge")), QColor(0, 0, 128));

    click("spONew"); // a new order's lookup columns are not yet grey
    const int newRow = frm().qBestell.recNo();
    // The new row is the current one; without clearing selection and focus its cell could be navy,
    // and the check for the window colour would fail.
    page().grdBestell->clearSelection();
    page().grdBestell->clearFocus();
    EXPECT_EQ(painted(newRow, QStringLiteral("Bauteil")), window());
    expectNoReport();
}

// The order is stored as 1, so each click shows a difference between the pending state and the
// table. Booking is possible only at 2, and the button follows the pending state at once, without
// a save.
TEST_F(OrderStateTest, SquaresLeaveTheStatePendingAndAbortRestoresIt)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Status) VALUES (300, 1, 100, 1)"});
    showOrderPage();
    struct Case
    {
        const char* square;
        int code;
        const char* text;
        bool canBook;
    } cases[] = {
        {"panBestEingelagert", 3, "eingelagert", false},
        {"panBestGeliefert", 2, "geliefert", true},
        {"panBestOffen", 0, "offen", false},
        {"panBestBestellt", 1, "bestellt", false},
    };
    // hints[i] belongs to cases[i], so both arrays must be kept in the same order.
    const char* hints[] = {"Eingelagert", "Geliefert", "Offen", "Bestellt"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.square);
        EXPECT_EQ(square(c.square)->toolTip(), QString::fromUtf8(hints[i]));
        clickSquare(c.square);
        EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Edit);
        EXPECT_EQ(frm().qBestell.fieldByName(QStringLiteral("Status")).asInteger(), c.code);
        EXPECT_EQ(statusText(), QString::fromUtf8(c.text));
        EXPECT_EQ(canBook(), c.canBook);
        EXPECT_EQ(stored(300, "Status").toInt(), 1) << "nothing is saved";
    }
    // The last case left the state at its stored value 1, so a different one is set first to give
    // the abort something to undo.
    clickSquare("panBestGeliefert");
    click("spOAbort");
    EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Browse);
    EXPECT_EQ(statusText(), QStringLiteral("bestellt"));
    EXPECT_EQ(statusColour(), bgr(10551295));
    EXPECT_FALSE(canBook());
    expectNoReport();
}

// Order 300 alone meets all three conditions. Orders 301 to 304 lack the component or the stock
// entry, once as 0 and once as null, and 305 to 307 are in another state or in none.
TEST_F(OrderStateTest, BookingNeedsAComponentAStockEntryAndTheDeliveredState)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Status) VALUES "
               "(300, 1, 100, 2), (301, 0, 100, 2), (302, NULL, 100, 2), (303, 1, 0, 2), (304, 1, NULL, 2), "
               "(305, 1, 100, 1), (306, 1, 100, 3), (307, 1, 100, NULL)"});
    showOrderPage();
    const std::pair<int, bool> cases[] = {{300, true},  {301, false}, {302, false}, {303, false},
                                          {304, false}, {305, false}, {306, false}, {307, false}};
    for (const auto& [order, enabled] : cases) {
        gotoOrder(order);
        EXPECT_EQ(canBook(), enabled) << order;
    }
    expectNoReport();
}

// The cases build on each other: order 300 raises stock entry 100 from 5 to 9, and order 301
// expects the 9 to stay, so their order must not change.
TEST_F(OrderStateTest, BookingAddsTheQuantityAndStoresTheOrder)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES "
               "(300, 1, 100, 4, 2), (301, 1, 100, NULL, 2), (302, 1, 101, 4, 2)"});
    struct Case
    {
        int order;
        int stockEntry;
        int quantityAfter;
    } cases[] = {
        {300, 100, 9}, // 5 + 4
        {301, 100, 9}, // a null quantity books 0
        {302, 101, 4}, // a null stock quantity counts as 0
    };
    showOrderPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        gotoOrder(c.order);
        // Read before the booking, to compare with the value after it: booking changes the
        // quantity of the stock entry but not its change date.
        const QVariant changed =
            value(QStringLiteral("SELECT AendDatum FROM bauteillager WHERE ID = %1").arg(c.stockEntry));
        click("btnBestellLagerBuch");
        EXPECT_EQ(stock(c.stockEntry), c.quantityAfter);
        EXPECT_EQ(value(QStringLiteral("SELECT AendDatum FROM bauteillager WHERE ID = %1").arg(c.stockEntry)), changed)
            << "the stock entry's change date stays";
        EXPECT_EQ(stored(c.order, "Status").toInt(), 3);
        // The order was inserted without a change date, so a value here was written by the
        // booking.
        EXPECT_FALSE(stored(c.order, "AendDatum").isNull());
        EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Browse);
        EXPECT_EQ(statusText(), QStringLiteral("eingelagert"));
        EXPECT_EQ(statusColour(), bgr(16752800));
        EXPECT_FALSE(canBook());
        EXPECT_EQ(frm().stBar->currentMessage(), QStringLiteral("Eingelagert: %1 Stück.").arg(c.order == 301 ? 0 : 4));
    }
    expectNoReport();
}

// The square only leaves state 2 pending, and the second booking has to work from that unsaved
// change and store it. The quantity is added again: 5 + 4 = 9, then 9 + 4 = 13.
TEST_F(OrderStateTest, BookingTwiceAfterGoingBackToDelivered)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2)"});
    showOrderPage();
    click("btnBestellLagerBuch");
    clickSquare("panBestGeliefert");
    EXPECT_TRUE(canBook());
    click("btnBestellLagerBuch");
    EXPECT_EQ(stock(100), 13);
    EXPECT_EQ(stored(300, "Status").toInt(), 3);
    expectNoReport();
}

TEST_F(OrderStateTest, TheStockSubPageShowsTheNewQuantityOnlyWhenItShowsThatComponent)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES "
               "(300, 1, 100, 4, 2), (301, 1, 100, 4, 2)"});
    db::Dataset& qBLager = frm().qBLager;
    // Reads from the open dataset, not from the table, and so tells what the stock sub-page shows.
    // The locate() moves that dataset's current record.
    const auto shownQuantity = [&qBLager](int stockEntry) {
        EXPECT_TRUE(qBLager.locate(QStringLiteral("ID"), stockEntry));
        return qBLager.fieldByName(QStringLiteral("Menge")).asInteger();
    };
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), 1));
    showOrderPage();
    gotoOrder(300);
    click("btnBestellLagerBuch");
    EXPECT_EQ(shownQuantity(100), 9);

    // Now the sub-page shows component 2, while the order booked next belongs to component 1.
    // Entry 110 would show 33 after a re-read; the expected 3 proves there was none, and the 13 of
    // entry 100 proves that the booking took place.
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), 2));
    // Changed behind the page's back: a reopening would show it.
    checkDB().exec(QStringLiteral("UPDATE bauteillager SET Menge = 33 WHERE ID = 110"));
    gotoOrder(301);
    click("btnBestellLagerBuch");
    EXPECT_EQ(stock(100), 13);
    EXPECT_EQ(shownQuantity(110), 3) << "the stock entries of another component are not re-read";
    expectNoReport();
}

// The entry is deleted only after the page is shown, so the button is still enabled and the
// booking itself has to notice. The order keeps state 2 in the table and in the dataset, and can
// be booked again.
TEST_F(OrderStateTest, AVanishedStockEntryIsReportedAndNothingIsWritten)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2)"});
    showOrderPage();
    checkDB().exec(QStringLiteral("DELETE FROM bauteillager WHERE ID = 100"));
    click("btnBestellLagerBuch");
    EXPECT_TRUE(reported(QStringLiteral("Lagereintrag 100 nicht gefunden")));
    EXPECT_EQ(stored(300, "Status").toInt(), 2);
    EXPECT_EQ(frm().qBestell.fieldByName(QStringLiteral("Status")).asInteger(), 2);
    EXPECT_TRUE(canBook());
}

TEST_F(OrderStateTest, TheFilterShowsTheCurrentOrdersStateAndReleasingShowsAll)
{
    addOrders({"INSERT INTO bestellen (ID, Status) VALUES (300, 0), (301, 1), (302, 2), (303, 1), (304, NULL)"});
    showOrderPage();
    // Collects the IDs of the rows the dataset lets through, in its order; the RowScope for each
    // row ends with its pass of the loop.
    const auto shownOrders = [this] {
        QList<int> ids;
        for (int row = 0; row < frm().qBestell.recordCount(); ++row) {
            db::Dataset::RowScope scope(frm().qBestell, row);
            ids << frm().qBestell.fieldByName(QStringLiteral("ID")).asInteger();
        }
        return ids;
    };
    // Order 303 has state 1, so the filter keeps 301 and 303. The same button clicked again takes
    // the filter off.
    gotoOrder(303);
    click("spBestelltFilter");
    EXPECT_TRUE(page().spBestelltFilter->down());
    EXPECT_EQ(shownOrders(), QList<int>({301, 303}));
    click("spBestelltFilter");
    EXPECT_EQ(shownOrders(), QList<int>({300, 301, 302, 303, 304}));

    // A null state gives nothing to compare with, so the button does not stay down and all five
    // orders remain visible.
    gotoOrder(304); // no state to filter on
    click("spBestelltFilter");
    EXPECT_FALSE(page().spBestelltFilter->down());
    EXPECT_EQ(shownOrders().size(), 5);
    expectNoReport();
}

TEST_F(OrderStateTest, CancellingTheFirstNewOrderLeavesEveryListOnTheEmptyItem)
{
    showOrderPage();
    click("spONew");
    ui::IntComboBox* lists[] = {page().cboBestellBauteil, page().cboBestellCase, page().cboBestellAdr,
                                page().cboBestellAdr1, page().cboBestellAdr2};
    // The component must be chosen first, since the stock list has no item 1 to choose before
    // that.
    choose(page().cboBestellBauteil, page().cboBestellBauteil->findText(QStringLiteral("A-Diode")));
    choose(page().cboBestellCase, 1);
    choose(page().cboBestellAdr1, 1);
    EXPECT_EQ(page().cboBestellCase->itemIndex(), 1);
    click("spOAbort");
    EXPECT_TRUE(frm().qBestell.isEmpty());
    for (ui::IntComboBox* list : lists)
        EXPECT_EQ(list->currentText(), QString()) << list->objectName().toStdString();
    // Only these lists are checked for index 0: the entry lists hold no items after the abort, so
    // an empty text is all they can show.
    for (ui::IntComboBox* list : {page().cboBestellBauteil, page().cboBestellAdr1})
        EXPECT_EQ(list->itemIndex(), 0) << list->objectName().toStdString();
    EXPECT_EQ(page().cboBestellCase->count(), 0) << "the entries belong to no component now";
    expectNoReport();
}

// The booking's two writes in one transaction, on both engines: when the order cannot be stored, the stock
// quantity is not raised either, and the order can be booked again.
class BookingRollback : public OrderFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
};

// The booking raises the stock quantity and stores the order's new state. If the quantity were
// kept after the order failed, the first check would find 9 instead of 5, and the repeated booking
// would end at 13 instead of 9.
TEST_P(BookingRollback, AFailedOrderPostLeavesTheStockUnchanged)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2)"});
    // The trigger refuses every update of an order but leaves the stock table alone, so only the
    // order's half of the booking fails. Each engine has its own statement for raising an error in
    // a trigger, and both use the same message, so one check fits both.
    checkDB().exec(GetParam() == Engine::Sqlite
                       ? QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE ON bestellen "
                                        "BEGIN SELECT RAISE(ABORT, 'Bestellung gesperrt'); END")
                       : QStringLiteral("CREATE TRIGGER refuse_order BEFORE UPDATE ON bestellen FOR EACH ROW "
                                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bestellung gesperrt'"));
    showOrderPage();
    click("btnBestellLagerBuch");
    EXPECT_TRUE(reported(QStringLiteral("Bestellung gesperrt")));
    EXPECT_EQ(value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(), 5);
    EXPECT_EQ(stored(300, "Status").toInt(), 2);
    // The dataset must return to 2 as well: with a 3 left in the field the button would be
    // disabled and the booking could not be repeated.
    EXPECT_EQ(frm().qBestell.fieldByName(QStringLiteral("Status")).asInteger(), 2);
    EXPECT_TRUE(page().btnBestellLagerBuch->isEnabled()) << "ready to be booked again";

    checkDB().exec(QStringLiteral("DROP TRIGGER refuse_order"));
    click("btnBestellLagerBuch");
    EXPECT_EQ(value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(), 9);
    EXPECT_EQ(stored(300, "Status").toInt(), 3);
}

TV_ON_BOTH_ENGINES(BookingRollback);

} // namespace
