#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace editing {

// The questions before deleting a component or a stock entry: what goes with it, with counts, and what stays
// that still names it, so that nobody deletes a part whose orders and builds they still need without knowing.

// Its stock entries, supplier entries and picture go with the component; its orders and recorded builds stay.
QString componentDeleteQuestion(db::Connection& DB, int component, const QString& name, int picture);

// Recorded builds that took from the stock entry can no longer be taken back into it, and orders that are to be
// stored into it cannot be booked.
QString stockEntryDeleteQuestion(db::Connection& DB, int stockEntry);

} // namespace editing
