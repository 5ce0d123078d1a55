#pragma once

#include "db/SchemaTables.h"

namespace db {
class Connection;
}

namespace bom {

// The tables the BOM check keeps for itself, beside the nine of the inventory which it never changes: the
// assignments users made (bom_zuordnung), the recorded builds (bom_bau) and what each took from which stock
// entry (bom_bau_posten). Created when first needed, on SQLite and MySQL alike.
const std::vector<db::SchemaTable>& bomTables();

bool tableExists(db::Connection& DB, const QString& table);

// Creates the tables that are missing. Outside a transaction: MySQL commits on every CREATE TABLE.
void ensureBomTables(db::Connection& DB);

// The statement that makes `table` on the connection's engine.
QString createStatement(const db::SchemaTable& table, bool sqlite);

} // namespace bom
