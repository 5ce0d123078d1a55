#pragma once

#include <QStringList>

namespace db {

// The statements of an SQL script such as sql/mysql-schema.sql: lines starting with "--" are comments,
// a statement ends with the line that ends in ";".
QStringList sqlScriptStatements(const QString& script);

} // namespace db
