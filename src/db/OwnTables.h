#pragma once

#include "db/SchemaTables.h"

#include <QStringList>

namespace db {

class Connection;

// The registry of the tables the program keeps for itself beside the nine of the inventory. Each feature registers
// its own (the BOM check its assignments and builds, the stock its ledger) with a static object in the file that
// describes them, so the copy tool copies, compares and empties whatever is registered without knowing the
// features. Such tables are made when first needed, so an older database may lack any of them.
struct OwnTable
{
    SchemaTable schema; // name, columns with their SQLite types, indexes
    // Copies write in rising order and empty in falling order: a table after those it refers to.
    int order = 0;
};

// Adds `tables` to the registry; returns true, for the static object that registers them. The tables must live
// as long as the program (a function's static).
bool registerOwnTables(const std::vector<OwnTable>& tables);

// Every registered table, in copy order.
std::vector<const OwnTable*> ownTables();

bool tableExists(Connection& DB, const QString& table);

// The statements that make `table` on the given engine: CREATE TABLE (the SQLite types mapped to MySQL's) and
// its indexes.
QStringList createStatements(const SchemaTable& table, bool sqlite);

// Creates those of `tables` that are missing. Outside a transaction: MySQL commits on every CREATE TABLE.
void createMissingTables(Connection& DB, const std::vector<OwnTable>& tables);

} // namespace db
