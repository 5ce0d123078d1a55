#pragma once

#include "db/Field.h"

#include <QString>

namespace db {

class Connection;

// How a table's rows are sorted by one column through an index, the same on both engines: text without regard to
// case, ties by the key.
struct SortIndex
{
    QString column;
    bool noCase = false; // SQLite's text: compared as its index compares
    bool unique = false; // no two rows tie
    bool primaryKey = false;

    QString order(bool descending) const; // the ORDER BY
};

// Makes the index when the column has none (once, on a new or an existing database); where none can be made (a
// MariaDB text column, no right to), the engine sorts without one.
SortIndex sortIndex(Connection& DB, const QString& table, const QString& column, FieldKind kind);

} // namespace db
