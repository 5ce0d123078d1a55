#pragma once

#include "ui/SourceSubscription.h"

#include <QString>
#include <functional>

class QWidget;

namespace db {
class Dataset;
class Field;
} // namespace db

namespace ui {

// The binding of one control to one field of a data source: listens to the source and tells the control
// to refresh on every data event but a change of another field. Also marks the control with the Qt properties
// "dataField" and "dataSource", so that tests and screen readers find the control of a field.
class FieldLink
{
public:
    using Refresh = std::function<void(const db::DataEvent& event)>;

    FieldLink(QWidget* control, Refresh refresh);

    // Run before the dataset posts or moves, for a control that holds input it has not written yet.
    void setUpdateRecord(std::function<void()> update) { FUpdateRecord = std::move(update); }
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    db::DataSource* dataSource() const { return FSubscription.source(); }
    void setDataSource(db::DataSource* source);
    const QString& dataField() const { return FFieldName; }
    void setDataField(const QString& name);

    db::Dataset* dataset() const; // nullptr without a data source
    bool active() const;          // the dataset is open
    db::Field* field() const;     // nullptr when the dataset is closed or lacks the field
    bool canModify() const;       // the field exists and neither it nor its dataset is read-only
    db::Field& editField() const; // puts the dataset into edit (append when empty); throws without a field

private:
    void dataEvent(const db::DataEvent& event);
    void markControl();
    void refreshNow();

    QWidget* FControl;
    Refresh FRefresh;
    std::function<void()> FUpdateRecord;
    SourceSubscription FSubscription;
    QString FFieldName;
};

} // namespace ui
