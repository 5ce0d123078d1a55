/*
 * Keeps a user's choice of component in bom_zuordnung under the line's trimmed value, footprint
 * and MPN, and finds the lines of a check in memory that the same choice covers.
 */
#include "bom/Assignments.h"

#include "bom/BomCheck.h"
#include "bom/BomLine.h"
#include "bom/BomTables.h"
#include "bom/Inventory.h"
#include "db/Connection.h"
#include "db/KeyTable.h"
#include "db/Transaction.h"

#include "core/Clock.h"

namespace bom {

void rememberAssignment(db::Connection& DB, const BomLine& line, int component)
{
    ensureBomTables(DB);
    const db::Params key = {{QStringLiteral("w"), line.value.trimmed()},
                            {QStringLiteral("f"), line.footprint.trimmed()},
                            {QStringLiteral("m"), line.mpn.trimmed()}};
    // Delete and insert are committed together, so the new row replaces the old one in one step;
    // with component 0 only the delete runs. The lambda opens its own Transaction, so each run of
    // it starts afresh.
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        DB.exec(QStringLiteral("DELETE FROM bom_zuordnung WHERE Wert = :w AND Footprint = :f AND MPN = :m"), key);
        if (component) {
            db::insertRow(DB, QStringLiteral("bom_zuordnung"),
                          {{QStringLiteral("Wert"), key[0].second},
                           {QStringLiteral("Footprint"), key[1].second},
                           {QStringLiteral("MPN"), key[2].second},
                           {QStringLiteral("Bauteil_ID"), component},
                           {QStringLiteral("AendDatum"), core::Clock::now()}});
        }
        transaction.commit();
    });
}

std::vector<int> linesSharingAssignment(const BomCheck& check, int line)
{
    const auto keyOf = [](const BomLine& l) { return Inventory::assignmentKey(l.value, l.footprint, l.mpn); };
    // at() throws std::out_of_range for an index outside the check, a negative one included.
    const QString key = keyOf(check.lines().at(std::size_t(line)).bom);
    std::vector<int> lines;
    for (int i = 0; i < int(check.lines().size()); ++i) {
        const CheckLine& other = check.lines()[std::size_t(i)];
        // Line `line` is taken whatever rule matched it, and the result stays in file order.
        if (i == line || (other.match.rule != MatchRule::TeilvorratColumn && keyOf(other.bom) == key))
            lines.push_back(i);
    }
    return lines;
}

} // namespace bom
