#pragma once

#include "db/Connection.h"
#include "db/OwnTables.h"

namespace db {

// No key is given twice in one database. A server's AUTO_INCREMENT never goes back; SQLite without AUTOINCREMENT
// gives the key of a deleted newest row again, and the orders, stock entries and builds that still name it would
// then name the new row. Files made now have AUTOINCREMENT keys; files made before keep theirs, and so on SQLite
// the program assigns every new key itself from its own table `tv_schluessel`, which holds the highest key it
// has seen or given per table, so the user's tables need no rebuild. Registered with the program's own tables, so
// that a copy carries it.
const OwnTable& keyTable();

// The key for a new row of `table` on SQLite: above every key the table holds, its AUTOINCREMENT sequence and
// the highest one recorded, and recorded at once. 0 on a server, whose AUTO_INCREMENT assigns it.
long long newKey(Connection& DB, const QString& table);
// `count` such keys at once, one after the other; returns the first. 0 on a server.
long long newKeys(Connection& DB, const QString& table, long long count);

// Inserts one row into `table`, each value under its column's name, with the key newKey gives (on a server the
// key the server assigns) and returns the key.
long long insertRow(Connection& DB, const QString& table, const Params& values);

// The same for many rows at once, each a value per column of `columns`, several rows per statement (prepared once
// per row count and kept by the connection), inside the caller's transaction. Returns the rows' keys in order: on
// SQLite a range newKeys reserved, on a server the keys it assigned, read back by this transaction.
std::vector<long long> insertRows(Connection& DB, const QString& table, const QStringList& columns,
                                  const std::vector<std::vector<QVariant>>& rows);

// The lowest key a new row of `table` may get: above its rows and, on SQLite, above its AUTOINCREMENT sequence and
// the key record. A copy of the database takes it along, so that the copy gives no key of a deleted row again.
long long nextFreeKey(Connection& DB, const QString& table);

// Makes a server give `table` no new key below `next` (its AUTO_INCREMENT, which never goes below the rows it
// holds). A statement that changes the table: outside a transaction.
void keepKeysFrom(Connection& DB, const QString& table, long long next);

} // namespace db
