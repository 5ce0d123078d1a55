#include "stock/LedgerCheck.h"

#include "db/Connection.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "stock/Ledger.h"

namespace stock {

namespace {

// The newest row of each entry by the ledger's index on the stock entry.
const QString Disagreeing = QStringLiteral(
    "SELECT l.ID, b.Bezeichnung, k.Bezeichnung, COALESCE(l.Menge, 0), j.Menge_neu FROM bauteillager l "
    "LEFT JOIN lagerbuch j ON j.ID = (SELECT MAX(ID) FROM lagerbuch WHERE BauteilLager_ID = l.ID) "
    "LEFT JOIN bauteil b ON b.ID = l.Bauteil_ID LEFT JOIN kiste k ON k.ID = l.Kiste_ID "
    "WHERE (j.ID IS NULL AND COALESCE(l.Menge, 0) <> 0) OR j.Menge_neu <> COALESCE(l.Menge, 0) ORDER BY l.ID");

std::vector<Disagreement> readDisagreements(db::Connection& DB)
{
    std::vector<Disagreement> found;
    db::forEachRow(DB, Disagreeing, {}, [&found](const db::Row& row) {
        found.push_back({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toLongLong(), row[4]});
    });
    return found;
}

} // namespace

std::vector<Disagreement> disagreements(db::Connection& DB)
{
    ensureLedger(DB);
    return readDisagreements(DB);
}

int reconcile(db::Connection& DB)
{
    ensureLedger(DB);
    int recorded = 0;
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        recorded = 0;
        // Every entry claimed before anything is read: a booking meanwhile is either wholly before this or waits
        // for it, and what is read next is the newest (a server's snapshot begins with the first read).
        DB.exec(QStringLiteral("UPDATE bauteillager SET Menge = Menge"));
        for (const Disagreement& d : readDisagreements(DB)) {
            // An entry the ledger has not seen yet holds what it held before the ledger began.
            record(DB, {d.stockEntry, d.ledger.toLongLong(), d.quantity, Kind::Korrektur, QString(),
                        d.ledger.isNull() ? QStringLiteral("Anfangsbestand vor dem Lagerbuch")
                                          : QStringLiteral("außerhalb des Programms geändert")});
            ++recorded;
        }
        transaction.commit();
    });
    return recorded;
}

} // namespace stock
