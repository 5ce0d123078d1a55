#pragma once

#include "db/Field.h"

#include <QString>

namespace db {

class Connection;

// The ORDER BY that sorts a table's rows by one column through an index, the same on both engines: text without
// regard to case, ties by the key. Makes the index when the column has none (once, on a new or an existing
// database); where none can be made (a MariaDB text column, no right to), the engine sorts without one.
QString sortOrder(Connection& DB, const QString& table, const QString& column, FieldKind kind, bool descending);

} // namespace db
