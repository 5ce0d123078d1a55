#include "bom/ShortageOrders.h"

#include "bom/BomCheck.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "stock/MinimumStock.h"

#include <QSet>

namespace bom {

namespace {

const QString SupplierEntries = QStringLiteral("SELECT ID, Adr_ID, BauteilLager_ID, BestellNr FROM bauteiladr "
                                               "WHERE Bauteil_ID = :id ORDER BY ID");
const QString FirstStockEntry = QStringLiteral("SELECT ID FROM bauteillager WHERE Bauteil_ID = :id ORDER BY ID");
const QString InsertOrder =
    QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Bezeichnung, Menge, Status, "
                   "Lief1_Adr_ID, Lief1_BestellNr, AendDatum) VALUES (:b, :l, :r, :n, :m, 0, :a, :nr, :d)");

// The order of `quantity` at the component's first supplier entry, for its stock entry or else its first one;
// false when the component has no supplier entry.
bool draftAtSupplier(db::Connection& DB, int component, const QString& name, qint64 quantity, ShortageDraft& draft)
{
    const std::vector<db::Row> offers = queryRows(DB, SupplierEntries, {{QStringLiteral("id"), component}});
    if (offers.empty()) {
        draft.withoutSupplier << name;
        return false;
    }
    const db::Row& offer = offers.front();
    int stockEntry = offer[2].toInt();
    if (stockEntry <= 0) {
        const std::vector<db::Row> stock = queryRows(DB, FirstStockEntry, {{QStringLiteral("id"), component}});
        stockEntry = stock.empty() ? 0 : stock.front()[0].toInt();
    }
    draft.orders.push_back({component, name, stockEntry, offer[0].toInt(), offer[1].toInt(), offer[3].toString(),
                            int(quantity)}); // the check keeps needs in 32 bits
    return true;
}

} // namespace

ShortageDraft draftShortageOrders(db::Connection& DB, const BomCheck& check)
{
    ShortageDraft draft;
    QSet<int> done;
    for (const CheckLine& line : check.lines()) {
        const int component = line.match.component;
        if (!line.counted() || !component || line.toOrder <= 0 || done.contains(component))
            continue;
        done.insert(component);
        draftAtSupplier(DB, component, line.componentName, line.toOrder, draft);
    }
    return draft;
}

ShortageDraft draftReorders(db::Connection& DB)
{
    ShortageDraft draft;
    for (const stock::Shortfall& shortfall : stock::belowMinimum(DB))
        draftAtSupplier(DB, shortfall.component, shortfall.name, shortfall.toOrder(), draft);
    return draft;
}

void placeOrders(db::Connection& DB, const std::vector<DraftOrder>& orders)
{
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        const QDateTime now = core::Clock::now();
        for (const DraftOrder& order : orders)
            DB.exec(InsertOrder, {{QStringLiteral("b"), order.component},
                                  {QStringLiteral("l"), order.stockEntry ? QVariant(order.stockEntry) : QVariant()},
                                  {QStringLiteral("r"), order.supplierEntry},
                                  {QStringLiteral("n"), order.componentName.left(50)},
                                  {QStringLiteral("m"), order.quantity},
                                  {QStringLiteral("a"), order.supplier ? QVariant(order.supplier) : QVariant()},
                                  {QStringLiteral("nr"), order.orderNumber},
                                  {QStringLiteral("d"), now}});
        transaction.commit();
    });
}

} // namespace bom
