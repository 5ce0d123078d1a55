#include "bom/Assignments.h"

#include "bom/BomLine.h"
#include "bom/BomTables.h"
#include "db/Connection.h"
#include "db/Transaction.h"

#include "core/Clock.h"

namespace bom {

void rememberAssignment(db::Connection& DB, const BomLine& line, int component)
{
    ensureBomTables(DB);
    const db::Params key = {{QStringLiteral("w"), line.value.trimmed()},
                            {QStringLiteral("f"), line.footprint.trimmed()},
                            {QStringLiteral("m"), line.mpn.trimmed()}};
    db::Transaction transaction(DB);
    DB.exec(QStringLiteral("DELETE FROM bom_zuordnung WHERE Wert = :w AND Footprint = :f AND MPN = :m"), key);
    if (component) {
        db::Params row = key;
        row.emplace_back(QStringLiteral("b"), component);
        row.emplace_back(QStringLiteral("d"), core::Clock::now());
        DB.exec(QStringLiteral("INSERT INTO bom_zuordnung (Wert, Footprint, MPN, Bauteil_ID, AendDatum) "
                               "VALUES (:w, :f, :m, :b, :d)"),
                row);
    }
    transaction.commit();
}

} // namespace bom
