#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace tools {

// Throws std::runtime_error naming `role` ("Quelle", "Ziel") when the database cannot be read at all: a
// locked or damaged SQLite file, a file that is no database. Said as that, with the engine's message, before
// any table is looked at.
void requireReadable(db::Connection& DB, const QString& role);

// Throws std::runtime_error naming `role` and the first table that is missing or lacks one of the program's
// columns.
void requireSchema(db::Connection& DB, const QString& role);

// "bauteil: 12 Zeilen" for every table that holds rows; empty for an empty database.
QStringList tablesWithRows(db::Connection& DB);

// Runs sql/mysql-schema.sql (built into the tool) on a server database. Its tables are made only where
// missing, so an existing schema stays as it is. Returns the tables it made.
QStringList loadMysqlSchema(db::Connection& DB);

} // namespace tools
