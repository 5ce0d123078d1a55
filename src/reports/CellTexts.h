#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace db {
class Field;
}

namespace reports {

// The display texts of one export. A field with a display-text handler is asked once per value: its text
// follows from the value (a key's name or type path, "Ja"/"Nein", a state) and nothing is written while the
// export runs. So a long list does not walk the same type path again for every row.
class CellTexts
{
public:
    explicit CellTexts(std::size_t columns) : FMemo(columns) {}

    // The text of `field` on the current record; `column` is the field's place in the export.
    QString text(std::size_t column, const db::Field& field);

private:
    std::vector<QHash<QString, QString>> FMemo;
};

} // namespace reports
