#pragma once

#include "ui/FieldLink.h"

#include <QLabel>

namespace ui {

// A data-bound label: shows the field's display text (for example the record's ID or change date).
class DBText : public QLabel
{
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

    FieldLink& link() { return FLink; }
    void setDataSource(db::DataSource* source) { FLink.setDataSource(source); }
    void setDataField(const QString& name) { FLink.setDataField(name); }
    db::Field* field() const { return FLink.field(); }

private:
    void refresh();

    FieldLink FLink;
};

} // namespace ui
