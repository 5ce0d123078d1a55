#pragma once

#include "db/OwnTables.h"

#include <QList>
#include <QString>
#include <vector>

namespace stock {

// Who makes a component and under which part number (its MPN): a table of the program's own (bauteil_hersteller),
// one row per component, as the component table has no field for them. An import fills it from a spreadsheet's
// "Hersteller" and "MPN" columns, the inventory list writes it out, a supplier code's MPN finds its component by
// it.
const std::vector<db::OwnTable>& manufacturerTables();

// Creates the table when it is missing: before a transaction, as MySQL commits on CREATE TABLE.
void ensureManufacturerTable(db::Connection& DB);

struct ManufacturerPart
{
    QString manufacturer; // "Hersteller"
    QString mpn;          // the manufacturer's part number
    bool operator==(const ManufacturerPart&) const = default;
};

// Empty when the component has none, or the database has no such table yet.
ManufacturerPart manufacturerPartOf(db::Connection& DB, int component);
// Sets it, in a transaction of its own; empty texts remove the component's row.
void setManufacturerPart(db::Connection& DB, int component, const ManufacturerPart& part);

// The components whose MPN is `mpn`, case and blanks around it ignored, in key order.
QList<int> componentsOfMpn(db::Connection& DB, const QString& mpn);

} // namespace stock
