#pragma once

#include "stock/StockBookings.h"

#include <QVariant>
#include <functional>

namespace db {
class Connection;
}

namespace orders {

// What a booking writes: the order it stores and the stock entry it adds to.
struct Booking
{
    int order = 0;      // the order's key in the database; 0 for a new order, which nobody else can book
    QVariant readState; // the order's state as this program read it from the database
    int stockEntry = 0;
    int quantity = 0;
    // The order's component, which must still exist and the stock entry belong to; 0: not checked.
    int component = 0;
};

// Another workstation changed the order since this program read it (booked it, most likely, deleted it, or saved
// other values in it): nothing was written. A refusal, as the other reasons not to book are.
class OrderChangedMeanwhile : public stock::Refused
{
public:
    OrderChangedMeanwhile();
};

// Books a delivery: raises the stock entry's quantity with its ledger row ("Bestellung N") and runs `storeOrder`
// (which posts the order and returns its key) in one
// transaction, so both are written or neither, and only while the order's state in the database is still the
// one this program read: of two workstations booking the same order, one books and the other gets
// OrderChangedMeanwhile. So does an order whose write finds it changed in any other field. The database adds to the
// stored quantity and the stock entry's change date stays. A conflict, lock wait or node not ready on the server runs
// the booking again, after `beforeRetry` put the page back as it was. Refused, with nothing written, when a stock entry
// is missing or belongs to another component, the order's component was deleted, or a table it writes cannot roll
// back. A link lost during its COMMIT is settled once connected again (db::runCheckedTransaction). Returns how many
// times it tried again.
int bookIntoStock(db::Connection& DB, const Booking& booking, const std::function<int()>& storeOrder,
                  const std::function<void()>& beforeRetry);

} // namespace orders
