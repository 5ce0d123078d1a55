#include "ui/DBMemo.h"

#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/Guard.h"

#include <QScopedValueRollback>

#include <QTextCursor>

namespace ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), FLink(this, [this](const db::DataEvent&) { refresh(); })
{
    setTabChangesFocus(true); // a typed tab would trap the keyboard in the field
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!FShowing)
            guard(this, [this] { write(); });
    });
    refresh();
}

void DBMemo::setReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    refresh();
}

void DBMemo::refresh()
{
    db::Field* source = FLink.field();
    setEnabled(FLink.active());
    QPlainTextEdit::setReadOnly(FReadOnly || !FLink.canModify());
    if (FWriting)
        return; // our own write: the text stays as the user typed it
    // A display-text handler may query the database; its failure must not pass into Qt.
    guard(this, [&] {
        const QString shown = source ? source->text() : QString();
        if (shown == toPlainText())
            return;
        const int cursor = textCursor().position();
        {
            QScopedValueRollback showing(FShowing, true);
            setPlainText(shown);
        }
        QTextCursor restored = textCursor();
        restored.setPosition(std::min(cursor, int(shown.size())));
        setTextCursor(restored);
    });
}

void DBMemo::write()
{
    if (QPlainTextEdit::isReadOnly())
        return;
    try {
        QScopedValueRollback writing(FWriting, true);
        FLink.editField().setText(toPlainText());
    } catch (...) {
        refresh(); // show what the field holds after the failed write
        throw;
    }
}

} // namespace ui
