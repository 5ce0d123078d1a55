#include "ui/DBCheckBox.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/Guard.h"

#include <QSignalBlocker>

namespace ui {

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), FLink(this, [this](const db::DataEvent&) { refresh(); })
{
    connect(this, &QCheckBox::clicked, this, [this](bool checked) { guard(this, [&] { write(checked); }); });
    refresh();
}

// The stored value is compared, not the display text: a yes/no field shows "Ja"/"Nein" as its text, and
// its text input would turn "1" into 0.
void DBCheckBox::refresh()
{
    db::Field* source = FLink.field();
    setEnabled(FLink.canModify());
    QSignalBlocker quiet(this);
    setChecked(source && source->asString() == valueChecked);
}

void DBCheckBox::write(bool checked)
{
    try {
        FLink.editField().setAsString(checked ? valueChecked : valueUnchecked);
    } catch (...) {
        refresh();
        throw;
    }
}

} // namespace ui
