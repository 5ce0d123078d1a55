#pragma once

#include <QString>

namespace db {
class Connection;
}

// The text of "Über Teilvorrat": the version, the database in use (never its password) and the folders the
// program keeps its files in.
QString aboutText(const db::Connection& DB);
