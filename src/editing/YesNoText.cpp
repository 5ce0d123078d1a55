/*
 * Translates between a stored integer and "Ja" or "Nein" through a field's text handlers; a stored
 * 2 reads "Ja" and becomes 1 when that text is set again.
 */
#include "editing/YesNoText.h"

#include "db/Dataset.h"
#include "db/Field.h"

namespace editing {

void qJaNeinGetText(db::Field& field, QString& text, bool)
{
    if (field.dataset().isEmpty())
        text.clear();
    else
        text = field.asInteger() != 0 ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

void qJaNeinSetText(db::Field& field, const QString& text)
{
    field.setAsInteger(text == QLatin1String("Ja") ? 1 : 0);
}

void showAsYesNo(db::Field& field)
{
    field.onGetText = qJaNeinGetText;
    field.onSetText = qJaNeinSetText;
}

} // namespace editing
