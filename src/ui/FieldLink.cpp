#include "ui/FieldLink.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Field.h"

#include <QWidget>

namespace ui {

FieldLink::FieldLink(QWidget* control, Refresh refresh)
    : FControl(control), FRefresh(std::move(refresh)),
      FSubscription(control, [this](const db::DataEvent& event) { dataEvent(event); })
{
    markControl();
}

void FieldLink::setDataSource(db::DataSource* source)
{
    FSubscription.setSource(source);
    markControl();
    refreshNow();
}

void FieldLink::setDataField(const QString& name)
{
    FFieldName = name;
    markControl();
    refreshNow();
}

db::Dataset* FieldLink::dataset() const
{
    return dataSource() ? dataSource()->dataset() : nullptr;
}

bool FieldLink::active() const
{
    db::Dataset* data = dataset();
    return data && data->active();
}

db::Field* FieldLink::field() const
{
    // The lookup by name is repeated on each call, so no field pointer is kept here that a closed
    // or changed dataset could invalidate.
    if (!active() || FFieldName.isEmpty())
        return nullptr;
    return dataset()->findField(FFieldName);
}

bool FieldLink::canModify() const
{
    db::Field* target = field();
    return target && !target->readOnly && !target->dataset().isReadOnly();
}

db::Field& FieldLink::editField() const
{
    db::Field* target = field();
    if (!target)
        throw db::Error(QStringLiteral("Field '%1' not found").arg(FFieldName));
    // A record already being edited is left in that state, so repeated calls do not start a new
    // edit.
    if (!target->dataset().editing())
        target->dataset().edit(); // appends on an empty dataset
    return *target;
}

// A keystroke in one field is a change of that field only: the record's other controls show what they showed,
// and one whose text is read from the database (the type's path) does not read it again.
void FieldLink::dataEvent(const db::DataEvent& event)
{
    if (event.kind == db::DataEvent::Kind::UpdateRecord) {
        if (FUpdateRecord)
            FUpdateRecord();
        return;
    }
    if (event.kind == db::DataEvent::Kind::FieldChanged && event.field && event.field != field())
        return;
    FRefresh(event);
}

void FieldLink::markControl()
{
    FControl->setProperty("dataField", FFieldName);
    FControl->setProperty("dataSource", dataSource() ? dataSource()->name() : QString());
}

void FieldLink::refreshNow()
{
    // A Reset event made up here sends the control through the same refresh path as a real one.
    FRefresh(db::DataEvent{db::DataEvent::Kind::Reset});
}

} // namespace ui
