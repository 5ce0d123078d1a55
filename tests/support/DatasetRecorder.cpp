/*
 * Writes down what a dataset does as a list of names, so that a test can compare the order of
 * events. The constructor sets the dataset's handlers and subscribes to a data source on it; both
 * append to the same list, which shows how they interleave. The handlers keep a pointer to the
 * recorder, so it must stay in place while the dataset can still call them.
 */
#include "support/DatasetRecorder.h"

namespace testsupport {

namespace {
const char* kindName(db::DataEvent::Kind kind)
{
    using K = db::DataEvent::Kind;
    switch (kind) {
    case K::Opened:
        return "Opened";
    case K::Closed:
        return "Closed";
    case K::Reset:
        return "Reset";
    case K::RowInserted:
        return "RowInserted";
    case K::RowRemoved:
        return "RowRemoved";
    case K::RowChanged:
        return "RowChanged";
    case K::Scrolled:
        return "Scrolled";
    case K::FieldChanged:
        return "FieldChanged";
    case K::UpdateRecord:
        return "UpdateRecord";
    }
    return "?";
}
} // namespace

DatasetRecorder::DatasetRecorder(db::Dataset& dataset) : source(QStringLiteral("dsRecorder"), &dataset)
{
    // The outer lambda makes one handler per name and keeps just the pointer, which works because
    // the names are string literals.
    auto record = [this](const char* name) { return [this, name](db::Dataset&) { events << QLatin1String(name); }; };
    dataset.beforeOpen = record("beforeOpen");
    dataset.afterOpen = record("afterOpen");
    dataset.beforeClose = record("beforeClose");
    dataset.afterClose = record("afterClose");
    dataset.beforeInsert = record("beforeInsert");
    dataset.afterInsert = record("afterInsert");
    dataset.beforeEdit = record("beforeEdit");
    dataset.afterEdit = record("afterEdit");
    dataset.beforePost = record("beforePost");
    dataset.afterPost = record("afterPost");
    dataset.beforeCancel = record("beforeCancel");
    dataset.afterCancel = record("afterCancel");
    dataset.beforeDelete = record("beforeDelete");
    dataset.afterDelete = record("afterDelete");
    dataset.onNewRecord = record("onNewRecord");
    source.subscribe(nullptr, [this](const db::DataEvent& event) {
        QString name = QLatin1String(kindName(event.kind));
        // An event that carries a field gets the field's name appended, as in FieldChanged:Pins.
        if (event.field)
            name += u':' + event.field->name();
        events << name;
    });
    // Counted apart from the list, so take() leaves this number as it is.
    source.onDataChange = [this](db::DataSource&, db::Field*) { ++dataChanges; };
}

QStringList DatasetRecorder::take()
{
    QStringList result = events;
    events.clear();
    return result;
}

} // namespace testsupport
