#pragma once

#include "db/OwnTables.h"

#include <QString>
#include <vector>

namespace stock {

// The minimum quantity of each component (a table of the program's own, mindestbestand), and which components
// lack stock by it: their stock summed over their boxes, plus what is on open orders, below the minimum.
const std::vector<db::OwnTable>& minimumTables();

// Creates the table when it is missing: before a transaction, as MySQL commits on CREATE TABLE.
void ensureMinimumTable(db::Connection& DB);

// 0 when the component has none.
qint64 minimumOf(db::Connection& DB, int component);
// Sets it; 0 removes it.
void setMinimum(db::Connection& DB, int component, qint64 minimum);
// The same inside the caller's transaction (an import); the table must exist (ensureMinimumTable).
void storeMinimum(db::Connection& DB, int component, qint64 minimum);

struct Shortfall
{
    int component = 0;
    QString name;
    qint64 minimum = 0;
    qint64 inStock = 0; // summed over the component's stock entries
    qint64 onOrder = 0; // on orders not yet booked into stock
    qint64 toOrder() const { return minimum - inStock - onOrder; }
};

// Every component below its minimum, by name.
std::vector<Shortfall> belowMinimum(db::Connection& DB);

} // namespace stock
