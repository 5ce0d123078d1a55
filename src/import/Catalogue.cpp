#include "import/Catalogue.h"

#include "core/Clock.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "import/NameKey.h"

namespace import {

namespace {

QString pathKey(const QStringList& path)
{
    QStringList keys;
    for (const QString& part : path)
        keys << nameKey(part);
    return keys.join(u'/');
}

QString stockKey(int component, int box, int package)
{
    return QStringLiteral("%1|%2|%3").arg(component).arg(box).arg(package);
}

QVariant keyOrNull(int key)
{
    return key ? QVariant(key) : QVariant();
}

// "Beschreibung „alt“ -> „neu“": with the value it had, so that the import after a dry run can tell that a value
// changed meanwhile even where it sets the same new one.
QString change(const QString& what, const QString& before, const QString& after)
{
    return QStringLiteral("%1 „%2“ -> „%3“").arg(what, before, after);
}

template <typename Map> void insertFirst(Map& map, const QString& key, int id)
{
    if (!map.contains(key)) // the oldest record of a name, as a lookup by name finds it
        map.insert(key, id);
}

} // namespace

Catalogue::Catalogue(db::Connection& DB, const InventoryRecords& records, bool writes, ImportResult& result)
    : FDB(DB), FWrites(writes), FResult(result), FTypePaths(records.typePaths), FBoxPlaces(records.boxPlaces)
{
    for (const ComponentRecord& c : records.components)
        if (!FComponents.contains(nameKey(c.name)))
            FComponents.insert(nameKey(c.name), {c.id, c.type, c.description, c.manual});
    for (auto t = records.typePaths.cbegin(); t != records.typePaths.cend(); ++t)
        insertFirst(FTypes, pathKey(t.value().split(u'/')), t.key());
    for (auto p = records.packages.cbegin(); p != records.packages.cend(); ++p)
        insertFirst(FPackages, nameKey(p.value()), p.key());
    for (auto b = records.boxes.cbegin(); b != records.boxes.cend(); ++b)
        insertFirst(FBoxes, nameKey(b.value()), b.key());
    for (auto s = records.suppliers.cbegin(); s != records.suppliers.cend(); ++s)
        insertFirst(FSuppliers, nameKey(s.value()), s.key());
    for (const auto& entries : records.stockOf)
        for (const StockRecord& e : entries) {
            FStock[stockKey(e.component, e.box, e.package)].push_back(
                {e.id, e.quantity.isNull() ? std::nullopt : std::optional(e.quantity.toLongLong()), e.number, false});
        }
    for (const auto& entries : records.supplierEntriesOf)
        for (const SupplierEntryRecord& e : entries)
            insertFirst(FSupplierEntries,
                        QStringLiteral("%1|%2|%3").arg(e.component).arg(e.supplier).arg(nameKey(e.orderNumber)), e.id);
}

int Catalogue::newKey(Created kind, const QString& label, const std::function<qint64()>& insert)
{
    FResult.created[std::size_t(kind)] << label;
    return FWrites ? int(insert()) : FNextKey--;
}

Catalogue::Component Catalogue::component(const ImportLine& line)
{
    const QString key = nameKey(line.component);
    if (auto found = FComponents.find(key); found != FComponents.end()) {
        update(*found, line);
        return {found->id, false};
    }
    const int type = line.typePath.isEmpty() ? 0 : this->type(line.typePath);
    const int id = newKey(Created::Bauteil, line.component, [&] {
        FDB.exec(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Bezeichnung, Beschreibung, Handbuch, AendDatum) "
                                "VALUES (:t, :b, :d, :h, :a)"),
                 {{"t", keyOrNull(type)},
                  {"b", line.component},
                  {"d", line.description.isEmpty() ? QVariant() : QVariant(line.description)},
                  {"h", line.manual.isEmpty() ? QVariant() : QVariant(line.manual)},
                  {"a", core::Clock::now()}});
        return FDB.lastInsertId();
    });
    FComponents.insert(key, {id, type, line.description, line.manual});
    return {id, true};
}

// A component that exists gets the fields the row has; an empty cell leaves a field as it is.
void Catalogue::update(ComponentState& state, const ImportLine& line)
{
    QStringList fields;
    if (!line.typePath.isEmpty()) {
        const int type = this->type(line.typePath);
        if (type != state.type) {
            updateField(state.id, "tree_typ_ID", state.type, type);
            fields << change(QStringLiteral("Typ"), FTypePaths.value(state.type), line.typePath.join(u'/'));
            state.type = type;
        }
    }
    if (!line.description.isEmpty() && line.description != state.description) {
        updateField(state.id, "Beschreibung", state.description, line.description);
        fields << change(QStringLiteral("Beschreibung"), state.description, line.description);
        state.description = line.description;
    }
    if (!line.manual.isEmpty() && line.manual != state.manual) {
        updateField(state.id, "Handbuch", state.manual, line.manual);
        fields << change(QStringLiteral("Handbuch"), state.manual, line.manual);
        state.manual = line.manual;
    }
    if (!fields.isEmpty())
        FResult.changed << QStringLiteral("Bauteil %1: %2").arg(line.component, fields.join(u", "));
}

// Written only where the field is still as this transaction read it: another workstation's edit meanwhile is a
// conflict that refuses the import, never overwritten.
void Catalogue::updateField(int id, const char* field, const QVariant& before, const QVariant& after)
{
    if (!FWrites || id < 0)
        return;
    const QString column = QString::fromLatin1(field);
    const long long matched = FDB.exec(
        QStringLiteral("UPDATE bauteil SET %1 = :v, AendDatum = :a WHERE ID = :id AND COALESCE(%1, :none) = :old")
            .arg(column),
        {{"v", after},
         {"a", core::Clock::now()},
         {"id", id},
         // Read as "" or 0 where empty: compared as the same kind of value on either engine.
         {"none", before.typeId() == QMetaType::Int ? QVariant(0) : QVariant(QString())},
         {"old", before}});
    if (matched != 1)
        throw db::Error(
            QStringLiteral("Ein anderer Arbeitsplatz hat das Bauteil %1 inzwischen geändert: der Import wurde "
                           "nicht ausgeführt.")
                .arg(id));
}

int Catalogue::type(const QStringList& path)
{
    int parent = 0;
    for (qsizetype depth = 1; depth <= path.size(); ++depth) {
        const QString key = pathKey(path.first(depth));
        if (auto found = FTypes.constFind(key); found != FTypes.cend()) {
            parent = *found;
            continue;
        }
        const QString name = path[depth - 1];
        const int under = parent;
        parent = newKey(Created::Typ, path.first(depth).join(u'/'), [&] {
            FDB.exec(QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung, AendDatum) VALUES (:p, :b, :a)"),
                     {{"p", under}, {"b", name}, {"a", core::Clock::now()}});
            return FDB.lastInsertId();
        });
        FTypes.insert(key, parent);
        FTypePaths.insert(parent, path.first(depth).join(u'/'));
    }
    return parent;
}

int Catalogue::package(const QString& name)
{
    if (name.isEmpty())
        return 0;
    const QString key = nameKey(name);
    if (auto found = FPackages.constFind(key); found != FPackages.cend())
        return *found;
    const int id = newKey(Created::Gehaeuse, name, [&] {
        FDB.exec(QStringLiteral("INSERT INTO `case` (Bezeichnung, AendDatum) VALUES (:b, :a)"),
                 {{"b", name}, {"a", core::Clock::now()}});
        return FDB.lastInsertId();
    });
    FPackages.insert(key, id);
    return id;
}

int Catalogue::box(const QString& name, const QString& place)
{
    if (name.isEmpty())
        return 0;
    const QString key = nameKey(name);
    if (auto found = FBoxes.constFind(key); found != FBoxes.cend()) {
        const int id = *found;
        if (!place.isEmpty() && place != FBoxPlaces.value(id)) {
            if (FWrites && id > 0)
                FDB.exec(QStringLiteral("UPDATE kiste SET Lagerort = :o, AendDatum = :a WHERE ID = :id"),
                         {{"o", place}, {"a", core::Clock::now()}, {"id", id}});
            FResult.changed << QStringLiteral("Kiste %1: ").arg(name) +
                                   change(QStringLiteral("Lagerort"), FBoxPlaces.value(id), place);
            FBoxPlaces.insert(id, place);
        }
        return id;
    }
    const int id = newKey(Created::Kiste, name, [&] {
        FDB.exec(QStringLiteral("INSERT INTO kiste (Bezeichnung, Lagerort, AendDatum) VALUES (:b, :o, :a)"),
                 {{"b", name}, {"o", place.isEmpty() ? QVariant() : QVariant(place)}, {"a", core::Clock::now()}});
        return FDB.lastInsertId();
    });
    FBoxes.insert(key, id);
    FBoxPlaces.insert(id, place);
    return id;
}

int Catalogue::supplier(const QString& name)
{
    if (name.isEmpty())
        return 0;
    const QString key = nameKey(name);
    if (auto found = FSuppliers.constFind(key); found != FSuppliers.cend())
        return *found;
    const int id = newKey(Created::Lieferant, name, [&] {
        FDB.exec(QStringLiteral("INSERT INTO adr (Bezeichnung, AendDatum) VALUES (:b, :a)"),
                 {{"b", name}, {"a", core::Clock::now()}});
        return FDB.lastInsertId();
    });
    FSuppliers.insert(key, id);
    return id;
}

Catalogue::StockEntry Catalogue::stockEntry(int component, int box, int package, const QString& label,
                                            const QString& number)
{
    const QString key = stockKey(component, box, package);
    std::vector<StockEntry>& entries = FStock[key];
    if (const std::size_t next = FStockTaken[key]++; next < entries.size()) {
        StockEntry& found = entries[next];
        if (!number.isEmpty() && number != found.number) {
            if (FWrites && found.id > 0)
                FDB.exec(QStringLiteral("UPDATE bauteillager SET Lagernr = :n, AendDatum = :a WHERE ID = :id"),
                         {{"n", number}, {"a", core::Clock::now()}, {"id", found.id}});
            FResult.changed << QStringLiteral("Lagereintrag %1: ").arg(label) +
                                   change(QStringLiteral("Lagernr"), found.number, number);
            found.number = number;
        }
        return found;
    }
    const int id = newKey(Created::Lagereintrag, label, [&] {
        // Without a quantity: the import books it through the stock ledger.
        FDB.exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Lagernr, AendDatum) "
                                "VALUES (:c, :p, :k, :n, :a)"),
                 {{"c", component},
                  {"p", keyOrNull(package)},
                  {"k", keyOrNull(box)},
                  {"n", number.isEmpty() ? QVariant() : QVariant(number)},
                  {"a", core::Clock::now()}});
        return FDB.lastInsertId();
    });
    entries.push_back({id, std::nullopt, number, true});
    return entries.back();
}

bool Catalogue::supplierEntry(int component, int supplier, const QString& orderNumber, const QString& label)
{
    const QString key = QStringLiteral("%1|%2|%3").arg(component).arg(supplier).arg(nameKey(orderNumber));
    if (FSupplierEntries.contains(key))
        return false;
    const int id = newKey(Created::Lieferanteneintrag, label, [&] {
        FDB.exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BestellNr, AendDatum) "
                                "VALUES (:c, :s, :n, :a)"),
                 {{"c", component},
                  {"s", keyOrNull(supplier)},
                  {"n", orderNumber.isEmpty() ? QVariant() : QVariant(orderNumber)},
                  {"a", core::Clock::now()}});
        return FDB.lastInsertId();
    });
    FSupplierEntries.insert(key, id);
    return true;
}

} // namespace import
