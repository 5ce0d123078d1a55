#pragma once

#include <QString>

namespace db {

class Connection;

// Runs `create` (a CREATE TABLE IF NOT EXISTS) when the connection's database lacks `table`. A server is asked by a
// query on the table itself, which is cheaper than its catalogue; a cluster would run every CREATE TABLE on all
// nodes at once, also one that makes nothing. Outside a transaction: a server commits on CREATE TABLE.
void ensureTable(Connection& DB, const QString& table, const QString& create);

} // namespace db
