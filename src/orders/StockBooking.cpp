#include "orders/StockBooking.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "orders/OrderSql.h"
#include "orders/QueryRows.h"

namespace orders {

namespace {

const QString StockEntryExists = QStringLiteral("SELECT ID FROM bauteillager WHERE ID = :id");

// The error that ends the booking is the one to report; a failed rollback must not hide it.
void rollbackQuietly(db::Connection& DB)
{
    try {
        DB.rollback();
    } catch (const std::exception&) {
    }
}

} // namespace

void bookIntoStock(db::Connection& DB, int stockEntry, int quantity, const std::function<void()>& storeOrder)
{
    DB.startTransaction();
    try {
        // Asked before the update: MySQL counts only rows whose value changed, so adding 0 would look missing.
        if (QueryRows(DB, StockEntryExists, keyParam(stockEntry)).count() == 0)
            throw db::Error(QStringLiteral("Lagereintrag %1 nicht gefunden: nichts gebucht").arg(stockEntry));
        DB.exec(OrderSql::BookIntoStock, {{QStringLiteral("menge"), quantity}, {QStringLiteral("id"), stockEntry}});
        storeOrder();
        DB.commit();
    } catch (...) {
        rollbackQuietly(DB);
        throw;
    }
}

} // namespace orders
