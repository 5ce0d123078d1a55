#pragma once

#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Dataset;
} // namespace db

namespace stock {

// The one path through which the program changes a stock entry's quantity (bauteillager.Menge): booking an order,
// taking a build out and back, a quantity typed into the stock entry. Each function runs inside the caller's
// transaction (or as a statement of its own when there is none) and names the quantities as they are inside it,
// not as a window read them.

// What a change found and left.
struct Quantities
{
    qint64 before = 0; // an empty quantity counts as 0
    qint64 after = 0;
};

// Adds `quantity` to a stock entry (taking out when negative), in the database, so a second program's change
// meanwhile is not lost. Only the entry `stockEntry` of `component` (0: of any component) is changed; taking out
// more than it holds changes nothing, so no stock goes below zero. Empty when nothing was changed: the entry is
// gone, belongs to another component, or holds too little.
std::optional<Quantities> addQuantity(db::Connection& DB, int stockEntry, int component, qint64 quantity);

// Sets a stock entry's quantity (null empties it). Empty when the entry is gone.
std::optional<Quantities> setQuantity(db::Connection& DB, int stockEntry, const QVariant& quantity);

// Makes a dataset over bauteillager write its "Menge" through setQuantity, in the transaction of its post, and
// only when it was changed: a save that did not touch the quantity never writes back the one it read.
void writeQuantityApart(db::Dataset& stockEntries);

} // namespace stock
