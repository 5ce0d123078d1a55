/*
 * Chooses the cell kind from the field's declared kind and the type its value really has; unless
 * both agree, the cell is text.
 */
#include "reports/CellKind.h"

#include "db/Field.h"

namespace reports {

CellKind cellKindOf(const db::Field& field)
{
    if (field.onGetText)
        return CellKind::Text;
    const int type = field.value().typeId();
    switch (field.kind()) {
    case db::FieldKind::Integer:
    case db::FieldKind::Float:
        // An Integer field holding the string "n/a" gives Text, so no caller converts it to a
        // number.
        return type == QMetaType::LongLong || type == QMetaType::Double ? CellKind::Number : CellKind::Text;
    case db::FieldKind::DateTime:
        return type == QMetaType::QDateTime ? CellKind::DateTime : CellKind::Text;
    case db::FieldKind::Text:
    case db::FieldKind::Memo:
    case db::FieldKind::Blob:
        break;
    }
    return CellKind::Text;
}

} // namespace reports
