#pragma once

#include <QString>

namespace db {

class Connection;

// Whether the connection's database holds the table (SQLite: its name in any ASCII case).
bool hasTable(Connection& DB, const QString& table);

} // namespace db
