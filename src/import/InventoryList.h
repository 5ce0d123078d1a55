#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace import {

struct InventoryRecords;

// One row of the inventory list ("Bestandsliste"), a value per column of inventoryColumns(): texts, the quantities
// as integers and the price as a number; null where empty.
using InventoryRow = std::vector<QVariant>;

// One row per stock entry; a component without one gets one row with empty box and quantity. A component's supplier
// entries go onto its rows in turn, with further rows (without box and quantity) where it has more of them than
// stock entries, so every entry is in the list once and the list imports back to the same records. The price is the
// newest order's for that component and supplier, the minimum quantity stands on the component's first row.
std::vector<InventoryRow> inventoryRows(const InventoryRecords& records);

// Writes the inventory list of the database: as .xlsx with typed cells when the name ends in .xlsx, else as CSV for
// a German spreadsheet (UTF-8 with byte-order mark, ';', decimal comma, CR LF), texts that a spreadsheet would take
// for a formula with an apostrophe in front. The file is replaced only once it is complete. Returns the rows
// written; throws std::runtime_error with a German message.
int writeInventoryList(db::Connection& DB, const QString& fileName);

} // namespace import
