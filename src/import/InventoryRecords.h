#pragma once

#include <QHash>
#include <QSet>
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
    QString key;    // the name's nameKey, where the import read it (readInventoryFor)
    bool operator==(const ComponentRecord&) const = default;
};

struct StockRecord
{
    int id = 0;
    int component = 0;
    int box = 0;
    int package = 0;
    QVariant quantity; // null: empty
    QString number;    // "Lagernr"
    bool operator==(const StockRecord&) const = default;
};

// A component's row of bauteil_hersteller.
struct ManufacturerRecord
{
    int id = 0;
    QString manufacturer;
    QString mpn;
    bool operator==(const ManufacturerRecord&) const = default;
};

struct SupplierEntryRecord
{
    int id = 0;
    int component = 0;
    int supplier = 0;
    QString orderNumber;
    bool operator==(const SupplierEntryRecord&) const = default;
};

// Everything the inventory list shows and an import matches against, read whole in one pass per table (the key
// columns and names only, no pictures): components, type paths, packages, boxes with their places, suppliers,
// stock and supplier entries, the newest order price per component and supplier, the minimum quantities, the
// manufacturers and their part numbers.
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
    QHash<int, ManufacturerRecord> manufacturers;                   // component -> its manufacturer and MPN
    bool operator==(const InventoryRecords&) const = default;
};

InventoryRecords readInventory(db::Connection& DB);

// The names of a file's rows, as nameKey makes them.
struct ImportNames
{
    QSet<QString> components;
    QSet<QString> packages;
    QSet<QString> boxes;
    QSet<QString> suppliers;
};

// What an import of rows with these names matches against: the components, packages, boxes and suppliers of those
// names and every type, the stock and supplier entries, minimums and manufacturers of those components; no prices. So
// it holds what the file names, however large the database is.
InventoryRecords readInventoryFor(db::Connection& DB, const ImportNames& names);

} // namespace import
