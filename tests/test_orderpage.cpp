// The order page in the real main window: the order buttons, the pick lists and what each choice writes
// into the order, the defaults of a new order, and the names the order grid shows for its keys.

#include "db/Dataset.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "editing/SupplierSubPage.h"
#include "orders/OrderPage.h"
#include "support/OrderFixture.h"
#include "support/PickLists.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/IntComboBox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace testsupport;

namespace {

// The tests act as a user would, through clicks, list choices and keystrokes, and then compare two
// views of the result: what the page's controls and datasets show, and what stored() finds in the
// table for an order ID. The two can differ while a change is pending, so a test has to click
// spOSave before it expects a choice in stored(). OrderListKeys derives from this class and uses
// the same helpers on both engines.
class OrderPageTest : public OrderFixture
{
protected:
    // Keeps the list's order and its empty item, which becomes an empty string, so one comparison
    // with an expected list checks number, order and the leading empty item together.
    QStringList items(const ui::IntComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // Finds the item by its text, so that the tests do not depend on positions or keys. The ASSERT
    // ends only this helper, not the calling test: if the text is not offered, the failure is
    // recorded and the test goes on with the list as it was.
    void chooseText(ui::IntComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        choose(list, index);
    }
    // Selecting the old text first makes the keystrokes replace it; without that, typing 12 would
    // add digits to the quantity already shown.
    void typeQuantity(const QString& text)
    {
        page().dbedBestellMenge->setFocus();
        page().dbedBestellMenge->selectAll();
        QTest::keyClicks(page().dbedBestellMenge, text);
    }
};

// Each case opens one sub-page of a component, clicks the order button there and expects a
// finished record, not a pending one: the dataset is back in Browse and the row can already be
// read by its ID. The quantity is then typed and saved as a second step on that same order.
TEST_F(OrderPageTest, OrderButtonsStoreAnOrderAndShowItWithTheFocusInTheQuantity)
{
    editing::ComponentPage& components = *frm().tabBauteil;
    struct Case
    {
        const char* name;
        int component;
        QWidget* subPage;
        const char* button;
        int detail; // current stock or supplier entry, 0: none
        // An empty QVariant expects null in the table, a 0 expects a stored zero. The component
        // page leaves BauteilLager_ID null, while the stock sub-page without an entry writes 0.
        QVariant lager, adr, lief1;
        const char* bestellNr;
        const char* shownStockEntry;
    } cases[] = {
        {"component page", 1, components.tabBBauteil, "btnBestellBauteil1", 0, {}, {}, {}, nullptr, ""},
        {"stock entry", 1, components.tabBLager, "btnBestellBauteil2", 100, 100, {}, {}, nullptr, "SO8 / Kiste A"},
        {"empty stock sub-page", 3, components.tabBLager, "btnBestellBauteil2", 0, 0, {}, {}, nullptr, ""},
        {"supplier entry", 1, components.tabBAdr, "btnBestellBauteil3", 201, 101, 201, 30, "C-101", "DIP8 / Kiste B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frm().pgMain->setCurrentWidget(&components);
        ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), c.component));
        components.pgBauteil->setCurrentWidget(c.subPage);
        // Component 3 has no stock entry to go to, so its case skips the locate and orders from
        // the empty sub-page.
        if (c.detail != 0) {
            ASSERT_TRUE((c.subPage == components.tabBLager ? frm().qBLager : frm().qBAdr)
                            .locate(QStringLiteral("ID"), c.detail));
        }
        click(c.button);

        EXPECT_EQ(frm().pgMain->currentWidget(), &page());
        EXPECT_EQ(QApplication::focusWidget(), page().dbedBestellMenge);
        EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Browse) << "stored at once";
        // Read after the click, when the new order is the current record; all later checks use
        // this ID.
        const int id = frm().qBestell.fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(stored(id, "Bauteil_ID").toInt(), c.component);
        EXPECT_EQ(stored(id, "Bezeichnung"), frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).value());
        EXPECT_EQ(stored(id, "Status").toInt(), 0);
        // toInt() turns null into 0 as well, so only this check proves that the state was really
        // written as 0.
        EXPECT_FALSE(stored(id, "Status").isNull());
        // Compares the nulls first, since the toInt() comparison after it cannot tell a null key
        // from a stored 0.
        EXPECT_EQ(stored(id, "BauteilLager_ID").isNull(), c.lager.isNull());
        EXPECT_EQ(stored(id, "BauteilLager_ID").toInt(), c.lager.toInt());
        EXPECT_EQ(stored(id, "BauteilAdr_ID").toInt(), c.adr.toInt());
        EXPECT_EQ(stored(id, "Lief1_Adr_ID").toInt(), c.lief1.toInt());
        // A nullptr becomes a null QString, which compares equal to an empty one, so the cases
        // without an order number match a null column.
        EXPECT_EQ(stored(id, "Lief1_BestellNr").toString(), QString::fromUtf8(c.bestellNr));
        EXPECT_EQ(page().cboBestellBauteil->currentText(),
                  frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString());
        EXPECT_EQ(page().cboBestellCase->currentText(), QString::fromUtf8(c.shownStockEntry));
        typeQuantity(QStringLiteral("12"));
        click("spOSave");
        EXPECT_EQ(stored(id, "Menge").toInt(), 12);
    }
    expectNoReport();
}

// Goes from an order with a component to a new one without, and then gives the new one a
// component. The entry lists depend on the component, so they are filled, emptied and filled
// again, while the component and supplier lists keep their items throughout.
TEST_F(OrderPageTest, ANewOrderShowsEmptyListsAndNeedsAComponentForItsEntries)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Lief1_Adr_ID, Status) VALUES "
               "(300, 1, 100, 31, 1)"});
    showOrderPage();
    EXPECT_EQ(page().cboBestellBauteil->currentText(), QStringLiteral("A-Diode"));
    EXPECT_EQ(items(page().cboBestellCase), QStringList({"", "DIP8 / Kiste B", "SO8 / Kiste A"}))
        << "a stock entry whose package is gone is not offered";
    EXPECT_EQ(items(page().cboBestellAdr), QStringList({"", "Conrad / DIP8 / Kiste B", "Reichelt / SO8 / Kiste A"}));
    EXPECT_EQ(items(page().cboBestellAdr1), QStringList({"", "Conrad", "Mouser", "Reichelt"}));

    click("spONew");
    // A new order's null keys select the empty item at index 0. That differs from index -1, which
    // a list shows for a key it does not contain.
    for (ui::IntComboBox* list : {page().cboBestellBauteil, page().cboBestellAdr1, page().cboBestellAdr2}) {
        EXPECT_EQ(list->itemIndex(), 0) << list->objectName().toStdString();
        EXPECT_EQ(list->currentText(), QString());
    }
    // Stock and supplier entries belong to a component; without one the lists are disabled and do
    // not even hold the empty item.
    for (ui::IntComboBox* list : {page().cboBestellCase, page().cboBestellAdr}) {
        EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
        EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
    }
    EXPECT_EQ(page().dbBestelltStatus->text(), QStringLiteral("offen"));

    // Choosing the component enables the stock list and fills it, starting on the empty item. The
    // order matters: before this choice there is no stock entry that could be found by its text.
    chooseText(page().cboBestellBauteil, QStringLiteral("A-Diode"));
    EXPECT_TRUE(page().cboBestellCase->isEnabled());
    EXPECT_EQ(page().cboBestellCase->itemIndex(), 0);
    chooseText(page().cboBestellCase, QStringLiteral("SO8 / Kiste A"));
    click("spOSave");
    const int id = frm().qBestell.fieldByName(QStringLiteral("ID")).asInteger();
    // The test never typed a name; it came from the component choice.
    EXPECT_EQ(stored(id, "Bezeichnung").toString(), QStringLiteral("A-Diode"));
    EXPECT_EQ(stored(id, "BauteilLager_ID").toInt(), 100);
    EXPECT_EQ(stored(id, "Status").toInt(), 0);
    expectNoReport();
}

// The entries 100 and 200 belong to component 1, so an order that changes its component must not
// keep them. The test changes to another component first and to none afterwards, and looks at the
// table only at the end.
TEST_F(OrderPageTest, ChoosingAComponentNamesTheOrderAndDropsItsEntries)
{
    // The name 'Dioden' differs from the component's own name, so the later text can only come
    // from the choice.
    addOrders({"INSERT INTO bestellen (ID, Bezeichnung, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID) VALUES "
               "(300, 'Dioden', 1, 100, 200)"});
    showOrderPage();
    EXPECT_EQ(page().cboBestellAdr->currentText(), QStringLiteral("Reichelt / SO8 / Kiste A"));

    chooseText(page().cboBestellBauteil, QStringLiteral("B-Widerstand"));
    EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Edit) << "pending for the record buttons";
    EXPECT_EQ(page().DBEdit34->text(), QStringLiteral("B-Widerstand"));
    EXPECT_EQ(items(page().cboBestellCase), QStringList({"", "SO8 / Kiste B"}));
    // Both entry lists fall back to the empty item, although the new component has a stock entry
    // to offer: the choice does not pick one by itself.
    EXPECT_EQ(page().cboBestellCase->itemIndex(), 0);
    EXPECT_EQ(page().cboBestellAdr->itemIndex(), 0);

    // Index 0 is the empty item. It takes the component away and with it the items of both entry
    // lists.
    choose(page().cboBestellBauteil, 0);
    EXPECT_EQ(page().DBEdit34->text(), QStringLiteral("B-Widerstand")) << "the empty item keeps the name";
    EXPECT_FALSE(page().cboBestellCase->isEnabled());
    EXPECT_EQ(page().cboBestellCase->count(), 0);
    click("spOSave");
    for (const char* column : {"Bauteil_ID", "BauteilLager_ID", "BauteilAdr_ID"})
        EXPECT_TRUE(stored(300, column).isNull()) << column;
    EXPECT_EQ(stored(300, "Bezeichnung").toString(), QStringLiteral("B-Widerstand"));
    expectNoReport();
}

// Supplier entry 200 stands for supplier 31, order number R-100 and stock entry 100. Choosing it
// writes 31 and R-100 into the first place that is null or 0, but only when 31 is in neither place
// yet. With 30 in the first place, the second gets 31 and R-100; with 30 and 32 both stay; with 31
// already in the second, the free first place stays empty and the old number 'alt' is kept.
TEST_F(OrderPageTest, ASupplierEntryFillsTheFirstFreeSupplierPlace)
{
    struct Case
    {
        const char* name;
        // Inserted as it stands into the VALUES list below, so the four values must follow the
        // order of the columns there.
        const char* lief; // Lief1_Adr_ID, Lief1_BestellNr, Lief2_Adr_ID, Lief2_BestellNr as SQL values
        int lief1;
        const char* nr1;
        int lief2;
        const char* nr2;
    } cases[] = {
        {"both free", "NULL, NULL, NULL, NULL", 31, "R-100", 0, ""},
        {"both free, stored as 0", "0, NULL, 0, NULL", 31, "R-100", 0, ""},
        {"first taken", "30, 'x', 0, NULL", 30, "x", 31, "R-100"},
        {"both taken", "30, 'x', 32, 'y'", 30, "x", 32, "y"},
        {"already the first", "31, 'alt', 0, NULL", 31, "alt", 0, ""},
        {"already the second", "0, NULL, 31, 'alt'", 0, "", 31, "alt"},
    };
    // Raised before each use, so the cases work on orders 301 to 306 and none sees what an earlier
    // one wrote.
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++id;
        // The buffer behind qPrintable() lives until the end of this statement, long enough for
        // the call but not for a pointer kept beyond it.
        addOrders({qPrintable(QStringLiteral("INSERT INTO bestellen (ID, Bauteil_ID, Lief1_Adr_ID, Lief1_BestellNr, "
                                             "Lief2_Adr_ID, Lief2_BestellNr) VALUES (%1, 1, %2)")
                                  .arg(id)
                                  .arg(QString::fromUtf8(c.lief)))});
        showOrderPage();
        gotoOrder(id);
        chooseText(page().cboBestellAdr, QStringLiteral("Reichelt / SO8 / Kiste A"));
        EXPECT_EQ(page().cboBestellCase->currentText(), QStringLiteral("SO8 / Kiste A"))
            << "its stock entry comes along";
        click("spOSave");
        EXPECT_EQ(stored(id, "BauteilAdr_ID").toInt(), 200);
        EXPECT_EQ(stored(id, "BauteilLager_ID").toInt(), 100);
        // toInt() reads null and 0 alike, so an expected 0 accepts either form of a free place;
        // the cases are about which place is filled.
        EXPECT_EQ(stored(id, "Lief1_Adr_ID").toInt(), c.lief1);
        EXPECT_EQ(stored(id, "Lief1_BestellNr").toString(), QString::fromUtf8(c.nr1));
        EXPECT_EQ(stored(id, "Lief2_Adr_ID").toInt(), c.lief2);
        EXPECT_EQ(stored(id, "Lief2_BestellNr").toString(), QString::fromUtf8(c.nr2));
        // Leaves the order page, so that the next round enters it again after inserting its own
        // order.
        frm().pgMain->setCurrentIndex(0);
    }
    expectNoReport();
}

// The order number belongs to a supplier entry, not to a supplier. It is copied only when the
// order has a supplier entry and the chosen supplier is the one of that entry. Order 300 has entry
// 200 of Reichelt, so Reichelt brings R-100 into either place, while Conrad leaves 'alt1',
// although component 1 has a Conrad entry with the number C-101. Order 301 has no entry, so even
// Reichelt changes nothing.
TEST_F(OrderPageTest, ASupplierTakesTheOrderNumberOnlyFromTheOrdersOwnSupplierEntry)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilAdr_ID, Lief1_BestellNr, Lief2_BestellNr) VALUES "
               "(300, 1, 200, 'alt1', 'alt2'), (301, 1, NULL, 'alt1', 'alt2')"});
    struct Case
    {
        int order;
        int place; // 1 or 2
        const char* supplier;
        const char* number; // expected order number of that place afterwards
    } cases[] = {
        {300, 1, "Reichelt", "R-100"}, // the supplier of entry 200
        {300, 2, "Reichelt", "R-100"},
        {300, 1, "Conrad", "alt1"},
        {301, 1, "Reichelt", "alt1"}, // no supplier entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("order %1, place %2, %3").arg(c.order).arg(c.place).arg(c.supplier).toStdString());
        // The cases share two orders, and an earlier case may have written R-100. The update goes
        // past the page, so reconnect() and showOrderPage() have to follow it for the page to
        // start from the reset numbers.
        checkDB().exec(QStringLiteral("UPDATE bestellen SET Lief1_BestellNr = 'alt1', Lief2_BestellNr = 'alt2'"));
        reconnect();
        showOrderPage();
        gotoOrder(c.order);
        chooseText(c.place == 1 ? page().cboBestellAdr1 : page().cboBestellAdr2, QString::fromUtf8(c.supplier));
        click("spOSave");
        // Kept in a variable because stored() gets a plain pointer into it, which must stay valid
        // during the call.
        const QByteArray column = QStringLiteral("Lief%1_BestellNr").arg(c.place).toUtf8();
        EXPECT_EQ(stored(c.order, column.constData()).toString(), QString::fromUtf8(c.number));
        frm().pgMain->setCurrentIndex(0);
    }
    expectNoReport();
}

// The empty item has two meanings in the table: the component and its entries become null, the two
// supplier places become 0. Code that looks for a free supplier place therefore has to accept 0 as
// well as null.
TEST_F(OrderPageTest, TheEmptyItemStoresNullForEntriesButZeroForSuppliers)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Lief1_Adr_ID, Lief2_Adr_ID) "
               "VALUES (300, 1, 100, 200, 31, 30)"});
    showOrderPage();
    // The component comes last on purpose: its empty item clears the two entry lists, and after
    // that they would have no item 0 left to choose.
    for (ui::IntComboBox* list : {page().cboBestellCase, page().cboBestellAdr, page().cboBestellAdr1,
                                  page().cboBestellAdr2, page().cboBestellBauteil})
        choose(list, 0);
    click("spOSave");
    for (const char* column : {"Bauteil_ID", "BauteilLager_ID", "BauteilAdr_ID"})
        EXPECT_TRUE(stored(300, column).isNull()) << column;
    // Both checks are needed, because toInt() alone would also accept a null column.
    for (const char* column : {"Lief1_Adr_ID", "Lief2_Adr_ID"}) {
        EXPECT_FALSE(stored(300, column).isNull()) << column;
        EXPECT_EQ(stored(300, column).toInt(), 0) << column;
    }
    expectNoReport();
}

// Filling a list again could lose the shown choice, so neither typing in another field nor opening
// and closing the list may do it. The rename in the table makes a refill visible: the text would
// change from SO8 to SOIC8.
TEST_F(OrderPageTest, ClosingAListWithoutAChoiceOrTypingAQuantityRefillsNothing)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID) VALUES (300, 1, 100)"});
    showOrderPage();
    // Renamed behind the page's back: a refill would show the new name.
    checkDB().exec(QStringLiteral("UPDATE `case` SET Bezeichnung = 'SOIC8' WHERE ID = 10"));
    typeQuantity(QStringLiteral("7"));
    openAndClose(page().cboBestellCase);
    EXPECT_EQ(page().cboBestellCase->currentText(), QStringLiteral("SO8 / Kiste A"));
    EXPECT_EQ(frm().qBestell.fieldByName(QStringLiteral("BauteilLager_ID")).asInteger(), 100);
    // Saving does not refill the list either: the old text is still there afterwards.
    click("spOSave");
    EXPECT_EQ(stored(300, "Menge").toInt(), 7);
    EXPECT_EQ(page().cboBestellCase->currentText(), QStringLiteral("SO8 / Kiste A"));
    expectNoReport();
}

// A choice or a copy must survive a glance into a list, on both engines.
class OrderListKeys : public OrderPageTest, public ::testing::WithParamInterface<Engine>
{
protected:
    // Hands the test parameter to the fixture, so each TEST_P body of this class runs once for
    // every engine it is instantiated with.
    Engine engine() const override { return GetParam(); }
};

// A copy is a record in the Insert state whose keys were set by the program and not by a choice in
// the lists. The lists must still show those keys, and closing them without a choice must not
// write another key, such as that of the empty item, into the copy.
TEST_P(OrderListKeys, ACopyShowsItsKeysInTheListsAndAGlanceIntoThemKeepsThem)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Lief1_Adr_ID, Lief2_Adr_ID) "
               "VALUES (300, 1, 100, 200, 31, 30)"});
    showOrderPage();
    click("spOCopy");
    ASSERT_EQ(frm().qBestell.state(), db::DatasetState::Insert);
    const struct
    {
        ui::IntComboBox* list;
        const char* shown;
    } lists[] = {
        {page().cboBestellBauteil, "A-Diode"},
        {page().cboBestellCase, "SO8 / Kiste A"},
        {page().cboBestellAdr, "Reichelt / SO8 / Kiste A"},
        {page().cboBestellAdr1, "Reichelt"},
        {page().cboBestellAdr2, "Conrad"},
    };
    // All lists are checked before the first one is opened, so a wrong text here comes from the
    // copying and not from a glance into a list.
    for (const auto& l : lists) {
        EXPECT_TRUE(l.list->isEnabled()) << l.list->objectName().toStdString();
        EXPECT_EQ(l.list->currentText(), QString::fromUtf8(l.shown)) << l.list->objectName().toStdString();
    }
    for (const auto& l : lists)
        openAndClose(l.list);
    click("spOSave");
    const int copy = frm().qBestell.fieldByName(QStringLiteral("ID")).asInteger();
    // With the ID still at 300, the key checks below would read the original order and pass
    // without saying anything about the copy.
    ASSERT_NE(copy, 300);
    const struct
    {
        const char* column;
        int key;
    } keys[] = {{"Bauteil_ID", 1},
                {"BauteilLager_ID", 100},
                {"BauteilAdr_ID", 200},
                {"Lief1_Adr_ID", 31},
                {"Lief2_Adr_ID", 30}};
    for (const auto& k : keys)
        EXPECT_EQ(stored(copy, k.column).toInt(), k.key) << k.column;
    expectNoReport();
}

// The table has no order, so the choice itself has to start one and then stay visible in it. Only
// the component and the supplier lists take part, because the two entry lists offer nothing
// without a component.
TEST_P(OrderListKeys, AChoiceOnAnEmptyTableStaysShownAndAGlanceIntoTheListKeepsIt)
{
    const struct
    {
        ui::IntComboBox* list;
        const char* text;
        const char* column;
        int key;
    } cases[] = {
        {page().cboBestellBauteil, "A-Diode", "Bauteil_ID", 1},
        {page().cboBestellAdr1, "Conrad", "Lief1_Adr_ID", 30},
        {page().cboBestellAdr2, "Mouser", "Lief2_Adr_ID", 32},
    };
    showOrderPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Holds in the later rounds only because spOAbort at the end of each round drops the order
        // that the choice began.
        ASSERT_TRUE(frm().qBestell.isEmpty());
        chooseText(c.list, QString::fromUtf8(c.text));
        EXPECT_EQ(c.list->currentText(), QString::fromUtf8(c.text));
        openAndClose(c.list);
        EXPECT_EQ(c.list->currentText(), QString::fromUtf8(c.text));
        EXPECT_EQ(frm().qBestell.fieldByName(QString::fromUtf8(c.column)).asInteger(), c.key);
        click("spOAbort");
    }
    expectNoReport();
}

// After the abort there is no current order, so no other record's component can refill the entry
// lists. The items of the abandoned order's component must go all the same, both at once and in
// the next new order.
TEST_P(OrderListKeys, AnAbandonedFirstOrderLeavesNoEntriesOfItsComponentForTheNext)
{
    showOrderPage();
    click("spONew");
    chooseText(page().cboBestellBauteil, QStringLiteral("A-Diode"));
    // The empty item and the two stock entries of component 1. This shows that there is something
    // to clear, without which the checks after the abort would prove nothing.
    ASSERT_EQ(page().cboBestellCase->count(), 3);
    click("spOAbort");
    ASSERT_TRUE(frm().qBestell.isEmpty());
    for (const char* step : {"after the abort", "in the next new order"}) {
        SCOPED_TRACE(step);
        for (ui::IntComboBox* list : {page().cboBestellCase, page().cboBestellAdr}) {
            EXPECT_FALSE(list->isEnabled()) << list->objectName().toStdString();
            EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
        }
        // Prepares the second pass: the first one checks the state after the abort and then begins
        // a new order, the second finds the Insert state and clicks nothing more.
        if (frm().qBestell.state() != db::DatasetState::Insert)
            click("spONew");
    }
    expectNoReport();
}

TV_ON_BOTH_ENGINES(OrderListKeys);

// An order outlives its component: the component's column says it was deleted, the other columns show their
// separators alone.
TEST_F(OrderPageTest, TheGridNamesTheKeysAndAnOrderOfADeletedComponentSaysSo)
{
    // Component 9 and the entries 999 and 998 do not exist. The supplier places hold 0 and null,
    // the two forms of no supplier, and both must show as an empty cell.
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Lief1_Adr_ID, Lief2_Adr_ID) "
               "VALUES (300, 1, 100, 200, 31, 30), (301, 9, 999, 998, 0, NULL)"});
    showOrderPage();
    struct Case
    {
        const char* title;
        const char* named;   // order 300
        const char* missing; // order 301
    } cases[] = {
        {"Bauteil", "A-Diode", "(Bauteil gelöscht)"},
        {"Lager/Geh", "SO8 / Kiste A", " / "},
        {"Adr/Lager/Geh", "Reichelt / SO8 / Kiste A", " /  / "},
        {"Lief1_Adr", "Reichelt", ""},
        {"Lief2_Adr", "Conrad", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell(page().grdBestell, 0, QString::fromUtf8(c.title)), QString::fromUtf8(c.named)) << c.title;
        EXPECT_EQ(cell(page().grdBestell, 1, QString::fromUtf8(c.title)), QString::fromUtf8(c.missing)) << c.title;
    }
    gotoOrder(301);
    // Key 9 is set but not in the list, so nothing is selected; the supplier key 0 below selects
    // the empty item instead.
    EXPECT_EQ(page().cboBestellBauteil->itemIndex(), -1);
    EXPECT_FALSE(page().cboBestellCase->isEnabled());
    EXPECT_FALSE(page().cboBestellAdr->isEnabled());
    EXPECT_EQ(page().cboBestellAdr1->itemIndex(), 0);
    expectNoReport();
}

// The expected captions stand in column order, so the test also notices when editable columns
// change places. The flags are read from row 0, which is why one order has to exist.
TEST_F(OrderPageTest, TheGridEditsOnlyTheFieldsThatAreNotReadOnly)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, Status) VALUES (300, 1, 0)"});
    const ui::DatasetModel& model = page().grdBestell->datasetModel();
    QStringList editable;
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.flags(model.index(0, column)) & Qt::ItemIsEditable)
            editable << model.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(editable, QStringList({"Bezeichnung", "Menge", "Lief1_BestellNr", "Lief1_EPreis", "Lief2_BestellNr",
                                     "Lief2_EPreis"}));
}

// The table's places: sizes and rows as given; a column may move right as a whole to make room for its
// captions, so places within a column are checked from the column's first control.
TEST_F(OrderPageTest, TheUpperPanelKeepsTheTablesSizesRowsAndDistances)
{
    // dx repeats what the table's x values give: panBestOffen has 164 - 77 = 87 and
    // btnBestellLagerBuch 539 - 440 = 99. A new x for a control needs a new dx in its row, and a
    // new x for a column's first control needs one in every row of that column.
    struct Case
    {
        const char* name;
        const char* column; // the control the table's distance is counted from
        int dx;             // table x minus the column control's table x
        QRect table;        // x, y, width, height as the table gives them
    } cases[] = {
        {"DBEdit34", "DBEdit34", 0, {77, 5, 213, 21}},
        {"cboBestellBauteil", "DBEdit34", 0, {77, 29, 213, 21}},
        {"dbBestelltStatus", "DBEdit34", 0, {77, 53, 80, 21}},
        {"panBestOffen", "DBEdit34", 87, {164, 53, 21, 21}},
        {"panBestBestellt", "DBEdit34", 111, {188, 53, 21, 21}},
        {"panBestGeliefert", "DBEdit34", 135, {212, 53, 21, 21}},
        {"panBestEingelagert", "DBEdit34", 159, {236, 53, 21, 21}},
        {"spBestelltFilter", "DBEdit34", 190, {267, 53, 23, 22}},
        {"dbedBestellMenge", "dbedBestellMenge", 0, {440, 5, 78, 21}},
        {"btnBestellLagerBuch", "dbedBestellMenge", 99, {539, 5, 102, 21}},
        {"cboBestellCase", "dbedBestellMenge", 0, {440, 29, 201, 21}},
        {"cboBestellAdr", "dbedBestellMenge", 0, {440, 53, 201, 21}},
    };
    for (const Case& c : cases) {
        const auto* control = page().Panel23->findChild<QWidget*>(QString::fromUtf8(c.name));
        const auto* column = page().Panel23->findChild<QWidget*>(QString::fromUtf8(c.column));
        ASSERT_TRUE(control && column) << c.name;
        const QRect at = control->geometry();
        EXPECT_EQ(at.x() - column->x(), c.dx) << c.name;
        // A column may only move to the right, so the table's x is a lower limit, while the
        // distance checked before it is exact.
        EXPECT_GE(at.x(), c.table.x()) << c.name;
        EXPECT_EQ(at.y(), c.table.y()) << c.name;
        EXPECT_EQ(at.height(), c.table.height()) << c.name;
        if (control != page().btnBestellLagerBuch) // at least as wide as the table: wider when its text needs it
            EXPECT_EQ(at.width(), c.table.width()) << c.name;
        else
            EXPECT_GE(at.width(), c.table.width());
    }
}

// The order page at the window's smallest size, at the platform's font and at larger ones: every caption of
// the upper panels is shown whole and no control covers another or reaches past its panel.
class OrderPageLayout : public OrderFixture, public ::testing::WithParamInterface<int>
{
protected:
    // The font is set before the base set-up, so that whatever is created there already measures
    // its texts with it. The parameter is added to the platform's own size: 9 points with the
    // parameter 4 give 13.
    void SetUp() override
    {
        FFont = QApplication::font();
        QFont larger = FFont;
        larger.setPointSizeF(FFont.pointSizeF() + GetParam());
        QApplication::setFont(larger);
        OrderFixture::SetUp();
    }
    // The reverse of SetUp(). The font belongs to the whole application, so it has to be put back
    // or later tests would run with the larger one.
    void TearDown() override
    {
        OrderFixture::TearDown();
        QApplication::setFont(FFont);
    }

    // Looks at direct children only, because their geometry is given in the panel's coordinates
    // and can be compared with each other and with the panel. isHidden() leaves out controls
    // hidden on purpose, whether or not the panel itself is on screen.
    static void expectWholeAndApart(QWidget* panel)
    {
        const std::string panelName = panel->objectName().toStdString();
        QList<QWidget*> children;
        for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                children << child;
        // Without children the loops below would check nothing and the test would pass.
        ASSERT_FALSE(children.isEmpty()) << panelName;
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QWidget* child = children[i];
            const std::string name = child->objectName().toStdString();
            EXPECT_TRUE(panel->contentsRect().contains(child->geometry())) << name << " reaches past " << panelName;
            // Only labels and push buttons have a caption whose size hint tells the width it
            // needs; an edit field or a list may be narrower than its content.
            if (qobject_cast<const QLabel*>(child) || qobject_cast<const QPushButton*>(child)) {
                EXPECT_GE(child->width(), child->sizeHint().width()) << name << " is cut off";
            }
            // Starting at i + 1 takes each pair once. Rectangles that merely touch share no pixel
            // and do not count as covering.
            for (qsizetype j = i + 1; j < children.size(); ++j)
                EXPECT_FALSE(child->geometry().intersects(children[j]->geometry()))
                    << name << " covers " << children[j]->objectName().toStdString();
        }
    }

private:
    QFont FFont;
};

TEST_P(OrderPageLayout, AtTheSmallestWindowNoCaptionIsCutOffAndNoControlCoversAnother)
{
    showOrderPage();
    // The minimum size follows from the layout, so the layout is brought up to date before it is
    // read. processEvents() then lets the resize reach the panels before they are measured.
    frm().layout()->activate();
    frm().resize(frm().minimumSize());
    QApplication::processEvents();
    // Makes sure the window really took this size; at a larger one the checks below could pass
    // without proving anything.
    ASSERT_EQ(frm().size(), frm().minimumSize());
    for (QWidget* panel : {page().Panel23, page().Panel24, static_cast<QWidget*>(page().GroupBox1),
                           static_cast<QWidget*>(page().GroupBox2)})
        expectWholeAndApart(panel);
    for (QWidget* panel : {page().Panel23, page().Panel24})
        EXPECT_TRUE(page().rect().contains(panel->geometry())) << panel->objectName().toStdString();
    EXPECT_GT(page().grdBestell->height(), 0);
}

INSTANTIATE_TEST_SUITE_P(FontSizes, OrderPageLayout, ::testing::Values(0, 2, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores; parameter 2 gives
                             // PlusPoints2.
                             return "PlusPoints" + std::to_string(info.param);
                         });

} // namespace
