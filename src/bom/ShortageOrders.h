#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace bom {

class BomCheck;

// An order as the check proposes it for a short component: at its first supplier entry, with the supplier's
// order number and the quantity still to order. The user sees the drafts and confirms them.
struct DraftOrder
{
    int component = 0;
    QString componentName;
    int stockEntry = 0;    // receives the delivery: the supplier entry's, else the component's first
    int supplierEntry = 0; // bauteiladr.ID
    int supplier = 0;      // adr.ID
    QString orderNumber;
    int quantity = 0;
    qint64 needed = 0; // what the check's boards need of it, with the spare

    bool operator==(const DraftOrder&) const = default;
};

struct ShortageDraft
{
    std::vector<DraftOrder> orders;
    QStringList withoutSupplier; // components short but without a supplier entry: listed, not ordered
};

ShortageDraft draftShortageOrders(db::Connection& DB, const BomCheck& check);

// "Nachbestellen": an order for each component whose stock plus open orders is below its minimum, of what is
// missing to it, at its first supplier entry; placing it reads stock and open orders again against the minimum.
ShortageDraft draftReorders(db::Connection& DB);

// Writes the drafts as open orders, all in one transaction: all are there afterwards, or none. Inside it each
// component's stock and open orders are read again, and only what is still short is ordered: another
// workstation (or this one, from a check made before) may have ordered the shortage meanwhile. Returns the
// orders placed, each with the quantity ordered; a draft no longer short is left out.
std::vector<DraftOrder> placeOrders(db::Connection& DB, const std::vector<DraftOrder>& orders);

// What placing changed from the drafts the user confirmed, one line per order; empty when nothing changed.
QString placedDifference(const std::vector<DraftOrder>& drafts, const std::vector<DraftOrder>& placed);

} // namespace bom
