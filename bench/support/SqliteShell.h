#pragma once

#include <QString>

namespace bench {

// Milliseconds that SQLite's own shell takes to run the statements of `scriptFile` on `database`, output dropped.
double runSqliteScript(const QString& database, const QString& scriptFile);

} // namespace bench
