/*
 * Books movements on stock entries, with one transaction for each public call. They all pass
 * through change, which lets addQuantity alter the quantity and write the ledger row, and turns an
 * empty result into a refusal with its reason. The exception leaves the transaction before its
 * commit, so earlier steps of the same call are undone too. A move is two opposite changes, and a
 * cancellation is the opposite change plus a mark on the original ledger row.
 */
#include "stock/StockBookings.h"

#include "db/Connection.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "db/Transaction.h"

namespace stock {

namespace {

const QString EntryOf = QStringLiteral("SELECT Bauteil_ID, Menge FROM bauteillager WHERE ID = :id");

// The callers choose the sign themselves: without this check, taking out -5 would add 5 pieces
// under "Entnahme".
void requirePositive(qint64 quantity)
{
    if (quantity <= 0)
        throw Refused(QStringLiteral("Die Menge muss größer als 0 sein"));
}

// The entry's component and quantity as they are now; refused when it is gone.
std::pair<int, qint64> entryOf(db::Connection& DB, int stockEntry)
{
    const std::vector<db::Row> rows = db::queryRows(DB, EntryOf, db::keyParam(stockEntry));
    if (rows.empty())
        throw NotFound(QStringLiteral("Lagereintrag %1 nicht gefunden: nichts gebucht").arg(stockEntry));
    return {rows.front()[0].toInt(), rows.front()[1].toLongLong()};
}

// Inside a transaction: the change, or a refusal that says how many the entry holds.
Booked change(db::Connection& DB, const Movement& movement)
{
    // There is no check beforehand, as the conditions are part of the UPDATE itself. The entry is
    // read only after a failure, to find the reason.
    if (const std::optional<Booked> booked = addQuantity(DB, movement))
        return *booked;
    // entryOf throws when the entry is gone, which leaves three causes: another component, no room
    // for an addition, or too few pieces. With 3 held and a quantity of -5, the last message names
    // 3 and 5.
    const auto [component, held] = entryOf(DB, movement.stockEntry);
    if (movement.component && component != movement.component)
        throw Refused(
            QStringLiteral("Lagereintrag %1 gehört zu einem anderen Bauteil: nichts gebucht").arg(movement.stockEntry));
    if (movement.quantity > 0)
        throw Refused(QStringLiteral("Nicht gebucht: im Lagereintrag %1 sind %2 Stück, mehr als %3 passen nicht hinein")
                          .arg(movement.stockEntry)
                          .arg(held)
                          .arg(MostPieces));
    throw Refused(QStringLiteral("Nicht gebucht: im Lagereintrag %1 sind nur %2 Stück, %3 sollten entnommen werden")
                      .arg(movement.stockEntry)
                      .arg(held)
                      .arg(-movement.quantity));
}

bool isBuild(const QString& kind)
{
    return kind == kindText(Kind::Bau) || kind == kindText(Kind::BauZurueck);
}

// An order booked into stock goes back to "geliefert" with its quantity taken out, so order and stock agree; only
// while it is still booked into that stock entry.
void returnOrder(db::Connection& DB, qint64 ledgerRow, const QString& reference, int stockEntry)
{
    bool ok = false;
    // Takes everything after the first blank as the order's key: "X 17" gives 17, while a text
    // without a number there leaves ok false and is refused.
    const int order = reference.section(u' ', 1).toInt(&ok);
    // The conditions on status and stock entry make the UPDATE match no row once the order has
    // moved on. The refusal then also undoes the mark that cancelMovement has already set.
    if (!ok || DB.exec(QStringLiteral("UPDATE bestellen SET Status = 2 WHERE ID = :o AND Status = 3 AND "
                                      "BauteilLager_ID = :l"),
                       {{QStringLiteral("o"), order}, {QStringLiteral("l"), stockEntry}}) != 1)
        throw Refused(QStringLiteral("Buchung %1: %2 ist nicht mehr in diesen Lagereintrag eingelagert, nichts "
                                     "zurückgenommen")
                          .arg(ledgerRow)
                          .arg(reference));
}

} // namespace

Booked takeOut(db::Connection& DB, int stockEntry, qint64 quantity, const QString& reason)
{
    requirePositive(quantity);
    // Component 0 skips the component check, as the caller names only the entry.
    return inOwnTransaction(DB, [&] { return change(DB, {stockEntry, 0, -quantity, Kind::Entnahme, {}, reason}); });
}

Booked putIn(db::Connection& DB, int stockEntry, qint64 quantity, const QString& reason)
{
    requirePositive(quantity);
    return inOwnTransaction(DB, [&] { return change(DB, {stockEntry, 0, quantity, Kind::Zugang, {}, reason}); });
}

std::pair<Booked, Booked> moveBetween(db::Connection& DB, int from, int to, qint64 quantity, const QString& reason)
{
    requirePositive(quantity);
    // Such a move would leave the quantity as it was but add two ledger rows.
    if (from == to)
        throw Refused(QStringLiteral("Quelle und Ziel sind derselbe Lagereintrag"));
    return inOwnTransaction(DB, [&] {
        // Both changes demand the source's component, so a target holding another one is refused
        // and the taking out is undone with it.
        const int component = entryOf(DB, from).first;
        const Booked out = change(DB, {from, component, -quantity, Kind::Umlagerung, QString(), reason});
        const Booked in = change(
            DB, {to, component, quantity, Kind::Umlagerung, QStringLiteral("aus Lagereintrag %1").arg(from), reason});
        // Each row names the other entry: after a move from 4 to 9, the source's row says "nach
        // Lagereintrag 9" and the target's "aus Lagereintrag 4".
        setReference(DB, out.ledgerRow, QStringLiteral("nach Lagereintrag %1").arg(to));
        return std::pair(out, in);
    });
}

int moveToBox(db::Connection& DB, int from, int box, qint64 quantity, const QString& reason)
{
    requirePositive(quantity);
    return inOwnTransaction(DB, [&] {
        // Throws NotFound for a missing source, so front() below is reached only when the entry
        // was found.
        const int component = entryOf(DB, from).first;
        const db::Row source = db::queryRows(DB, QStringLiteral("SELECT Case_ID, SMD FROM bauteillager WHERE ID = :id"),
                                             db::keyParam(from))
                                   .front();
        // A key of its own: a deleted entry's ledger rows and orders never come to name the new one.
        const int to = int(db::insertRow(DB, QStringLiteral("bauteillager"),
                                         {{QStringLiteral("Bauteil_ID"), component},
                                          {QStringLiteral("Case_ID"), source[0]},
                                          {QStringLiteral("Kiste_ID"), box},
                                          {QStringLiteral("SMD"), source[1]},
                                          {QStringLiteral("Menge"), 0}}));
        // The new entry starts at 0 and gets its pieces by a booked change, so the ledger accounts
        // for all of them: moving 30 of 50 records 50 to 20 and 0 to 30. If the source holds too
        // little, the new entry vanishes with the transaction.
        change(DB,
               {from, component, -quantity, Kind::Umlagerung, QStringLiteral("nach Lagereintrag %1").arg(to), reason});
        change(DB,
               {to, component, quantity, Kind::Umlagerung, QStringLiteral("aus Lagereintrag %1").arg(from), reason});
        return to;
    });
}

// Works in a fixed order: refuse the kinds that can't be taken back singly, mark the row as taken
// back, return its order if it has one, book the opposite quantity, then link the two ledger rows.
// A refusal at any step undoes those before it.
Booked cancelMovement(db::Connection& DB, qint64 ledgerRow, const QString& reason)
{
    return inOwnTransaction(DB, [&] {
        const std::vector<db::Row> rows =
            db::queryRows(DB,
                          QStringLiteral("SELECT BauteilLager_ID, Bauteil_ID, Menge_alt, Menge_neu, Art, Storno_ID, "
                                         "Beleg FROM lagerbuch WHERE ID = :id"),
                          {{QStringLiteral("id"), ledgerRow}});
        if (rows.empty())
            throw NotFound(QStringLiteral("Buchung %1 nicht gefunden").arg(ledgerRow));
        const db::Row& row = rows.front();
        const QString kind = row[4].toString();
        if (kind == kindText(Kind::Storno))
            throw Refused(QStringLiteral("Buchung %1 ist selbst ein Storno und wird nicht storniert").arg(ledgerRow));
        // A move has two ledger rows; taking back just one would change the total stock.
        if (kind == kindText(Kind::Umlagerung))
            throw Refused(QStringLiteral("Buchung %1 ist eine Umlagerung: sie wird mit „Umlagern …“ in die "
                                         "Gegenrichtung zurückgenommen")
                              .arg(ledgerRow));
        if (isBuild(kind))
            throw Refused(QStringLiteral("Buchung %1 gehört zu einem Bau: er wird als Ganzes mit „Bau zurücknehmen“ "
                                         "auf der Seite „Stückliste“ zurückgenommen")
                              .arg(ledgerRow));
        // Marked first, and only while not taken back: a second storno, here or elsewhere, changes nothing.
        if (DB.exec(QStringLiteral("UPDATE lagerbuch SET Storno_ID = 0 WHERE ID = :id AND Storno_ID IS NULL"),
                    {{QStringLiteral("id"), ledgerRow}}) != 1)
            throw Refused(QStringLiteral("Buchung %1 ist schon storniert").arg(ledgerRow));
        if (kind == kindText(Kind::Bestellung))
            returnOrder(DB, ledgerRow, row[6].toString(), row[0].toInt());
        // Old minus new gives the opposite change: a withdrawal from 50 to 30 gives +20, a
        // delivery from 0 to 100 gives -100. The latter is refused if fewer than 100 are left now.
        const qint64 back = row[2].toLongLong() - row[3].toLongLong();
        const Booked booked = change(DB, {row[0].toInt(), row[1].toInt(), back, Kind::Storno,
                                          QStringLiteral("Storno %1").arg(ledgerRow), reason});
        // Replaces the 0 set above, which only had to be non-null, by the key of the new ledger
        // row, known only after the booking.
        DB.exec(QStringLiteral("UPDATE lagerbuch SET Storno_ID = :s WHERE ID = :id"),
                {{QStringLiteral("s"), booked.ledgerRow}, {QStringLiteral("id"), ledgerRow}});
        return booked;
    });
}

} // namespace stock
