#pragma once

#include "tools/CopyTable.h"

namespace tools {

// The tables the program keeps beside the nine of the inventory (registered in db::ownTables by the features that own
// them), as far as `DB` has them: they are made when first needed, so an older database has none. In the order they
// refer to each other: a table before those that refer to it.
std::vector<CopyTable> ownTablesOf(db::Connection& DB);

// The nine tables, then the program's own that `DB` has: the order in which a copy writes them, every table after
// those it refers to.
std::vector<CopyTable> allTablesOf(db::Connection& DB);

// Makes those of `tables` that `target` lacks. Before the copy's transaction: MySQL commits on CREATE TABLE.
void createOwnTables(db::Connection& target, const std::vector<CopyTable>& tables);

} // namespace tools
