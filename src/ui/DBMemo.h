#pragma once

#include "ui/FieldLink.h"

#include <QPlainTextEdit>

namespace ui {

// A data-bound multi-line text field; typing edits the record like DBEdit does.
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    FieldLink& link() { return FLink; }
    void setDataSource(db::DataSource* source) { FLink.setDataSource(source); }
    void setDataField(const QString& name) { FLink.setDataField(name); }
    db::Field* field() const { return FLink.field(); }

    bool isReadOnly() const { return FReadOnly; }
    void setReadOnly(bool readOnly);

private:
    void refresh();
    void write();

    FieldLink FLink;
    bool FReadOnly = false;
    bool FWriting = false; // our own write to the field
    bool FShowing = false; // our own change of the text
};

} // namespace ui
