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

// "bauteil: 12 Zeilen" for every table that holds rows, the program's own tables included; empty for an empty
// database.
QStringList tablesWithRows(db::Connection& DB);

// Runs a statement of the schema (CREATE TABLE IF NOT EXISTS, SET). On a server it commits by itself, and run
// again it does the same: a conflict, a lock wait or a node not ready is retried like the program's own
// transactions.
void runSchemaStatement(db::Connection& DB, const QString& statement);

// Runs sql/mysql-schema.sql (built into the tool) on a server database. Its tables are made only where
// missing, so an existing schema stays as it is. Returns the tables it made.
QStringList loadMysqlSchema(db::Connection& DB);

} // namespace tools
