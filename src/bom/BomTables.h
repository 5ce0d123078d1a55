#pragma once

#include "db/OwnTables.h"

namespace bom {

// The tables the BOM check keeps for itself, beside the nine of the inventory which it never changes: the
// assignments users made (bom_zuordnung), the recorded builds (bom_bau) and what each took from which stock
// entry (bom_bau_posten). Registered with the program's own tables; created when first needed, on SQLite and
// MySQL alike.
const std::vector<db::OwnTable>& bomTables();

// Creates the tables that are missing. Outside a transaction: MySQL commits on every CREATE TABLE.
void ensureBomTables(db::Connection& DB);

} // namespace bom
