/*
 * Keeps the manufacturer and the manufacturer's part number of a component in a table of its own,
 * at most one row for each component. Writing creates the table when needed and replaces the
 * component's row as a whole. The two reading functions leave the database as it is and give an
 * empty result while the table does not exist.
 */
#include "stock/ManufacturerParts.h"

#include "core/Clock.h"
#include "db/Connection.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "db/Transaction.h"

namespace stock {

const std::vector<db::OwnTable>& manufacturerTables()
{
    // One row per component; "IF NOT EXISTS": two workstations may make the table at once.
    static const std::vector<db::OwnTable> tables = {
        {{"bauteil_hersteller",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Bauteil_ID", "INTEGER"},
           {"Hersteller", "VARCHAR(100)"},
           {"MPN", "VARCHAR(100)"},
           {"AendDatum", "DATETIME"}},
          {{"bauteil_hersteller_Bauteil_ID_UX",
            "CREATE UNIQUE INDEX IF NOT EXISTS bauteil_hersteller_Bauteil_ID_UX ON bauteil_hersteller(Bauteil_ID)"},
           {"bauteil_hersteller_MPN_IX",
            "CREATE INDEX IF NOT EXISTS bauteil_hersteller_MPN_IX ON bauteil_hersteller(MPN)"}}},
         215},
    };
    return tables;
}

namespace {

[[maybe_unused]] const bool ManufacturersRegistered = db::registerOwnTables(manufacturerTables());

const QString Table = QStringLiteral("bauteil_hersteller");

// Stores a missing text as NULL, so the columns do not hold two forms of "empty".
QVariant emptyAsNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void ensureManufacturerTable(db::Connection& DB)
{
    db::createMissingTables(DB, manufacturerTables());
}

// A component without a row gives a part with both texts empty, and a NULL column also reads as an
// empty text. Callers cannot tell these cases apart.
ManufacturerPart manufacturerPartOf(db::Connection& DB, int component)
{
    ManufacturerPart part;
    if (!db::tableExists(DB, Table))
        return part;
    db::forEachRow(DB, QStringLiteral("SELECT Hersteller, MPN FROM bauteil_hersteller WHERE Bauteil_ID = :id"),
                   db::keyParam(component), [&part](const db::Row& row) {
                       part = {row[0].toString(), row[1].toString()};
                   });
    return part;
}

void setManufacturerPart(db::Connection& DB, int component, const ManufacturerPart& part)
{
    // Has to come before the transaction: MySQL commits on CREATE TABLE, which would end a
    // transaction already begun.
    ensureManufacturerTable(DB);
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        // Deleting first makes room under the unique index on Bauteil_ID and lets a repeated
        // attempt start from the same state. Within one transaction, no other connection sees the
        // component without its row in between.
        DB.exec(QStringLiteral("DELETE FROM bauteil_hersteller WHERE Bauteil_ID = :id"), db::keyParam(component));
        // With both texts empty only the deletion remains, which is how an entry is removed.
        if (!part.manufacturer.isEmpty() || !part.mpn.isEmpty())
            db::insertRow(DB, Table,
                          {{QStringLiteral("Bauteil_ID"), component},
                           {QStringLiteral("Hersteller"), emptyAsNull(part.manufacturer)},
                           {QStringLiteral("MPN"), emptyAsNull(part.mpn)},
                           {QStringLiteral("AendDatum"), core::Clock::now()}});
        transaction.commit();
    });
}

// Compares without regard to case or surrounding blanks on both sides, so " bc547b " finds a
// stored "BC547B". Several components may share a number and are returned by ascending key. A
// blank number finds nothing.
QList<int> componentsOfMpn(db::Connection& DB, const QString& mpn)
{
    QList<int> components;
    if (mpn.trimmed().isEmpty() || !db::tableExists(DB, Table))
        return components;
    db::forEachRow(DB,
                   QStringLiteral("SELECT Bauteil_ID FROM bauteil_hersteller WHERE LOWER(TRIM(MPN)) = LOWER(:n) "
                                  "AND Bauteil_ID IS NOT NULL ORDER BY Bauteil_ID"),
                   {{QStringLiteral("n"), mpn.trimmed()}},
                   [&components](const db::Row& row) { components << row[0].toInt(); });
    return components;
}

} // namespace stock
