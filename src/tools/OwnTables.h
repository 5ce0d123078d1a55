#pragma once

#include "tools/CopyTable.h"

namespace tools {

// The tables the program keeps beside the nine of the inventory (the BOM check's assignments and builds), as far
// as `source` has them: they are made when first needed, so an older database has none.
std::vector<CopyTable> ownTablesOf(db::Connection& source);

// Makes those of `tables` that `target` lacks. Before the copy's transaction: MySQL commits on CREATE TABLE.
void createOwnTables(db::Connection& target, const std::vector<CopyTable>& tables);

} // namespace tools
