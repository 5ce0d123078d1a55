#pragma once

#include <QString>
#include <map>
#include <set>

namespace db {

class Connection;

// A mark per table that changes with every committed write to it, read at a cost that does not grow with the
// tables' rows: the table's largest key (its primary key's index answers it, and a table that is gone fails here)
// and the engine's own mark of its last write. On SQLite that is the file's data version, which every commit of
// another connection changes, alike for all tables; on MariaDB the table's last write time as InnoDB keeps it
// (also for a write that another Galera node made), ending in "?" within a second of that write, when a second
// write in the same second would leave it alike. Tables are named without quotes.
std::map<QString, QString> lastWriteMarks(Connection& DB, const std::set<QString>& tables);

} // namespace db
