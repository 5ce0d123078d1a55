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
};

struct ShortageDraft
{
    std::vector<DraftOrder> orders;
    QStringList withoutSupplier; // components short but without a supplier entry: listed, not ordered
};

ShortageDraft draftShortageOrders(db::Connection& DB, const BomCheck& check);

// "Nachbestellen": an order for each component whose stock plus open orders is below its minimum, of what is
// missing to it, at its first supplier entry.
ShortageDraft draftReorders(db::Connection& DB);

// Writes the drafts as open orders, all in one transaction: all are there afterwards, or none.
void placeOrders(db::Connection& DB, const std::vector<DraftOrder>& orders);

} // namespace bom
