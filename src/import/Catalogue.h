#pragma once

#include "import/ImportResult.h"
#include "import/InventoryRecords.h"

#include <QHash>
#include <functional>

namespace db {
class Connection;
}

namespace import {

// The records an import matches its rows against, by name as the server's unique index compares names (nameKey):
// a type by its path, a component, package, box and supplier by name, a stock entry by component + box + package,
// a supplier entry by component + supplier + order number. What is missing is created: written when the catalogue
// writes (inside the import's transaction), otherwise only given a key of its own for the dry run. Either way it is
// noted in the result, so dry run and import list the same.
class Catalogue
{
public:
    Catalogue(db::Connection& DB, const InventoryRecords& records, bool writes, ImportResult& result);

    struct Component
    {
        int id = 0;
        bool created = false;
    };
    Component component(const ImportLine& line);
    int type(const QStringList& path);
    int package(const QString& name);
    int box(const QString& name, const QString& place);
    int supplier(const QString& name);

    struct StockEntry
    {
        int id = 0;
        std::optional<qint64> quantity; // stored; none when empty or new
        QString number;
        bool created = false;
    };
    StockEntry stockEntry(int component, int box, int package, const QString& label, const QString& number);
    // Whether it was created.
    bool supplierEntry(int component, int supplier, const QString& orderNumber, const QString& label);

    bool writes() const { return FWrites; }

private:
    struct ComponentState
    {
        int id = 0;
        int type = 0;
        QString description;
        QString manual;
    };
    int newKey(Created kind, const QString& label, const std::function<qint64()>& insert);
    void update(ComponentState& state, const ImportLine& line);
    void updateField(int id, const char* field, const QVariant& before, const QVariant& after);

    db::Connection& FDB;
    bool FWrites;
    ImportResult& FResult;
    int FNextKey = -1; // keys of what the dry run would create
    QHash<QString, ComponentState> FComponents;
    QHash<QString, int> FTypes; // by the key of each part, joined by '/'
    QHash<int, QString> FTypePaths;
    QHash<QString, int> FPackages;
    QHash<QString, int> FBoxes;
    QHash<int, QString> FBoxPlaces;
    QHash<QString, int> FSuppliers;
    // "component|box|package": the entries of that key in key order, each row of the file taking the next one, so
    // that two entries alike are matched by two rows alike.
    QHash<QString, std::vector<StockEntry>> FStock;
    QHash<QString, std::size_t> FStockTaken;
    QHash<QString, int> FSupplierEntries; // "component|supplier|order-number key"
};

} // namespace import
