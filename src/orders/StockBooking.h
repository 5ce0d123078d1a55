#pragma once

#include <functional>

namespace db {
class Connection;
}

namespace orders {

// Books a delivery: raises the stock entry's quantity by `quantity` and runs `storeOrder` (which posts the
// order) in one transaction, so both are written or neither. The database adds to the stored quantity, so
// a booking by a second program on the same server is not lost; the stock entry's change date stays.
// A stock entry that no longer exists is an error, and nothing is written.
void bookIntoStock(db::Connection& DB, int stockEntry, int quantity, const std::function<void()>& storeOrder);

} // namespace orders
