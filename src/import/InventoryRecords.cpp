/*
 * Reads the tables behind the inventory list into one InventoryRecords, either whole
 * (readInventory) or cut down to the names an import file uses (readInventoryFor). Both go through
 * the same helpers, which take an optional set to filter by; a null pointer means no filter. The
 * filtering happens here, row by row, because names are compared by nameKey. In readInventoryFor
 * the components must be read first, since their ids decide which stock entries, supplier entries,
 * minimums and manufacturers are kept.
 */
#include "import/InventoryRecords.h"

#include "db/OwnTables.h"
#include "db/Rows.h"
#include "import/NameKey.h"

#include <QSet>

namespace import {

namespace {

// Every name, or with `wanted` those whose nameKey it holds.
QHash<int, QString> namesOf(db::Connection& DB, const QString& sql, const QSet<QString>* wanted = nullptr)
{
    QHash<int, QString> names;
    db::forEachRow(DB, sql, {}, [&](const db::Row& row) {
        const QString name = row[1].toString();
        if (!wanted || wanted->contains(nameKey(name)))
            names.insert(row[0].toInt(), name);
    });
    return names;
}

// A parent loop in the types would make a path without end: it stops where a type comes round again.
QString pathOf(int type, const InventoryRecords& records)
{
    // Climbs from the type to its root, putting each name in front: NPN, then Transistoren, then
    // Halbleiter give "Halbleiter/Transistoren/NPN". It ends at parent 0 or at a parent that is
    // not in the table. Where A and B are each other's parent, A's path is "B/A".
    QStringList parts;
    QSet<int> seen;
    for (int at = type; at != 0 && records.typeNames.contains(at) && !seen.contains(at);
         at = records.typeParents.value(at)) {
        seen.insert(at);
        parts.prepend(records.typeNames.value(at));
    }
    return parts.join(u'/');
}

void readTypes(db::Connection& DB, InventoryRecords& records)
{
    db::forEachRow(DB, QStringLiteral("SELECT ID, ID_ID, Bezeichnung FROM tree_typ"), {},
                   [&records](const db::Row& row) {
                       // A NULL parent reads as 0, which pathOf takes as the end of the path.
                       records.typeParents.insert(row[0].toInt(), row[1].toInt());
                       records.typeNames.insert(row[0].toInt(), row[2].toString());
                   });
    // Only after the whole table is read: a type may come before its parent, and its path would
    // then be cut short.
    for (auto type = records.typeNames.cbegin(); type != records.typeNames.cend(); ++type)
        records.typePaths.insert(type.key(), pathOf(type.key(), records));
}

// With `components`, only theirs.
void readEntries(db::Connection& DB, InventoryRecords& records, const QSet<int>* components)
{
    // The order by ID fixes the order within a component's list. The comparison of two
    // InventoryRecords depends on it, since the same entries in another order would count as a
    // difference.
    db::forEachRow(
        DB, QStringLiteral("SELECT ID, Bauteil_ID, Kiste_ID, Case_ID, Menge, Lagernr FROM bauteillager ORDER BY ID"),
        {}, [&](const db::Row& row) {
            // The quantity is kept as the QVariant it came in, so that NULL stays distinct from 0.
            if (!components || components->contains(row[1].toInt()))
                records.stockOf[row[1].toInt()].push_back(
                    {row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toInt(), row[4], row[5].toString()});
        });
    db::forEachRow(DB, QStringLiteral("SELECT ID, Bauteil_ID, Adr_ID, BestellNr FROM bauteiladr ORDER BY ID"), {},
                   [&](const db::Row& row) {
                       if (!components || components->contains(row[1].toInt()))
                           records.supplierEntriesOf[row[1].toInt()].push_back(
                               {row[0].toInt(), row[1].toInt(), row[2].toInt(), row[3].toString()});
                   });
}

void readMinimums(db::Connection& DB, InventoryRecords& records, const QSet<int>* components)
{
    // Where the table does not exist, the map stays empty, as if no component had a minimum. A
    // stored minimum of 0 is left out and counts as none, too.
    if (db::tableExists(DB, QStringLiteral("mindestbestand")))
        db::forEachRow(DB, QStringLiteral("SELECT Bauteil_ID, Menge FROM mindestbestand WHERE Menge > 0"), {},
                       [&](const db::Row& row) {
                           if (!components || components->contains(row[0].toInt()))
                               records.minimums.insert(row[0].toInt(), row[1].toLongLong());
                       });
}

void readManufacturers(db::Connection& DB, InventoryRecords& records, const QSet<int>* components)
{
    if (db::tableExists(DB, QStringLiteral("bauteil_hersteller")))
        db::forEachRow(DB, QStringLiteral("SELECT ID, Bauteil_ID, Hersteller, MPN FROM bauteil_hersteller"), {},
                       [&](const db::Row& row) {
                           // The map holds one record per component, so a further row for the same
                           // component replaces the one before.
                           if (!components || components->contains(row[1].toInt()))
                               records.manufacturers.insert(row[1].toInt(),
                                                            {row[0].toInt(), row[2].toString(), row[3].toString()});
                       });
}

void readComponents(db::Connection& DB, InventoryRecords& records, const QSet<QString>* wanted)
{
    db::forEachRow(DB,
                   QStringLiteral("SELECT ID, Bezeichnung, tree_typ_ID, Beschreibung, Handbuch FROM bauteil "
                                  "ORDER BY Bezeichnung, ID"),
                   {}, [&](const db::Row& row) {
                       const QString name = row[1].toString();
                       // The key is worked out only for the import; readInventory leaves it empty.
                       // As it is part of a ComponentRecord's comparison, records from the two
                       // readers do not compare as equal.
                       QString key = wanted ? nameKey(name) : QString();
                       // The key is moved into the record last, after the lookup has used it.
                       if (!wanted || wanted->contains(key))
                           records.components.push_back({row[0].toInt(), name, row[2].toInt(), row[3].toString(),
                                                         row[4].toString(), std::move(key)});
                   });
}

void readPrices(db::Connection& DB, InventoryRecords& records)
{
    // The newest order with a price wins: rows come oldest first.
    db::forEachRow(DB,
                   QStringLiteral("SELECT Bauteil_ID, Lief1_Adr_ID, Lief1_EPreis FROM bestellen "
                                  "WHERE Lief1_EPreis IS NOT NULL AND Lief1_Adr_ID IS NOT NULL ORDER BY ID"),
                   {}, [&records](const db::Row& row) {
                       // insert replaces the value already there: with order 5 at 0.10 and order 9
                       // at 0.12 for the same pair, 0.12 remains. Orders without a price are not
                       // selected, so a newer one does not hide an older price.
                       records.prices.insert({row[0].toInt(), row[1].toInt()}, row[2].toDouble());
                   });
}

} // namespace

InventoryRecords readInventory(db::Connection& DB)
{
    InventoryRecords records;
    readComponents(DB, records, nullptr);
    readTypes(DB, records);
    records.packages = namesOf(DB, QStringLiteral("SELECT ID, Bezeichnung FROM `case`"));
    records.boxes = namesOf(DB, QStringLiteral("SELECT ID, Bezeichnung FROM kiste"));
    // A NULL place reads as an empty text, so each box has an entry here, with a place or without.
    records.boxPlaces = namesOf(DB, QStringLiteral("SELECT ID, Lagerort FROM kiste"));
    records.suppliers = namesOf(DB, QStringLiteral("SELECT ID, Bezeichnung FROM adr"));
    readEntries(DB, records, nullptr);
    readPrices(DB, records);
    readMinimums(DB, records, nullptr);
    readManufacturers(DB, records, nullptr);
    return records;
}

InventoryRecords readInventoryFor(db::Connection& DB, const ImportNames& names)
{
    InventoryRecords records;
    // Has to come before the component ids are gathered below.
    readComponents(DB, records, &names.components);
    readTypes(DB, records);
    records.packages = namesOf(DB, QStringLiteral("SELECT ID, Bezeichnung FROM `case`"), &names.packages);
    records.boxes = namesOf(DB, QStringLiteral("SELECT ID, Bezeichnung FROM kiste"), &names.boxes);
    // Gives each box that was kept an empty place first, so that one without a Lagerort has an
    // entry here as it does in readInventory.
    for (auto box = records.boxes.cbegin(); box != records.boxes.cend(); ++box)
        records.boxPlaces.insert(box.key(), QString());
    // namesOf would not do here: it filters by the second column, which is the place and not the
    // box's name. So the ids of the boxes kept above decide.
    db::forEachRow(DB, QStringLiteral("SELECT ID, Lagerort FROM kiste WHERE Lagerort IS NOT NULL"), {},
                   [&records](const db::Row& row) {
                       if (records.boxes.contains(row[0].toInt()))
                           records.boxPlaces.insert(row[0].toInt(), row[1].toString());
                   });
    records.suppliers = namesOf(DB, QStringLiteral("SELECT ID, Bezeichnung FROM adr"), &names.suppliers);
    // The ids of the components the file names. If it names none that exist, the set is empty and
    // the readers below keep nothing, which is not the same as passing null.
    QSet<int> components;
    for (const ComponentRecord& component : records.components)
        components.insert(component.id);
    readEntries(DB, records, &components);
    readMinimums(DB, records, &components);
    readManufacturers(DB, records, &components);
    return records;
}

} // namespace import
