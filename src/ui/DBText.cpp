#include "ui/DBText.h"

#include "db/Field.h"
#include "ui/Guard.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent), FLink(this, [this](const db::DataEvent&) { refresh(); })
{
    refresh();
}

void DBText::refresh()
{
    // A display-text handler may query the database; its failure must not pass into Qt.
    guard(this, [this] {
        db::Field* source = FLink.field();
        setText(source ? source->displayText() : QString());
    });
}

} // namespace ui
