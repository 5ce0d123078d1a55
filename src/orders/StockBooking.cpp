#include "orders/StockBooking.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "orders/OrderSql.h"
#include "orders/QueryRows.h"

namespace orders {

namespace {

const QString StockEntryExists = QStringLiteral("SELECT ID FROM bauteillager WHERE ID = :id");

} // namespace

void bookIntoStock(db::Connection& DB, int stockEntry, int quantity, const std::function<void()>& storeOrder)
{
    db::Transaction transaction(DB);
    // Asked before the update: MySQL counts only rows whose value changed, so adding 0 would look missing.
    if (QueryRows(DB, StockEntryExists, keyParam(stockEntry)).count() == 0)
        throw db::Error(QStringLiteral("Lagereintrag %1 nicht gefunden: nichts gebucht").arg(stockEntry));
    DB.exec(OrderSql::BookIntoStock, {{QStringLiteral("menge"), quantity}, {QStringLiteral("id"), stockEntry}});
    storeOrder();
    transaction.commit();
}

} // namespace orders
