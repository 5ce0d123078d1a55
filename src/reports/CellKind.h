#pragma once

namespace db {
class Field;
}

namespace reports {

enum class CellKind
{
    Text,
    Number,
    DateTime
};

// What a field's cell on the current record is for a spreadsheet: a number or a date and time where the grid
// shows the field's own value of that kind, text wherever the grid shows a text (a name for a key, "Ja" for
// 1, a state, a null value, or text that SQLite keeps in a number column).
CellKind cellKindOf(const db::Field& field);

} // namespace reports
