#pragma once

#include "db/Connection.h"

namespace db {

// The condition that a column still holds the value this program read, so that an UPDATE or DELETE writes only a
// row that nobody changed meanwhile. NULL-safe, the value bound as a parameter, compared as stored: exact doubles,
// texts byte for byte (MariaDB's collations would call "a" and "A " equal), date-times to the millisecond the
// program reads, and a picture on a server by its SHA-256 instead of sending its bytes back.
namespace RowMatch {

// Adds the parameter named `param` to params and returns the condition on `quotedColumn`.
QString condition(bool sqlite, const QString& quotedColumn, const RawValue& read, const QString& param, Params& params);

} // namespace RowMatch

} // namespace db
