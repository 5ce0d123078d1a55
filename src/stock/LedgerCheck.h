#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace stock {

// A stock entry whose quantity is not the one its newest ledger row left: changed outside the program (the SQL
// console, another program), or never booked since the ledger began.
struct Disagreement
{
    int stockEntry = 0;
    QString component;
    QString box;
    qint64 quantity = 0; // as stored, an empty one as 0
    QVariant ledger;     // the newest row's Menge_neu; null when the entry has no row
};

// Every stock entry that disagrees with its ledger, by key. Reads an index per entry, not the whole ledger.
std::vector<Disagreement> disagreements(db::Connection& DB);

// Records each disagreement as a "Korrektur" ("außerhalb des Programms geändert"; for an entry without a row yet
// "Anfangsbestand vor dem Lagerbuch") from the ledger's quantity to the stored one, in one transaction; the
// quantities stay as they are. Returns how many it recorded.
int reconcile(db::Connection& DB);

} // namespace stock
