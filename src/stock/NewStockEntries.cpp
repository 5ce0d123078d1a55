/*
 * Inserts a batch of new entries into bauteillager and then records their first quantities in the
 * ledger under the keys just given. Both steps belong to the caller's transaction, so an entry and
 * its ledger row are kept or dropped together.
 */
#include "stock/NewStockEntries.h"

#include "db/KeyTable.h"

namespace stock {

namespace {

// A key of 0 becomes NULL, so the column doesn't name a row with key 0.
QVariant keyOrNull(int key)
{
    return key ? QVariant(key) : QVariant();
}

} // namespace

std::vector<int> createStockEntries(db::Connection& DB, const std::vector<NewStockEntry>& entries, Kind kind,
                                    const QString& reference, const QVariant& changed)
{
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(entries.size());
    // The values stand in the order of the column names passed to insertRows.
    for (const NewStockEntry& entry : entries)
        rows.push_back({entry.component, keyOrNull(entry.package), keyOrNull(entry.box),
                        entry.number.isEmpty() ? QVariant() : QVariant(entry.number), entry.quantity, changed});
    const std::vector<long long> keys =
        db::insertRows(DB, QStringLiteral("bauteillager"),
                       {QStringLiteral("Bauteil_ID"), QStringLiteral("Case_ID"), QStringLiteral("Kiste_ID"),
                        QStringLiteral("Lagernr"), QStringLiteral("Menge"), QStringLiteral("AendDatum")},
                       rows);
    std::vector<int> made(keys.begin(), keys.end());
    recordFirstQuantities(DB, made, kind, reference);
    return made;
}

} // namespace stock
