#pragma once

namespace db {
class Connection;
}

namespace tools {

class CopyProgress;

// Copies the nine tables and the program's own (those the source has; made in the target where missing) with
// their IDs from a source to a target database (both connected, both holding the schema) in one transaction on
// the target: all rows or none. Throws std::runtime_error when the target holds rows and `replace` is not given;
// CopyFailure (table, ID, reason) when a row cannot be written. When `replace` is given, every table of the
// target, its own tables included, is emptied first within the same transaction. The transaction is tried again
// when the target reports a conflict with another workstation, a lock wait or a node not ready.
void copyDatabase(db::Connection& source, db::Connection& target, bool replace, CopyProgress& progress);

} // namespace tools
