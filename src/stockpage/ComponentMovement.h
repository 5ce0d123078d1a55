#pragma once

#include "stockpage/MovementDialog.h"

#include <optional>

namespace db {
class Connection;
}

namespace stockpage {

// "Entnehmen …" / "Zugang …" for a component where a page shows components, not stock entries (search, BOM):
// the movement dialog over the component's stock entries, the user picking one when there are several, booked
// through the stock's path in a transaction of its own. A component without a stock entry is told in a message.
// Returns the entry booked on with its new quantity, nothing when none was; a refusal (more than there is) throws
// stock::Refused.
std::optional<MovementEntry> bookComponentMovement(db::Connection& DB, int component,
                                                   MovementDialog::Direction direction, QWidget* parent);

// The movement dialog's choice for a component: every stock entry with box and package, by box.
std::vector<MovementEntry> componentEntries(db::Connection& DB, int component);

} // namespace stockpage
