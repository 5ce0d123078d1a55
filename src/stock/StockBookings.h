#pragma once

#include "db/CheckedCommit.h"
#include "db/Error.h"
#include "stock/StockChange.h"

namespace stock {

// The bookings a user (or a script through teilvorrat-lager) makes on stock entries, each in a transaction of its
// own, run again after a conflict, with its ledger rows. A refusal is a Refused with a German message that says why;
// nothing is written then.
class Refused : public db::Error
{
public:
    using db::Error::Error;
};
// The stock entry or ledger row named is not there.
class NotFound : public Refused
{
public:
    using Refused::Refused;
};

// Runs `unit` in a transaction of its own, again after a conflict, with the ledger made first; returns its result.
// A COMMIT that loses its link is settled once connected again: the user learns whether the movement was booked.
template <typename Unit> auto inOwnTransaction(db::Connection& DB, Unit unit)
{
    ensureLedger(DB);
    decltype(unit()) result{};
    db::runCheckedTransaction(
        DB, {QStringLiteral("die Lagerbewegung"), QStringLiteral("an der Menge des Lagereintrags und im Lagerbuch")},
        [&] { result = unit(); });
    return result;
}

// Takes `quantity` (above 0) out of a stock entry ("Entnahme") or puts it in ("Zugang"). Taking out more than the
// entry holds is refused with how many there are.
Booked takeOut(db::Connection& DB, int stockEntry, qint64 quantity, const QString& reason);
Booked putIn(db::Connection& DB, int stockEntry, qint64 quantity, const QString& reason);

// Moves `quantity` from one stock entry to another of the same component ("Umlagerung"): two ledger rows, one
// transaction. Returns the ledger rows of the source and the target.
std::pair<Booked, Booked> moveBetween(db::Connection& DB, int from, int to, qint64 quantity, const QString& reason);
// Moves into a new stock entry in box `box`, with the source's component and package; returns the new entry's key.
int moveToBox(db::Connection& DB, int from, int box, qint64 quantity, const QString& reason);

// Takes a movement back once, as the opposite booking ("Storno", Beleg "Storno N"). An order booking takes its order
// back to "geliefert" with it, so order and stock agree. Refused when it was taken back already, is itself a taking
// back or a move, would take the stock below zero, its stock entry is gone, its order is no longer booked into it, or
// it belongs to a build ("Bau zurücknehmen" takes a build back as a whole).
Booked cancelMovement(db::Connection& DB, qint64 ledgerRow, const QString& reason);

} // namespace stock
