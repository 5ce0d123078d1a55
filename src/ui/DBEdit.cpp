#include "ui/DBEdit.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/Guard.h"

#include <QFocusEvent>
#include <QScopedValueRollback>

namespace ui {

namespace {
constexpr int NoLimit = 32767; // QLineEdit's own default
}

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent), FLink(this, [this](const db::DataEvent&) { refresh(); }),
      FHeld(this, [this] { return FLink.dataset(); })
{
    FLink.setUpdateRecord([this] { writeHeldText(); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { guard(this, [&] { write(text); }); });
    refresh();
}

void DBEdit::setReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    refresh();
}

void DBEdit::setMaxLength(int length)
{
    FMaxLength = length;
    refresh();
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    refresh();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        FHeld.writeSoon();
    refresh();
}

void DBEdit::refresh()
{
    db::Field* source = FLink.field();
    setEnabled(FLink.active());
    QLineEdit::setReadOnly(FReadOnly || !FLink.canModify());
    const bool sized = source && source->kind() == db::FieldKind::Text && source->size() > 0;
    const int length = FMaxLength > 0 ? FMaxLength : sized ? source->size() : NoLimit;
    if (length != maxLength()) // setting it rewrites the text and moves the cursor to its end
        QLineEdit::setMaxLength(length);
    FHeld.dropUnlessEditing();
    if (FWriting || FHeld.holdsAny())
        return; // our own write, or input still to be written: the text stays as the user typed it
    // A display-text handler may query the database; its failure must not pass into Qt.
    guard(this, [&] {
        const QString shown = !source ? QString() : hasFocus() ? source->text() : source->displayText();
        if (shown == text())
            return;
        const int cursor = cursorPosition();
        setText(shown);
        setCursorPosition(std::min(cursor, int(shown.size())));
    });
}

void DBEdit::write(const QString& typed)
{
    if (FReadOnly)
        return;
    try {
        QScopedValueRollback writing(FWriting, true);
        FHeld.write(FLink.editField(), typed);
    } catch (...) {
        refresh(); // show what the field holds after the failed write
        throw;
    }
}

void DBEdit::writeHeldText()
{
    QScopedValueRollback writing(FWriting, true);
    FHeld.writeHeld(); // an invalid number throws here and stays in the edit for correction
}

} // namespace ui
