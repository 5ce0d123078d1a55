#include "orders/StockBooking.h"

#include "db/CheckedCommit.h"
#include "db/Connection.h"
#include "db/Rows.h"
#include "db/WriteConflict.h"
#include "orders/OrderSql.h"
#include "stock/StockChange.h"

namespace orders {

namespace {

const QString Written[] = {QStringLiteral("bestellen"), QStringLiteral("bauteillager")};

// A table that cannot roll back (MyISAM) would keep the stock's addition when the order's write fails.
void requireTransactionalTables(const db::Connection& DB)
{
    QStringList refused;
    for (const QString& table : Written)
        if (DB.nonTransactionalTables().contains(table))
            refused << table;
    if (!refused.isEmpty())
        throw stock::Refused(
            QStringLiteral("Nichts gebucht: die Tabelle %1 kann Änderungen nicht zurücknehmen (keine "
                           "InnoDB-Tabelle), eine Buchung könnte halb geschrieben bleiben. Die Tabellen "
                           "müssen InnoDB-Tabellen sein (ALTER TABLE … ENGINE=InnoDB).")
                .arg(refused.join(QLatin1String(", "))));
}

QString orderReference(int order)
{
    return QStringLiteral("Bestellung %1").arg(order);
}

// The order row, locked for this transaction, while its state is still the one that was read. It is changed by
// the order's own write after this, so that the write finds the row as it was read.
void claimOrder(db::Connection& DB, const Booking& booking)
{
    if (booking.order <= 0)
        return;
    const QString sql = booking.readState.isNull() ? OrderSql::ClaimOrderWithoutState : OrderSql::ClaimOrder;
    if (DB.exec(sql, {{QStringLiteral("id"), booking.order}, {QStringLiteral("state"), booking.readState}}) != 1)
        throw OrderChangedMeanwhile();
}

// An order of a component deleted since keeps its reference; nothing is booked for it.
void requireComponent(db::Connection& DB, const Booking& booking)
{
    if (booking.component > 0 && db::queryValue(DB, OrderSql::ComponentName, db::keyParam(booking.component)).isNull())
        throw stock::Refused(QStringLiteral("Nicht gebucht: Das Bauteil dieser Bestellung ist gelöscht."));
}

// Returns the booking's ledger row.
qint64 addToStock(db::Connection& DB, const Booking& booking)
{
    const stock::Movement movement{
        booking.stockEntry, booking.component, booking.quantity, stock::Kind::Bestellung, orderReference(booking.order),
        QString()};
    if (const std::optional<stock::Booked> booked = stock::addQuantity(DB, movement))
        return booked->ledgerRow;
    if (db::queryValue(DB, OrderSql::StockEntryExists, db::keyParam(booking.stockEntry)).isNull())
        throw stock::NotFound(QStringLiteral("Lagereintrag %1 nicht gefunden: nichts gebucht").arg(booking.stockEntry));
    throw stock::Refused(QStringLiteral("Lagereintrag %1 gehört nicht zum Bauteil der Bestellung: nichts gebucht")
                             .arg(booking.stockEntry));
}

// The order's write finds the row no longer as read when another workstation saved any of its fields since this
// program read it: the user would book an order they have not seen, so nothing is booked, and there is no
// question of which version stands.
int storeClaimedOrder(const std::function<int()>& storeOrder)
{
    try {
        return storeOrder();
    } catch (const db::WriteConflict&) {
        throw OrderChangedMeanwhile();
    }
}

} // namespace

OrderChangedMeanwhile::OrderChangedMeanwhile()
    : stock::Refused(
          QStringLiteral("Die Bestellung wurde inzwischen an einem anderen Arbeitsplatz geändert (schon "
                         "eingelagert, gelöscht oder anders gespeichert): nichts gebucht. Angezeigt wird die "
                         "Bestellung, wie sie jetzt gespeichert ist."))
{}

int bookIntoStock(db::Connection& DB, const Booking& booking, const std::function<int()>& storeOrder,
                  const std::function<void()>& beforeRetry)
{
    requireTransactionalTables(DB);
    stock::ensureLedger(DB);
    return db::runCheckedTransaction(
               DB,
               {booking.order > 0 ? QStringLiteral("die Einlagerung der Bestellung %1").arg(booking.order)
                                  : QStringLiteral("die Einlagerung der neuen Bestellung"),
                QStringLiteral("auf der Seite Bestellung (Status „eingelagert“) und an der Menge des Lagereintrags")},
               [&] {
                   claimOrder(DB, booking);
                   requireComponent(DB, booking);
                   const qint64 ledgerRow = addToStock(DB, booking);
                   const int stored = storeClaimedOrder(storeOrder);
                   if (booking.order <= 0) // a new order has its key only now
                       stock::setReference(DB, ledgerRow, orderReference(stored));
               },
               beforeRetry)
        .retries;
}

} // namespace orders
