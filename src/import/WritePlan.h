#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace import {

// What an import writes, as its run over the rows planned it: the records to make, each under a key of its own
// below 0 by which the others refer to it until it has its real one, then the changes of records there are, each
// with the value it had when read, so that another workstation's change meanwhile is found, not written over.
// Written in one go by PlanWriter, many rows per statement.
struct WritePlan
{
    struct Type
    {
        int key = 0;
        int parent = 0; // 0: at the top
        QString name;
        int depth = 1; // 1 at the top: a type is written after its parent
    };
    struct Named // a package, box or supplier
    {
        int key = 0;
        QString name;
        QString place; // a box's "Lagerort"
    };
    struct Component
    {
        int key = 0;
        int type = 0;
        QString name;
        QString description;
        QString manual;
    };
    struct StockEntry
    {
        int key = 0;
        int component = 0;
        int box = 0;
        int package = 0;
        QString number;
        std::optional<qint64> quantity;
    };
    struct SupplierEntry
    {
        int component = 0;
        int supplier = 0;
        QString orderNumber;
    };
    // A field of a record there is: `table`.`field` of row `id` from `before` to `after` (a key below 0 in `after`
    // names a record the plan makes).
    struct FieldChange
    {
        QString table;
        int id = 0;
        QString field;
        QVariant before;
        QVariant after;
        bool isKey = false; // `after` is a key (a type)
    };
    struct QuantityChange
    {
        int stockEntry = 0;
        std::optional<qint64> before;
        qint64 after = 0;
    };
    // A component's new row of bauteil_hersteller.
    struct Manufacturer
    {
        int component = 0;
        QString manufacturer;
        QString mpn;
    };
    struct Minimum
    {
        int component = 0;
        qint64 minimum = 0;
    };

    std::vector<Type> types;
    std::vector<Named> packages;
    std::vector<Named> boxes;
    std::vector<Named> suppliers;
    std::vector<Component> components;
    std::vector<StockEntry> stockEntries;
    std::vector<SupplierEntry> supplierEntries;
    std::vector<FieldChange> changes;
    std::vector<QuantityChange> quantities;
    std::vector<Minimum> minimums;
    std::vector<Manufacturer> manufacturers;
};

} // namespace import
