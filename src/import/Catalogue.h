#pragma once

#include "import/ImportResult.h"
#include "import/InventoryRecords.h"
#include "import/WritePlan.h"

#include <QHash>
#include <QSet>

namespace import {

// The records an import matches its rows against, by name as the server's unique index compares names (nameKey):
// a type by its path, a component, package, box and supplier by name, a stock entry by component + box + package,
// a supplier entry by component + supplier + order number. What is missing is planned: it gets a key of its own
// below 0 and goes into the write plan, and what changes goes there with the value it had. Either way it is noted
// in the result, so that the dry run and the import list the same.
class Catalogue
{
public:
    Catalogue(const InventoryRecords& records, WritePlan& plan, ImportResult& result);

    int component(const ImportLine& line);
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
    // A new entry gets the row's quantity in the plan; an entry there is gets a planned quantity change from the
    // caller.
    StockEntry stockEntry(const ImportLine& line, int component, int box, int package);
    void supplierEntry(const ImportLine& line, int component, int supplier);
    // The row's manufacturer and MPN, where it has them, for the component.
    void manufacturer(const ImportLine& line, int component);

private:
    struct ComponentState
    {
        int id = 0;
        int type = 0;
        QString description;
        QString manual;
    };
    int newKey(Created kind, const QString& label);
    const QString& keyOf(const QString& name);
    void update(ComponentState& state, const ImportLine& line);
    void changeField(ComponentState& state, const QString& field, const QVariant& before, const QVariant& after);

    WritePlan& FPlan;
    ImportResult& FResult;
    int FNextKey = -1;
    QHash<QString, QString> FKeysAsWritten; // nameKey of the packages', boxes' and suppliers' names
    QHash<QString, ComponentState> FComponents;
    QHash<int, std::size_t> FNewComponentAt; // planned key -> its place in the plan
    QHash<QString, int> FTypes;              // by the key of each part, joined by '/'
    QHash<int, QString> FTypePaths;
    QHash<QString, int> FTypesAsWritten; // the path's parts joined by '/' as the file has them
    QHash<QString, int> FPackages;
    QHash<QString, int> FBoxes;
    QHash<int, QString> FBoxPlaces;
    QHash<int, std::size_t> FNewBoxAt;
    QHash<QString, int> FSuppliers;
    struct MakerState
    {
        int row = 0;             // of bauteil_hersteller; 0: planned
        std::size_t planned = 0; // its place in the plan, when planned
        QString manufacturer;
        QString mpn;
    };
    QHash<int, MakerState> FMakers; // by component
    // By component, box and package: the entries of that key in key order, each row of the file taking the next
    // one, so that two entries alike are matched by two rows alike.
    struct Entries
    {
        std::vector<StockEntry> entries;
        std::size_t taken = 0;
    };
    struct EntryKey
    {
        int component = 0;
        int box = 0;
        int package = 0;
        bool operator==(const EntryKey&) const = default;
        friend size_t qHash(const EntryKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.component, key.box, key.package);
        }
    };
    struct SupplierEntryKey
    {
        int component = 0;
        int supplier = 0;
        QString orderNumber; // its nameKey
        bool operator==(const SupplierEntryKey&) const = default;
        friend size_t qHash(const SupplierEntryKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.component, key.supplier, key.orderNumber);
        }
    };
    QHash<EntryKey, Entries> FStock;
    QSet<SupplierEntryKey> FSupplierEntries;
};

} // namespace import
