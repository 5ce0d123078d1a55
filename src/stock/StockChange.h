#pragma once

#include "stock/Ledger.h"

#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Dataset;
} // namespace db

namespace stock {

// The one path through which the program changes a stock entry's quantity (bauteillager.Menge): booking an order,
// taking a build out and back, a quantity typed into the stock entry, taking out and putting in, moving, counting.
// Each function runs inside the caller's transaction and writes the change's ledger row in it, with the quantities
// as they are inside that transaction, not as a window read them. The ledger must exist (ensureLedger) before the
// transaction begins.

// A change by a number of pieces.
// The largest quantity a stock entry holds: Menge is a 32-bit number.
constexpr qint64 MostPieces = 2147483647;

struct Movement
{
    int stockEntry = 0;
    int component = 0;   // the component the entry must belong to; 0: not checked
    qint64 quantity = 0; // added; negative takes out
    Kind kind = Kind::Zugang;
    QString reference; // "Beleg"
    QString reason;    // "Grund"
};

// What a change found and left, and its ledger row.
struct Booked
{
    qint64 before = 0; // an empty quantity counts as 0
    qint64 after = 0;
    qint64 ledgerRow = 0;
};

// Adds the movement's quantity to its stock entry (taking out when negative), in the database, so a second
// program's change meanwhile is not lost. Taking out more than the entry holds changes nothing, so no stock goes
// below zero, nor above the largest quantity (2147483647). Empty when nothing was changed: the entry is gone, belongs
// to another component, holds too little, or would hold too much.
std::optional<Booked> addQuantity(db::Connection& DB, const Movement& movement);

// Sets a stock entry's quantity (null empties it), recorded as `kind`. Empty when the entry is gone.
std::optional<Booked> setQuantity(db::Connection& DB, int stockEntry, const QVariant& quantity, Kind kind,
                                  const QString& reason = {});

// Records that a stock entry with pieces in it is deleted ("Gelöscht"): before its DELETE, in the same transaction.
void recordDeletion(db::Connection& DB, int stockEntry);

// Deletes every stock entry of a component, each with its ledger row.
void deleteEntriesOf(db::Connection& DB, int component);

// Makes a dataset over bauteillager change quantities only through this path: its "Menge" is written by
// setQuantity in the transaction of its post ("Korrektur", "Neu" for a new entry), and only when it was changed, so a
// save that did not touch the quantity never writes back the one it read; a delete is recorded.
void bindStockEntries(db::Dataset& stockEntries);

} // namespace stock
