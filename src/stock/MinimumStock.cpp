/*
 * Keeps at most one minimum per component in mindestbestand and works out shortages from it with a
 * single query. A missing row and a minimum of 0 mean the same, so storing is a delete with an
 * insert only for positive values. setMinimum and the reading functions create the table first;
 * storeMinimum leaves that to its caller, whose transaction is already running.
 */
#include "stock/MinimumStock.h"

#include "db/Connection.h"
#include "db/Rows.h"
#include "db/Transaction.h"

namespace stock {

const std::vector<db::OwnTable>& minimumTables()
{
    static const std::vector<db::OwnTable> tables = {
        {{"mindestbestand",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"}, {"Bauteil_ID", "INTEGER"}, {"Menge", "INTEGER"}},
          // One minimum per component; "IF NOT EXISTS": two workstations may make the table at once.
          {{"mindestbestand_Bauteil_ID_UX",
            "CREATE UNIQUE INDEX IF NOT EXISTS mindestbestand_Bauteil_ID_UX ON mindestbestand(Bauteil_ID)"}}},
         210},
    };
    return tables;
}

namespace {

// Runs while the program loads; only the call matters, not the value. The list is a static inside
// its function, so it is ready here whatever the order in which source files are initialised.
[[maybe_unused]] const bool MinimumRegistered = db::registerOwnTables(minimumTables());

// Open orders as the BOM check counts them: states 0 to 2, not yet booked into stock.
const QString Shortfalls = QStringLiteral(
    "SELECT m.Bauteil_ID, b.Bezeichnung, m.Menge, "
    "(SELECT COALESCE(SUM(Menge), 0) FROM bauteillager WHERE Bauteil_ID = m.Bauteil_ID AND Menge > 0), "
    "(SELECT COALESCE(SUM(Menge), 0) FROM bestellen WHERE Bauteil_ID = m.Bauteil_ID AND Status IN (0, 1, 2)) "
    "FROM mindestbestand m JOIN bauteil b ON b.ID = m.Bauteil_ID WHERE m.Menge > 0 ORDER BY b.Bezeichnung");

} // namespace

void ensureMinimumTable(db::Connection& DB)
{
    db::createMissingTables(DB, minimumTables());
}

qint64 minimumOf(db::Connection& DB, int component)
{
    ensureMinimumTable(DB);
    return db::queryValue(DB, QStringLiteral("SELECT Menge FROM mindestbestand WHERE Bauteil_ID = :id"),
                          db::keyParam(component))
        .toLongLong();
}

void setMinimum(db::Connection& DB, int component, qint64 minimum)
{
    ensureMinimumTable(DB);
    // The block may run again after a conflict, which does no harm: deleting and inserting again
    // ends in the same row.
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        storeMinimum(DB, component, minimum);
        transaction.commit();
    });
}

void storeMinimum(db::Connection& DB, int component, qint64 minimum)
{
    // The old row has to go first, as the unique index refuses a second one for the component.
    DB.exec(QStringLiteral("DELETE FROM mindestbestand WHERE Bauteil_ID = :id"), db::keyParam(component));
    if (minimum > 0)
        DB.exec(QStringLiteral("INSERT INTO mindestbestand (Bauteil_ID, Menge) VALUES (:id, :m)"),
                {{QStringLiteral("id"), component}, {QStringLiteral("m"), minimum}});
}

std::vector<Shortfall> belowMinimum(db::Connection& DB)
{
    ensureMinimumTable(DB);
    std::vector<Shortfall> found;
    db::forEachRow(DB, Shortfalls, {}, [&found](const db::Row& row) {
        const Shortfall s{row[0].toInt(), row[1].toString(), row[2].toLongLong(), row[3].toLongLong(),
                          row[4].toLongLong()};
        // With a minimum of 100, 60 in stock and 30 on order, 10 are missing and the component is
        // listed; with 40 on order it is not.
        if (s.toOrder() > 0)
            found.push_back(s);
    });
    return found;
}

} // namespace stock
