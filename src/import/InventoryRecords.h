#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

namespace import {

struct ComponentRecord
{
    int id = 0;
    QString name;
    int type = 0;
    QString description;
    QString manual; // "Handbuch"
};

struct StockRecord
{
    int id = 0;
    int component = 0;
    int box = 0;
    int package = 0;
    QVariant quantity; // null: empty
    QString number;    // "Lagernr"
};

struct SupplierEntryRecord
{
    int id = 0;
    int component = 0;
    int supplier = 0;
    QString orderNumber;
};

// Everything the inventory list shows and an import matches against, read whole in one pass per table (the key
// columns and names only, no pictures): components, type paths, packages, boxes with their places, suppliers,
// stock and supplier entries, the newest order price per component and supplier, the minimum quantities.
struct InventoryRecords
{
    std::vector<ComponentRecord> components; // by name, then key
    QHash<int, QString> typePaths;           // "Halbleiter/Transistoren/NPN"
    QHash<int, int> typeParents;
    QHash<int, QString> typeNames;
    QHash<int, QString> packages;
    QHash<int, QString> boxes;
    QHash<int, QString> boxPlaces;
    QHash<int, QString> suppliers;
    QHash<int, std::vector<StockRecord>> stockOf;                   // by component, in key order
    QHash<int, std::vector<SupplierEntryRecord>> supplierEntriesOf; // by component, in key order
    QHash<QPair<int, int>, double> prices;                          // (component, supplier) -> price
    QHash<int, qint64> minimums;                                    // component -> minimum quantity
};

InventoryRecords readInventory(db::Connection& DB);

} // namespace import
