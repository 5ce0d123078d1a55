#pragma once

#include <vector>

namespace db {
class Connection;
}

namespace bom {

struct BomLine;
class BomCheck;

// Remembers that lines with this line's value, footprint and MPN are `component` (0 forgets it), for the next
// check on every workstation. Creates the table of assignments when it is missing.
void rememberAssignment(db::Connection& DB, const BomLine& line, int component);

// The lines of a check a choice made for line `line` (0-based) applies to at once, as the next check would find
// them by the remembered assignment: that line and every other one with the same value, footprint and MPN that
// no Teilvorrat column names.
std::vector<int> linesSharingAssignment(const BomCheck& check, int line);

} // namespace bom
