#pragma once

#include "import/ColumnMapping.h"
#include "import/ImportResult.h"
#include "import/Sheet.h"

namespace db {
class Connection;
}

namespace import {

// Imports a table whose columns are `columns` (mapColumns): the rows become components, types, packages, boxes,
// suppliers, stock entries and supplier entries, matched to the records there are so that the same file imported
// again changes nothing. A quantity that a row gives to a new stock entry, or that differs from the stored one, is
// booked through the stock ledger as "Import" with the file's name as its Beleg; an empty quantity changes none.
// With `write` false it is the dry run and writes nothing; with it, one transaction (run again on the server's
// conflicts), refused as a whole when any row cannot be read: then result.problems lists them, beside what the
// other rows would do, and nothing is written. With `confirmed`, the dry run the user saw, the import must do just
// what that said: where another workstation changed the records meanwhile it throws ImportOutdated and writes
// nothing; where the records are still as the dry run read them, its plan is written as it is, without
// reading the rows again. Throws an ImportError when the table has no column for the component; a database error is
// thrown on.
ImportResult importSheet(db::Connection& DB, const Sheet& sheet, const std::vector<Column>& columns, bool write,
                         const ImportResult* confirmed = nullptr);

// The header row of a table as texts.
QStringList sheetHeaders(const Sheet& sheet);

} // namespace import
