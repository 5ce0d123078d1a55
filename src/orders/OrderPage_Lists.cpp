// The order page's pick lists: filling them, showing the order's keys in them, and writing the user's choice.
#include "orders/OrderPage.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "db/SqlTable.h"
#include "orders/ComponentChoice.h"
#include "orders/OrderSql.h"
#include "ui/IntComboBox.h"

#include <QScopeGuard>
#include <QStringList>
#include <QTabWidget>

namespace orders {

namespace {

// The empty item (text "", key 0) first, then one item per row: the key in column 0, the text the other
// columns joined by " / ".
void fillList(ui::IntComboBox& list, const db::QueryRows& rows, int textColumns)
{
    list.clear();
    list.addItem(QString(), 0);
    for (int row = 0; row < rows.count(); ++row) {
        QStringList parts;
        for (int column = 1; column <= textColumns; ++column)
            parts << rows.asString(row, column);
        list.addItem(parts.join(QStringLiteral(" / ")), rows.asInteger(row, 0));
    }
}

int indexOfKey(const ui::IntComboBox& list, int key)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.itemInt(i) == key)
            return i;
    return -1;
}

void selectKey(ui::IntComboBox& list, int key)
{
    list.setItemIndex(indexOfKey(list, key));
}

// A list without a selection counts as the empty item.
int chosenKey(const ui::IntComboBox& list)
{
    const int index = list.itemIndex();
    return index < 0 ? 0 : list.itemInt(index);
}

// The tables the lists read, and the orders whose keys they show.
const QStringList ListedTables{QStringLiteral("bestellen"),    QStringLiteral("bauteil"),    QStringLiteral("adr"),
                               QStringLiteral("bauteillager"), QStringLiteral("bauteiladr"), QStringLiteral("case"),
                               QStringLiteral("kiste")};

} // namespace

void OrderPage::detachListHandlers()
{
    for (ui::IntComboBox* list : {cboBestellBauteil, cboBestellCase, cboBestellAdr, cboBestellAdr1, cboBestellAdr2})
        list->onCloseUp = {};
}

// The component and address lists show the tables as they are each time the page is entered: the addresses whole,
// of the components the first ones by name and the order's own, so that entering costs the same at any size.
void OrderPage::pgMainChange(QTabWidget* Sender)
{
    if (Sender->currentWidget() != this)
        return;
    uErrMessages::Enter(QStringLiteral("pgMainChange"));
    fillLists();
    uErrMessages::Leave();
}

// After the datasets of `table` (empty: of all tables) were read anew. The lists show the order's keys, from the
// record itself: an order being edited keeps its choices, and an order another workstation changed shows its new
// ones. Without a connection the orders are closed and there is nothing to read.
void OrderPage::refreshLists(const std::set<QString>& tables)
{
    if (!FqBestell.active() || !db::readsAnyOf(ListedTables, tables))
        return;
    uErrMessages::Enter(QStringLiteral("refreshLists"));
    fillLists();
    uErrMessages::Leave();
}

// Filling writes nothing into the order: the lists' handlers are detached meanwhile.
void OrderPage::fillLists()
{
    detachListHandlers();
    const auto attach = qScopeGuard([this] { attachListHandlers(); });
    db::Connection& DB = FqBestell.connection();
    FComponentChoice->fill();
    FComponentChoice->include(key(QStringLiteral("Bauteil_ID")));
    const db::QueryRows addresses(DB, OrderSql::Addresses);
    fillList(*cboBestellAdr1, addresses, 1);
    fillList(*cboBestellAdr2, addresses, 1);
    selectOrderKeys();
    LastBestellID = -1;
    dsBestellDataChange(nullptr, nullptr);
}

void OrderPage::FillcboBestellCase()
{
    uErrMessages::Enter(QStringLiteral("FillcboBestellCase"));
    db::Connection& DB = FqBestell.connection();
    const db::Params component = db::keyParam(key(QStringLiteral("Bauteil_ID")));
    cboBestellCase->onCloseUp = {};
    fillList(*cboBestellCase, db::QueryRows(DB, OrderSql::StockEntriesOfComponent, component), 2);
    selectKey(*cboBestellCase, key(QStringLiteral("BauteilLager_ID")));
    cboBestellCase->onCloseUp = [this] { cboBestellCaseCloseUp(cboBestellCase); };
    cboBestellAdr->onCloseUp = {};
    fillList(*cboBestellAdr, db::QueryRows(DB, OrderSql::SupplierEntriesOfComponent, component), 3);
    selectKey(*cboBestellAdr, key(QStringLiteral("BauteilAdr_ID")));
    cboBestellAdr->onCloseUp = [this] { cboBestellAdrCloseUp(cboBestellAdr); };
    uErrMessages::Leave();
}

// Runs on every change of the order, so the lists are refilled only when another order became current:
// editing the fields of one order runs no list queries and leaves no trace.
void OrderPage::dsBestellDataChange(db::DataSource* Sender, db::Field*)
{
    StateWork();
    const int id = key(QStringLiteral("ID"));
    if (id == LastBestellID)
        return;
    uErrMessages::Enter(QStringLiteral("dsBestellDataChange"));
    LastBestellID = id;
    const bool hasComponent = FComponentChoice->include(key(QStringLiteral("Bauteil_ID")));
    cboBestellAdr->setEnabled(hasComponent);
    cboBestellCase->setEnabled(hasComponent);
    if (hasComponent) {
        FillcboBestellCase();
    } else {
        cboBestellAdr->clear();
        cboBestellCase->clear();
    }
    // The direct callers have just selected these themselves.
    if (Sender)
        selectOrderKeys();
    uErrMessages::Leave();
}

void OrderPage::selectOrderKeys()
{
    selectKey(*cboBestellBauteil, key(QStringLiteral("Bauteil_ID")));
    selectKey(*cboBestellAdr1, key(QStringLiteral("Lief1_Adr_ID")));
    selectKey(*cboBestellAdr2, key(QStringLiteral("Lief2_Adr_ID")));
}

// A copy writes its keys after the append, while the new row's ID stays the one the lists were last filled
// for: without this the lists would show the empty item, and closing one would clear the copied key.
void OrderPage::qBestellAfterCopy(db::Dataset&)
{
    LastBestellID = -1;
    dsBestellDataChange(nullptr, nullptr);
    selectOrderKeys();
}

// The stock and supplier entries of the old component do not belong to the new one.
void OrderPage::cboBestellBauteilCloseUp(QObject*)
{
    const int chosen = chosenKey(*cboBestellBauteil);
    if (chosen == key(QStringLiteral("Bauteil_ID")))
        return;
    uErrMessages::Enter(QStringLiteral("cboBestellBauteilCloseUp"));
    const QString name = cboBestellBauteil->currentText();
    makeEditable();
    // On an empty table the edit appended, and the new row emptied the lists.
    selectKey(*cboBestellBauteil, chosen);
    writeKeyOrClear(QStringLiteral("Bauteil_ID"), chosen);
    if (chosen != 0)
        writeLocked(QStringLiteral("Bezeichnung"), name);
    writeKeyOrClear(QStringLiteral("BauteilAdr_ID"), 0);
    writeKeyOrClear(QStringLiteral("BauteilLager_ID"), 0);
    LastBestellID = -1;
    dsBestellDataChange(nullptr, nullptr);
    uErrMessages::Leave();
}

void OrderPage::cboBestellCaseCloseUp(QObject*)
{
    const int chosen = chosenKey(*cboBestellCase);
    if (chosen == key(QStringLiteral("BauteilLager_ID")))
        return;
    uErrMessages::Enter(QStringLiteral("cboBestellCaseCloseUp"));
    makeEditable();
    writeKeyOrClear(QStringLiteral("BauteilLager_ID"), chosen);
    uErrMessages::Leave();
}

// A supplier entry brings its stock entry, and its supplier with the order number fills the first free
// supplier place; a supplier the order has already keeps its order number.
void OrderPage::cboBestellAdrCloseUp(QObject*)
{
    const int chosen = std::max(chosenKey(*cboBestellAdr), 0);
    if (chosen == key(QStringLiteral("BauteilAdr_ID")))
        return;
    uErrMessages::Enter(QStringLiteral("cboBestellAdrCloseUp"));
    makeEditable();
    writeKeyOrClear(QStringLiteral("BauteilAdr_ID"), chosen);
    const db::QueryRows entry(FqBestell.connection(), OrderSql::SupplierEntryCopy, db::keyParam(chosen));
    writeKeyOrClear(QStringLiteral("BauteilLager_ID"), std::max(entry.asInteger(0, 0), 0));
    selectKey(*cboBestellCase, key(QStringLiteral("BauteilLager_ID")));
    copySupplier(entry.asInteger(0, 1), entry.asString(0, 2));
    uErrMessages::Leave();
}

void OrderPage::copySupplier(int supplierKey, const QString& orderNumber)
{
    const Supplier first = supplier(1), second = supplier(2);
    if (supplierKey == key(first.key) || supplierKey == key(second.key))
        return;
    for (const Supplier& place : {first, second})
        if (key(place.key) == 0) {
            writeLocked(place.key, supplierKey);
            writeLocked(place.orderNumber, orderNumber);
            selectKey(*place.list, supplierKey);
            return;
        }
}

OrderPage::Supplier OrderPage::supplier(int number) const
{
    const QString prefix = QStringLiteral("Lief%1_").arg(number);
    return {number == 1 ? cboBestellAdr1 : cboBestellAdr2, prefix + QStringLiteral("Adr_ID"),
            prefix + QStringLiteral("BestellNr"), QStringLiteral("cboBestellAdr%1CloseUp").arg(number)};
}

void OrderPage::cboBestellAdr1CloseUp(QObject*)
{
    chooseSupplier(supplier(1));
}

void OrderPage::cboBestellAdr2CloseUp(QObject*)
{
    chooseSupplier(supplier(2));
}

// The empty item stores 0, not null. The order number follows only when the chosen supplier is the one of
// the order's own supplier entry.
void OrderPage::chooseSupplier(const Supplier& place)
{
    const int chosen = chosenKey(*place.list);
    if (chosen == key(place.key))
        return;
    makeEditable();
    selectKey(*place.list, chosen); // after the append of an empty table
    writeLocked(place.key, chosen);
    const int entry = key(QStringLiteral("BauteilAdr_ID"));
    if (entry == 0)
        return;
    uErrMessages::Enter(place.handler);
    const db::QueryRows row(FqBestell.connection(), OrderSql::SupplierEntryOrderNumber, db::keyParam(entry));
    if (row.count() > 0 && row.asInteger(0, 1) == chosen) {
        makeEditable();
        writeLocked(place.orderNumber, row.asString(0, 0));
    }
    uErrMessages::Leave();
}

} // namespace orders
