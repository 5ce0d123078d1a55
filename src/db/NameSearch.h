#pragma once

#include <QString>

namespace db {

class Connection;

// The index that lets a name search that ignores case ("bc" finds "BC547") read a range of names instead of
// every row: on SQLite an index of the component names with COLLATE NOCASE, made once on a new or an existing
// file. A MariaDB server's name index already compares without case (the tables' utf8mb4 collation).
void createNameIndex(Connection& DB);

// How a list of components ordered by name is written so that the name index above serves the order.
const char* componentNameOrder(const Connection& DB);

// The first `limit` components by name ("ID, Bezeichnung"), of those that `condition` (a WHERE clause, or empty)
// leaves: read through the name index, not by sorting every row.
QString firstComponentsSql(const Connection& DB, const QString& condition, int limit);

// Typed text inside a LIKE pattern written with ESCAPE '!': its own "%", "_" and "!" stand for themselves.
QString likeText(const QString& typed);

} // namespace db
