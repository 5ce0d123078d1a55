#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace tools {

// Opens the database a command-line tool beside the program works on: the one `address` names (an SQLite file,
// which is never made, or mysql://…, its password from TEILVORRAT_PASSWORD or the terminal), or without one the
// database of the program's configuration file, read without writing. Checks that it has the program's tables.
// Throws std::runtime_error with a German message; a wrong address throws std::invalid_argument.
void openCommandDatabase(db::Connection& DB, const QString& address);

// A value of the program's configuration file (the one openCommandDatabase reads without an address); empty when
// the file or the key is missing.
QString programSetting(const QString& section, const QString& key);

} // namespace tools
