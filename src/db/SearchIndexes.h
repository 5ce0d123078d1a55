#pragma once

namespace db {

class Connection;

// The index that lets a name search that ignores case ("bc" finds "BC547") read a range of names instead of
// every row: on SQLite an index of the component names with COLLATE NOCASE, made once on a new or an existing
// file. A MariaDB server's name index already compares without case (the tables' utf8mb4 collation).
void createNameIndex(Connection& DB);

// How a list of components ordered by name is written so that the name index above serves the order.
const char* componentNameOrder(const Connection& DB);

} // namespace db
