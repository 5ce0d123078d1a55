#pragma once

namespace db {
class Connection;
}

namespace tools {

class CopyProgress;

// Copies the nine tables with their IDs from a source to a target database (both connected, both holding
// the schema) in one transaction on the target: all rows or none. Throws std::runtime_error when the
// target holds rows and `replace` is not given; CopyFailure (table, ID, reason) when a row cannot be written.
// The target's rows are deleted first within the same transaction when `replace` is given.
void copyDatabase(db::Connection& source, db::Connection& target, bool replace, CopyProgress& progress);

} // namespace tools
