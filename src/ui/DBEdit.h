#pragma once

#include "ui/FieldLink.h"
#include "ui/HeldInput.h"

#include <QLineEdit>

namespace ui {

// A data-bound edit field: shows its field, and typing into it edits the record (appending on an empty
// dataset). Read-only while the control, the field or the dataset is; empty and disabled while the dataset
// is closed. A number being typed that is not one yet ("-", "1,") is held in the edit and written when the
// user leaves the field or the record is saved or left; only then is an invalid number reported. A context
// menu or another window taking the focus does not leave the field.
class DBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    FieldLink& link() { return FLink; }
    void setDataSource(db::DataSource* source) { FLink.setDataSource(source); }
    void setDataField(const QString& name) { FLink.setDataField(name); }
    db::Field* field() const { return FLink.field(); }

    // The control's own read-only flag; the field's and the dataset's add to it.
    bool isReadOnly() const { return FReadOnly; }
    void setReadOnly(bool readOnly);
    // An explicit maximum length; 0 takes the size of a text field.
    void setMaxLength(int length);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    void write(const QString& text);
    void writeHeldText();

    FieldLink FLink;
    HeldInput FHeld;
    bool FReadOnly = false;
    int FMaxLength = 0;
    bool FWriting = false;
};

} // namespace ui
