/*
 * Turns the rows of an import into a write plan by comparing them with the stored records. The
 * constructor fills lookup tables from those records. The methods for components, types, packages,
 * boxes and suppliers then turn names into keys, and the ones for stock entries, supplier entries
 * and manufacturers take such keys as arguments. Whatever gets planned or changed goes into the
 * lookup tables at once, so a later row is compared with the state the plan leads to and not with
 * the stored one. The result thus depends on the order of the rows, and the tables are never reset
 * for a second pass.
 */
#include "import/Catalogue.h"

#include "import/NameKey.h"

namespace import {

namespace {

// Each part gets its key by itself and the separator is added afterwards, so paths are compared
// level by level.
QString pathKey(const QStringList& path)
{
    QStringList keys;
    for (const QString& part : path)
        keys << nameKey(part);
    return keys.join(u'/');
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

Catalogue::Catalogue(const InventoryRecords& records, WritePlan& plan, ImportResult& result)
    : FPlan(plan), FResult(result), FTypePaths(records.typePaths), FBoxPlaces(records.boxPlaces)
{
    // The first record of a key wins here too, as in insertFirst. A key is computed only where the
    // record brings none.
    for (const ComponentRecord& c : records.components)
        if (const QString key = c.key.isEmpty() ? nameKey(c.name) : c.key; !FComponents.contains(key))
            FComponents.insert(key, {c.id, c.type, c.description, c.manual});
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
            // An empty quantity stays apart from a stored 0: it becomes nullopt, not a number.
            FStock[{e.component, e.box, e.package}].entries.push_back(
                {e.id, e.quantity.isNull() ? std::nullopt : std::optional(e.quantity.toLongLong()), e.number, false});
        }
    for (auto m = records.manufacturers.cbegin(); m != records.manufacturers.cend(); ++m)
        FMakers.insert(m.key(), {m->id, 0, m->manufacturer, m->mpn});
    for (const auto& entries : records.supplierEntriesOf)
        for (const SupplierEntryRecord& e : entries)
            FSupplierEntries.insert({e.component, e.supplier, nameKey(e.orderNumber)});
}

// All kinds share one counter, so a planned key is unique across the whole plan: the first is -1,
// the next -2, whatever they stand for. The sign alone tells planned from stored, which
// changeField and box rely on.
int Catalogue::newKey(Created kind, const QString& label)
{
    FResult.created[std::size_t(kind)] << label;
    return FNextKey--;
}

int Catalogue::component(const ImportLine& line)
{
    const QString& key = line.componentKey;
    if (auto found = FComponents.find(key); found != FComponents.end()) {
        update(*found, line);
        return found->id;
    }
    // The type is resolved before the component takes its key. If the first row names a new
    // component under the new path A/B, then A gets -1, B gets -2 and the component -3.
    const int type = line.typePath.isEmpty() ? 0 : this->type(line.typePath);
    const int id = newKey(Created::Bauteil, line.component);
    // The size before push_back is the index the new component will have. changeField finds it by
    // that index, so components already in the plan must keep their places.
    FNewComponentAt.insert(id, FPlan.components.size());
    FPlan.components.push_back({id, type, line.component, line.description, line.manual});
    FComponents.insert(key, {id, type, line.description, line.manual});
    return id;
}

// A component that exists gets the fields the row has; an empty cell leaves a field as it is.
void Catalogue::update(ComponentState& state, const ImportLine& line)
{
    QStringList fields;
    if (!line.typePath.isEmpty()) {
        // This may plan new types, so the key that comes back can be below 0 even for a stored
        // component.
        const int type = this->type(line.typePath);
        if (type != state.type) {
            changeField(state, QStringLiteral("tree_typ_ID"), state.type, type);
            // The text is made while the state still holds the old type; assigning first would
            // list the new value as the old one. A component without a type has 0, for which no
            // path is known, so its old value reads as empty.
            fields << change(QStringLiteral("Typ"), FTypePaths.value(state.type), line.typePath.join(u'/'));
            state.type = type;
        }
    }
    if (!line.description.isEmpty() && line.description != state.description) {
        changeField(state, QStringLiteral("Beschreibung"), state.description, line.description);
        fields << change(QStringLiteral("Beschreibung"), state.description, line.description);
        state.description = line.description;
    }
    if (!line.manual.isEmpty() && line.manual != state.manual) {
        changeField(state, QStringLiteral("Handbuch"), state.manual, line.manual);
        fields << change(QStringLiteral("Handbuch"), state.manual, line.manual);
        state.manual = line.manual;
    }
    if (!fields.isEmpty())
        FResult.changed << QStringLiteral("Bauteil %1: %2").arg(line.component, fields.join(u", "));
}

// A component the plan makes takes the later row's value itself; one there is gets a change.
void Catalogue::changeField(ComponentState& state, const QString& field, const QVariant& before, const QVariant& after)
{
    // A planned component has no stored row that a change could refer to, so its entry in the plan
    // is overwritten instead.
    if (state.id < 0) {
        WritePlan::Component& made = FPlan.components[FNewComponentAt.value(state.id)];
        if (field == u"tree_typ_ID")
            made.type = after.toInt();
        else if (field == u"Beschreibung")
            made.description = after.toString();
        else
            made.manual = after.toString();
        return;
    }
    // The last value is true only for the type, where the new value is a key that may itself be a
    // planned one.
    FPlan.changes.push_back({QStringLiteral("bauteil"), state.id, field, before, after, field == u"tree_typ_ID"});
}

int Catalogue::type(const QStringList& path)
{
    // Most rows repeat a path they had before, as written.
    const QString written = path.join(u'/');
    if (auto known = FTypesAsWritten.constFind(written); known != FTypesAsWritten.cend())
        return *known;
    // Walks down from the root and creates what is missing. For A/B/C with A stored as 5, B is
    // planned as -1 under 5 and C as -2 under -1. A parent thus stands in the plan before its
    // children. An empty path skips the loop and gives 0.
    int parent = 0;
    for (qsizetype depth = 1; depth <= path.size(); ++depth) {
        const QString key = pathKey(path.first(depth));
        if (auto found = FTypes.constFind(key); found != FTypes.cend()) {
            parent = *found;
            continue;
        }
        const QString label = path.first(depth).join(u'/');
        const int id = newKey(Created::Typ, label);
        FPlan.types.push_back({id, parent, path[depth - 1], int(depth)});
        FTypes.insert(key, id);
        FTypePaths.insert(id, label);
        parent = id;
    }
    FTypesAsWritten.insert(written, parent);
    return parent;
}

// A name as the file writes it: most rows repeat one they had before.
const QString& Catalogue::keyOf(const QString& name)
{
    auto known = FKeysAsWritten.constFind(name);
    if (known == FKeysAsWritten.cend())
        known = FKeysAsWritten.insert(name, nameKey(name));
    return *known;
}

int Catalogue::package(const QString& name)
{
    // Key 0 means that the row names no package; nothing is created for it.
    if (name.isEmpty())
        return 0;
    const QString& key = keyOf(name);
    if (auto found = FPackages.constFind(key); found != FPackages.cend())
        return *found;
    const int id = newKey(Created::Gehaeuse, name);
    FPlan.packages.push_back({id, name, {}});
    FPackages.insert(key, id);
    return id;
}

int Catalogue::box(const QString& name, const QString& place)
{
    if (name.isEmpty())
        return 0;
    const QString& key = keyOf(name);
    if (auto found = FBoxes.constFind(key); found != FBoxes.cend()) {
        const int id = *found;
        const QString before = FBoxPlaces.value(id);
        // An empty place leaves the known one alone, otherwise the latest row wins. With R1
        // stored, rows giving R2, R2 and R1 list two changes: R1 to R2 and R2 back to R1.
        if (!place.isEmpty() && place != before) {
            if (id < 0)
                FPlan.boxes[FNewBoxAt.value(id)].place = place;
            else
                FPlan.changes.push_back({QStringLiteral("kiste"), id, QStringLiteral("Lagerort"), before, place});
            FResult.changed << QStringLiteral("Kiste %1: ").arg(name) +
                                   change(QStringLiteral("Lagerort"), before, place);
            // Without this the next row with the same place would be listed as a change again.
            FBoxPlaces.insert(id, place);
        }
        return id;
    }
    const int id = newKey(Created::Kiste, name);
    FNewBoxAt.insert(id, FPlan.boxes.size());
    FPlan.boxes.push_back({id, name, place});
    FBoxes.insert(key, id);
    FBoxPlaces.insert(id, place);
    return id;
}

int Catalogue::supplier(const QString& name)
{
    if (name.isEmpty())
        return 0;
    const QString& key = keyOf(name);
    if (auto found = FSuppliers.constFind(key); found != FSuppliers.cend())
        return *found;
    const int id = newKey(Created::Lieferant, name);
    FPlan.suppliers.push_back({id, name, {}});
    FSuppliers.insert(key, id);
    return id;
}

Catalogue::StockEntry Catalogue::stockEntry(const ImportLine& line, int component, int box, int package)
{
    Entries& alike = FStock[{component, box, package}];
    std::vector<StockEntry>& entries = alike.entries;
    // Each row uses up one entry. With two stored entries alike and three rows, the rows get index
    // 0, index 1 and then a new entry. That one is appended as already taken, so a fourth row
    // makes another instead of matching it.
    if (const std::size_t next = alike.taken++; next < entries.size()) {
        StockEntry& found = entries[next];
        if (!line.number.isEmpty() && line.number != found.number) {
            FPlan.changes.push_back(
                {QStringLiteral("bauteillager"), found.id, QStringLiteral("Lagernr"), found.number, line.number});
            FResult.changed << QStringLiteral("Lagereintrag %1: ").arg(line.stockLabel()) +
                                   change(QStringLiteral("Lagernr"), found.number, line.number);
            found.number = line.number;
        }
        // Returned as a copy, with the row's number already in it but still the stored quantity.
        return found;
    }
    const int id = newKey(Created::Lagereintrag, line.stockLabel());
    FPlan.stockEntries.push_back({id, component, box, package, line.number, line.quantity});
    entries.push_back({id, std::nullopt, line.number, true});
    return entries.back();
}

void Catalogue::supplierEntry(const ImportLine& line, int component, int supplier)
{
    // An empty order number counts as a value of its own, so several rows without one plan a
    // single entry per component and supplier.
    SupplierEntryKey key{component, supplier, nameKey(line.orderNumber)};
    if (FSupplierEntries.contains(key))
        return;
    // Called for the label in the result; the key it returns is not used, since the planned entry
    // carries none.
    newKey(Created::Lieferanteneintrag, line.supplierLabel());
    FPlan.supplierEntries.push_back({component, supplier, line.orderNumber});
    FSupplierEntries.insert(std::move(key));
}

// A field the row has and that differs is changed: in the row there is, or in the one the plan makes. A component
// the import makes takes its first values without a change listed.
void Catalogue::manufacturer(const ImportLine& line, int component)
{
    if (line.manufacturer.isEmpty() && line.mpn.isEmpty())
        return;
    auto state = FMakers.find(component);
    const bool first = state == FMakers.end();
    if (first) {
        // Row 0 marks the entry as planned, and the size before push_back is its index in the
        // plan.
        state = FMakers.insert(component, {0, FPlan.manufacturers.size(), {}, {}});
        FPlan.manufacturers.push_back({component, {}, {}});
    }
    QStringList fields;
    const auto take = [&](const QString& field, const QString& caption, QString& stored, const QString& given) {
        if (given.isEmpty() || given == stored)
            return;
        // Only a stored row gets a change; a planned one is brought up to date after both fields
        // were taken.
        if (state->row > 0)
            FPlan.changes.push_back({QStringLiteral("bauteil_hersteller"), state->row, field, stored, given});
        fields << change(caption, stored, given);
        // Has to come last, because the change and its text above still need the old value.
        stored = given;
    };
    take(QStringLiteral("Hersteller"), QStringLiteral("Hersteller"), state->manufacturer, line.manufacturer);
    take(QStringLiteral("MPN"), QStringLiteral("MPN"), state->mpn, line.mpn);
    if (state->row == 0) {
        FPlan.manufacturers[state->planned].manufacturer = state->manufacturer;
        FPlan.manufacturers[state->planned].mpn = state->mpn;
    }
    // For a new component only the first row with maker data stays unlisted. If that row says X
    // and a later one Y, the change from X to Y is listed. A stored component that had no such row
    // lists its first values too, with an empty old value.
    if (!fields.isEmpty() && !(first && component < 0))
        FResult.changed << QStringLiteral("Bauteil %1: %2").arg(line.component, fields.join(u", "));
}

} // namespace import
