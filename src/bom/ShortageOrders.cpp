#include "bom/ShortageOrders.h"

#include "bom/BomCheck.h"
#include "bom/Rows.h"
#include "core/Clock.h"
#include "db/Connection.h"
#include "db/KeyTable.h"
#include "db/Transaction.h"

#include <QSet>

namespace bom {

namespace {

const QString SupplierEntries = QStringLiteral("SELECT ID, Adr_ID, BauteilLager_ID, BestellNr FROM bauteiladr "
                                               "WHERE Bauteil_ID = :id ORDER BY ID");
const QString FirstStockEntry = QStringLiteral("SELECT ID FROM bauteillager WHERE Bauteil_ID = :id ORDER BY ID");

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
        const std::vector<Row> offers = queryRows(DB, SupplierEntries, {{QStringLiteral("id"), component}});
        if (offers.empty()) {
            draft.withoutSupplier << line.componentName;
            continue;
        }
        const Row& offer = offers.front();
        int stockEntry = offer[2].toInt();
        if (stockEntry <= 0) {
            const std::vector<Row> stock = queryRows(DB, FirstStockEntry, {{QStringLiteral("id"), component}});
            stockEntry = stock.empty() ? 0 : stock.front()[0].toInt();
        }
        draft.orders.push_back({component, line.componentName, stockEntry, offer[0].toInt(), offer[1].toInt(),
                                offer[3].toString(), line.toOrder});
    }
    return draft;
}

void placeOrders(db::Connection& DB, const std::vector<DraftOrder>& orders)
{
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        const QDateTime now = core::Clock::now();
        for (const DraftOrder& order : orders)
            db::insertRow(
                DB, QStringLiteral("bestellen"),
                {{QStringLiteral("Bauteil_ID"), order.component},
                 {QStringLiteral("BauteilLager_ID"), order.stockEntry ? QVariant(order.stockEntry) : QVariant()},
                 {QStringLiteral("BauteilAdr_ID"), order.supplierEntry},
                 {QStringLiteral("Bezeichnung"), order.componentName.left(50)},
                 {QStringLiteral("Menge"), order.quantity},
                 {QStringLiteral("Status"), 0},
                 {QStringLiteral("Lief1_Adr_ID"), order.supplier ? QVariant(order.supplier) : QVariant()},
                 {QStringLiteral("Lief1_BestellNr"), order.orderNumber},
                 {QStringLiteral("AendDatum"), now}});
        transaction.commit();
    });
}

} // namespace bom
