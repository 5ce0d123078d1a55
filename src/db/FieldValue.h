#pragma once

#include "db/Connection.h"
#include "db/Field.h"

namespace db {

// The conversions between stored values, the QVariants fields hand out, and user text.
namespace FieldValue {

// A stored value as a field of this kind reads it (SQLite may hold any type in any column).
QVariant fromRaw(const RawValue& raw, FieldKind kind);

// A value written to a field, in the field's own type; empty texts become null. Throws db::Error for
// text the field cannot hold (not a number, too long).
QVariant normalize(const Field& field, const QVariant& value);

// Parses user or stored text for a field of this kind; empty text is null.
QVariant fromText(const Field& field, const QString& text);

// The locale-independent text of a value: what Field::asString gives and fromText reads back.
QString toText(const QVariant& value, FieldKind kind);

// Orders two stored values for sorting: null first, numbers before texts, texts by their bytes.
int compare(const RawValue& a, const RawValue& b);

} // namespace FieldValue

} // namespace db
