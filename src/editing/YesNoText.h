#pragma once

#include <QString>

namespace db {
class Field;
}

namespace editing {

// Yes/no integer fields (1 or 0) read "Ja" or "Nein"; nothing at all on an empty dataset.
void qJaNeinGetText(db::Field& field, QString& text, bool displayText);
// Only exactly "Ja" stores 1; any other input, lower-case "ja" and the empty text included, stores 0.
void qJaNeinSetText(db::Field& field, const QString& text);

// Gives a field both handlers.
void showAsYesNo(db::Field& field);

} // namespace editing
