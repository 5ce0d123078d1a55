#pragma once

#include "import/WritePlan.h"

#include <QString>

namespace db {
class Connection;
}

namespace import {

// Writes an import's plan inside the caller's transaction: the new records many rows per statement, parents
// before what refers to them, each with a key of its own (db::insertRows); each field change only where the field
// is still as the plan read it, each quantity through the stock ledger as "Import" with `reference` (the file's
// name) as Beleg. Another workstation's change meanwhile throws ImportOutdated, so the caller's transaction is
// rolled back and nothing is written over it. The ledger, the minimum and the manufacturer table must exist.
void writePlan(db::Connection& DB, const WritePlan& plan, const QString& reference);

} // namespace import
