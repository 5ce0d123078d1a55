#pragma once

#include "stock/Ledger.h"

#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace stock {

// A stock entry to be made, with its first quantity (null: empty).
struct NewStockEntry
{
    int component = 0;
    int package = 0; // 0: none
    int box = 0;     // 0: none
    QString number;  // "Lagernr"
    QVariant quantity;
};

// Makes the stock entries, many per statement, with keys of their own (db::insertRows), each quantity with its
// ledger row as `kind` (from 0, "Beleg" `reference`): the bulk form of making an entry and setting its quantity,
// for an import. Inside the caller's transaction; the ledger must exist. Returns the keys in order.
std::vector<int> createStockEntries(db::Connection& DB, const std::vector<NewStockEntry>& entries, Kind kind,
                                    const QString& reference, const QVariant& changed);

} // namespace stock
