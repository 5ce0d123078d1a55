#pragma once

#include <QString>

namespace db {

class Connection;

// Two transactions that each read something and then write what the reading decided (the open orders of a
// component, and new orders for what is still short) must run one after the other, or both order the same
// shortage. A claim is a write to one row named after what is read (tv_sperre.Name): on a server the second
// claim waits for the first transaction's end, and on a cluster the second of two that claimed on different
// nodes loses the certification conflict and is run again (db::retryTransaction), reading what the first wrote.
// SQLite needs none: a transaction there holds the file's write lock from its start.

// Creates the table of claims where it is missing; outside a transaction, as a server commits on CREATE TABLE.
void ensureClaimTable(Connection& DB);

// Inside the caller's transaction, before it reads what `name` stands for.
void claim(Connection& DB, const QString& name);

} // namespace db
