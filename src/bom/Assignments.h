#pragma once

namespace db {
class Connection;
}

namespace bom {

struct BomLine;

// Remembers that lines with this line's value, footprint and MPN are `component` (0 forgets it), for the next
// check on every workstation. Creates the table of assignments when it is missing.
void rememberAssignment(db::Connection& DB, const BomLine& line, int component);

} // namespace bom
