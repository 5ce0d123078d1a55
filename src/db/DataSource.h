#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>

namespace db {

class Dataset;
class Field;

// What happened to a dataset, as its data sources pass it on. Every kind but Closed is a data change:
// FieldChanged is dataChange(field), the others dataChange(nullptr).
struct DataEvent
{
    enum class Kind
    {
        Opened,       // rows fetched, first row current
        Closed,       // dataset inactive; not a data change
        Reset,        // rows re-ordered, filtered, or controls enabled again: re-read everything
        RowInserted,  // row = the new row's position (append)
        RowRemoved,   // row = the removed row's position (delete, cancel of an insert)
        RowChanged,   // row = position of a row whose values or state changed (edit, post, cancel)
        Scrolled,     // another row became current
        FieldChanged, // a field of the current row was written
        UpdateRecord, // before a post or a move: controls write the input they still hold; not a data change
    };
    Kind kind;
    int row = -1;           // see kinds; the current row for Scrolled
    Field* field = nullptr; // FieldChanged only
};

// Binds a dataset to controls and to the page's data-change handler.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(const QString& name, Dataset* dataset = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    QString name() const { return objectName(); }
    Dataset* dataset() const { return FDataset; }
    void setDataset(Dataset* dataset);

    // The page's handler: dataChange(source, field), field nullptr for record or dataset changes.
    std::function<void(DataSource& source, Field* field)> onDataChange;

    // Bound controls and grid models listen here; they are called before onDataChange.
    // The listener goes away with `owner`, or with unsubscribe().
    int subscribe(QObject* owner, std::function<void(const DataEvent&)> listener);
    void unsubscribe(int id);

    // Called by the dataset (not while its controls are disabled).
    void notify(const DataEvent& event);

private:
    Dataset* FDataset = nullptr;
    int FNextId = 1;
    struct Listener
    {
        QPointer<QObject> owner;
        bool owned; // had an owner: skipped and dropped once that owner is gone
        std::function<void(const DataEvent&)> listener;
    };
    std::map<int, Listener> FListeners;
};

} // namespace db
