#pragma once

#include "ui/FieldLink.h"

#include <QCheckBox>

namespace ui {

// A data-bound check box: checked when the field's stored value is the checked value ("1"); clicking it
// edits the record and stores the checked or unchecked value ("0").
class DBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit DBCheckBox(const QString& caption = {}, QWidget* parent = nullptr);

    FieldLink& link() { return FLink; }
    void setDataSource(db::DataSource* source) { FLink.setDataSource(source); }
    void setDataField(const QString& name) { FLink.setDataField(name); }
    db::Field* field() const { return FLink.field(); }

    QString valueChecked = QStringLiteral("1");
    QString valueUnchecked = QStringLiteral("0");

private:
    void refresh();
    void write(bool checked);

    FieldLink FLink;
};

} // namespace ui
