/*
 * Turns a supplier code into one component ID by running its lookups against the database, one
 * after another. Order numbers are matched in bauteiladr, names in bauteil and among the
 * manufacturer part numbers; both ways give a Found with a list of component IDs. A list of
 * exactly one ends the search, while an empty or longer one lets the next lookup try.
 */
#include "scan/ComponentFinder.h"

#include "db/Rows.h"
#include "stock/ManufacturerParts.h"

namespace scan {

namespace {

struct Found
{
    QList<int> components;
    int supplierEntry = 0;
    bool byMpn = false; // found by the manufacturer's part number alone
};

Found byOrderNumber(db::Connection& DB, const QString& number)
{
    Found found;
    db::forEachRow(DB,
                   QStringLiteral("SELECT ID, Bauteil_ID FROM bauteiladr WHERE LOWER(TRIM(BestellNr)) = LOWER(:n) "
                                  "AND Bauteil_ID IS NOT NULL ORDER BY ID"),
                   {{QStringLiteral("n"), number.trimmed()}}, [&](const db::Row& row) {
                       // Rows come in ID order, so this keeps the lowest entry: rows (4, 17) and
                       // (9, 17) give component 17 once, with supplier entry 4.
                       if (found.components.isEmpty())
                           found.supplierEntry = row[0].toInt();
                       if (!found.components.contains(row[1].toInt()))
                           found.components << row[1].toInt();
                   });
    return found;
}

// A component named so, or one whose manufacturer's part number it is (an imported list's MPN column).
Found byName(db::Connection& DB, const QString& name)
{
    Found found;
    db::forEachRow(DB, QStringLiteral("SELECT ID FROM bauteil WHERE LOWER(TRIM(Bezeichnung)) = LOWER(:n) ORDER BY ID"),
                   {{QStringLiteral("n"), name.trimmed()}},
                   [&](const db::Row& row) { found.components << row[0].toInt(); });
    // Must be set before the part numbers are added below, as it records that the name itself
    // matched nothing.
    found.byMpn = found.components.isEmpty();
    for (int component : stock::componentsOfMpn(DB, name))
        if (!found.components.contains(component))
            found.components << component;
    return found;
}

} // namespace

ComponentMatch findComponent(db::Connection& DB, const SupplierCode& code)
{
    ComponentMatch match;
    for (const Lookup& lookup : code.lookups) {
        const bool orderNumber = lookup.target == Lookup::Target::OrderNumber;
        const Found found = orderNumber ? byOrderNumber(DB, lookup.value) : byName(DB, lookup.value);
        if (found.components.size() == 1) {
            match.component = found.components.first();
            match.supplierEntry = found.supplierEntry;
            match.rule = (orderNumber   ? QStringLiteral("Bestellnummer = ")
                          : found.byMpn ? QStringLiteral("MPN = ")
                                        : QStringLiteral("Bezeichnung = ")) +
                         lookup.key;
            // Drops what an earlier ambiguous lookup left, so candidates are filled only while
            // component is 0.
            match.candidates.clear();
            return match;
        }
        // Several hits do not end the search: a later lookup may still find a single component.
        if (found.components.size() > 1 && match.candidates.isEmpty())
            match.candidates = found.components;
    }
    return match;
}

} // namespace scan
