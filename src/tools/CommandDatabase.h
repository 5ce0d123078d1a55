#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace tools {

// Connects a command-line tool to its database: the ADDRESS of --database (an SQLite file, which must exist, or
// mysql://USER@HOST:PORT/DATABASE with the password from TEILVORRAT_PASSWORD or the terminal), or without one the
// database of the program's teilvorrat.ini, read without writing it. Throws std::invalid_argument for an
// address that names no database, std::runtime_error (German, the engine's text after it) when it cannot be
// reached or lacks the program's tables.
void openCommandDatabase(db::Connection& DB, const QString& address);

} // namespace tools
