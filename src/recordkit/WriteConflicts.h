#pragma once

namespace db {
class WriteConflict;
}

namespace recordkit {

// A save or delete met a record that another workstation changed or deleted meanwhile. Shows both versions and
// does what the user chooses: keep editing (nothing written), take the other version (the record read anew), or
// write the fields they changed over it (by key alone, the other workstation's values kept in all others; a deleted
// record is saved as a new one) or delete it regardless.
void resolveWriteConflict(const db::WriteConflict& conflict);

} // namespace recordkit
