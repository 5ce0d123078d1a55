#pragma once

#include "db/OwnTables.h"
#include "stock/StockChange.h"

#include <QString>
#include <vector>

namespace stock {

// Counting a box (Inventur): a count list of every stock entry in it with its expected quantity, the counted
// quantities entered one by one, stock entries found but not recorded added, and the differences booked as
// "Inventur" movements in one transaction. A count in progress is kept in the database (inventur, inventur_posten):
// it survives closing the program, and another workstation sees it.
//
// Stock that moves while the box is counted is reconciled, not overwritten: each entry remembers its quantity at the
// moment it was counted, the difference is taken against that, and movements booked after it stay.
const std::vector<db::OwnTable>& countTables();
void ensureCountTables(db::Connection& DB); // before a transaction: MySQL commits on CREATE TABLE

struct CountLine
{
    int stockEntry = 0;
    QString component;
    QString box;
    QString package;
    qint64 expected = 0;   // the entry's quantity when the count began
    QVariant counted;      // null until counted
    qint64 atCounting = 0; // the entry's quantity at the moment it was counted
};

// Begins a count of box `box` (0: every box); returns its key. Refused while that box has a count in progress.
int beginCount(db::Connection& DB, int box);
// The count's lines, by box and component.
std::vector<CountLine> countLines(db::Connection& DB, int count);
// The counts in progress: key and box name ("alle Kisten" for every box).
std::vector<std::pair<int, QString>> countsInProgress(db::Connection& DB);

// Records the counted quantity of one entry of the count (again: the later counting stands).
void enterCounted(db::Connection& DB, int count, int stockEntry, qint64 counted);
// A stock entry found but not recorded: made (with quantity 0) in the count's box and counted; returns its key.
int addFoundEntry(db::Connection& DB, int count, int component, int package, int box, qint64 counted);

struct CountResult
{
    int counted = 0;     // entries counted
    int differences = 0; // of them booked with a difference
};

// "Inventur buchen": books every counted entry's difference (counted minus its quantity at counting) as an
// "Inventur" movement ("Inventur N") and closes the count with who, when, entries counted and differences, in one
// transaction. Entries not counted stay as they are. Refused for a count booked already or unknown.
CountResult bookCount(db::Connection& DB, int count);

} // namespace stock
