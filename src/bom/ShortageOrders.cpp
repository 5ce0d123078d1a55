/*
 * Turns shortages into purchase orders in two stages. The two draft functions only read: they pass
 * each short component to draftAtSupplier, which picks the supplier entry and the stock entry.
 * placeOrders then claims the components, measures each shortage again and inserts what is left,
 * in one transaction. The needed amount carried in each draft links the stages, because stillShort
 * measures against it and not against the drafted quantity. placedDifference finally compares both
 * lists by component.
 */
#include "bom/ShortageOrders.h"

#include "bom/BomCheck.h"
#include "core/Clock.h"
#include "db/CheckedCommit.h"
#include "db/Claim.h"
#include "db/Connection.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "stock/MinimumStock.h"

#include <QSet>
#include <algorithm>

namespace bom {

namespace {

// The order by ID makes "first" mean the lowest ID, so repeated drafts choose the same entry while
// the table is unchanged.
const QString SupplierEntries = QStringLiteral("SELECT ID, Adr_ID, BauteilLager_ID, BestellNr FROM bauteiladr "
                                               "WHERE Bauteil_ID = :id ORDER BY ID");
const QString FirstStockEntry = QStringLiteral("SELECT ID FROM bauteillager WHERE Bauteil_ID = :id ORDER BY ID");

// Not yet stored: open, ordered or delivered.
const QString OpenOrdersOf = QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM bestellen WHERE Bauteil_ID = :c AND "
                                            "Status IN (0, 1, 2)");
const QString StockOf = QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM bauteillager WHERE Bauteil_ID = :c");

// As the check counts it: the need beyond the stock and what is on order, now.
qint64 stillShort(db::Connection& DB, const DraftOrder& order)
{
    // Needed 100 with 30 in stock and 50 on order leaves 20. A negative sum counts as 0, so it
    // cannot raise the need above 100. The result is zero or negative once the need is covered.
    // Both queries yield one row even for a component without entries, which front() relies on.
    const db::Params component = {{QStringLiteral("c"), order.component}};
    const qint64 stock = db::queryRows(DB, StockOf, component).front()[0].toLongLong();
    const qint64 onOrder = db::queryRows(DB, OpenOrdersOf, component).front()[0].toLongLong();
    return order.needed - std::max<qint64>(0, stock) - std::max<qint64>(0, onOrder);
}

void insertOrder(db::Connection& DB, const DraftOrder& order, const QDateTime& now)
{
    // A 0 for the stock entry or the supplier means none and is stored as NULL. Status 0 is among
    // those OpenOrdersOf sums, so the new row lowers the next stillShort for this component.
    db::insertRow(DB, QStringLiteral("bestellen"),
                  {{QStringLiteral("Bauteil_ID"), order.component},
                   {QStringLiteral("BauteilLager_ID"), order.stockEntry ? QVariant(order.stockEntry) : QVariant()},
                   {QStringLiteral("BauteilAdr_ID"), order.supplierEntry},
                   {QStringLiteral("Bezeichnung"), order.componentName.left(50)},
                   {QStringLiteral("Menge"), order.quantity},
                   {QStringLiteral("Status"), 0},
                   {QStringLiteral("Lief1_Adr_ID"), order.supplier ? QVariant(order.supplier) : QVariant()},
                   {QStringLiteral("Lief1_BestellNr"), order.orderNumber},
                   {QStringLiteral("AendDatum"), now}});
}

// The order of `quantity` at the component's first supplier entry, for its stock entry or else its first one;
// `needed` is what the stock and open orders must reach. A component without a supplier entry is only listed.
void draftAtSupplier(db::Connection& DB, int component, const QString& name, qint64 quantity, qint64 needed,
                     ShortageDraft& draft)
{
    const std::vector<db::Row> offers = queryRows(DB, SupplierEntries, {{QStringLiteral("id"), component}});
    if (offers.empty()) {
        draft.withoutSupplier << name;
        return;
    }
    const db::Row& offer = offers.front();
    // A NULL reads as 0 here and leads to the component's own stock entry with the lowest ID.
    // Where it has none, 0 stays in the draft.
    int stockEntry = offer[2].toInt();
    if (stockEntry <= 0) {
        const std::vector<db::Row> stock = queryRows(DB, FirstStockEntry, {{QStringLiteral("id"), component}});
        stockEntry = stock.empty() ? 0 : stock.front()[0].toInt();
    }
    draft.orders.push_back({component, name, stockEntry, offer[0].toInt(), offer[1].toInt(), offer[3].toString(),
                            int(quantity), needed}); // an order's quantity: 32 bits
}

} // namespace

ShortageDraft draftShortageOrders(db::Connection& DB, const BomCheck& check)
{
    ShortageDraft draft;
    QSet<int> done;
    for (const CheckLine& line : check.lines()) {
        const int component = line.match.component;
        // Several lines can share a component. The first one that is short supplies quantity and
        // need, and later ones are skipped, so a component is drafted or listed as without
        // supplier once.
        if (!line.counted() || !component || line.toOrder <= 0 || done.contains(component))
            continue;
        done.insert(component);
        draftAtSupplier(DB, component, line.componentName, line.toOrder, line.needed, draft);
    }
    return draft;
}

ShortageDraft draftReorders(db::Connection& DB)
{
    ShortageDraft draft;
    // The minimum takes the place of the need, so placing tops the component up to its minimum and
    // no further.
    for (const stock::Shortfall& shortfall : stock::belowMinimum(DB))
        draftAtSupplier(DB, shortfall.component, shortfall.name, shortfall.toOrder(), shortfall.minimum, draft);
    return draft;
}

std::vector<DraftOrder> placeOrders(db::Connection& DB, const std::vector<DraftOrder>& orders)
{
    std::vector<DraftOrder> byComponent = orders; // claimed in one order everywhere: no two wait for each other
    std::sort(byComponent.begin(), byComponent.end(),
              [](const DraftOrder& a, const DraftOrder& b) { return a.component < b.component; });
    std::vector<DraftOrder> placed;
    db::ensureClaimTable(DB);
    db::runCheckedTransaction(
        DB, {QStringLiteral("die Bestellung der Fehlmengen"), QStringLiteral("auf der Seite Bestellung")}, [&] {
            // Emptied inside the body, so that a repeated run would not report orders of an
            // earlier one.
            placed.clear();
            // All claims come before the first reading of stock. Claiming in the loop below
            // instead would follow the order of the drafts and lose the sorted sequence.
            for (const DraftOrder& order : byComponent)
                db::claim(DB, QStringLiteral("bestellen:%1").arg(order.component));
            const QDateTime now = core::Clock::now();
            // Works on a copy, as the quantity may shrink: 50 drafted with 20 still short orders
            // 20, while 80 still short orders the confirmed 50. Two drafts for one component do
            // not double up, since the second reading counts the order just inserted.
            for (DraftOrder order : orders) {
                order.quantity = std::min<qint64>(order.quantity, stillShort(DB, order));
                if (order.quantity <= 0)
                    continue;
                insertOrder(DB, order, now);
                placed.push_back(order);
            }
        });
    return placed;
}

QString placedDifference(const std::vector<DraftOrder>& drafts, const std::vector<DraftOrder>& placed)
{
    QStringList lines;
    for (const DraftOrder& draft : drafts) {
        // Matches by component, so it expects at most one draft for each. A draft of 50 placed as
        // 20 gives a line with both numbers, one not placed gives its own line, and an equal
        // quantity gives none.
        const auto order = std::find_if(placed.begin(), placed.end(),
                                        [&](const DraftOrder& p) { return p.component == draft.component; });
        if (order == placed.end())
            lines << QStringLiteral("%1: inzwischen bestellt, nicht noch einmal").arg(draft.componentName);
        else if (order->quantity != draft.quantity)
            lines << QStringLiteral("%1: nur noch %2 Stück statt %3 (inzwischen bestellt)")
                         .arg(draft.componentName)
                         .arg(order->quantity)
                         .arg(draft.quantity);
    }
    return lines.join(u'\n');
}

} // namespace bom
