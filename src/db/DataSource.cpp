#include "db/DataSource.h"

#include "db/Dataset.h"

namespace db {

DataSource::DataSource(const QString& name, Dataset* dataset, QObject* parent) : QObject(parent)
{
    setObjectName(name);
    setDataset(dataset);
}

DataSource::~DataSource()
{
    setDataset(nullptr);
}

void DataSource::setDataset(Dataset* dataset)
{
    if (dataset == FDataset)
        return;
    Dataset* old = FDataset;
    FDataset = dataset; // before telling the datasets, which look at it
    if (old)
        old->detach(this);
    if (dataset)
        dataset->attach(this);
}

int DataSource::subscribe(QObject* owner, std::function<void(const DataEvent&)> listener)
{
    const int id = FNextId++;
    FListeners.emplace(id, Listener{QPointer<QObject>(owner), owner != nullptr, std::move(listener)});
    return id;
}

void DataSource::unsubscribe(int id)
{
    FListeners.erase(id);
}

void DataSource::notify(const DataEvent& event)
{
    // Listeners may subscribe or unsubscribe while they are called: walk the ids that exist now.
    std::vector<int> ids;
    ids.reserve(FListeners.size());
    for (const auto& entry : FListeners)
        ids.push_back(entry.first);
    for (int id : ids) {
        auto it = FListeners.find(id);
        if (it == FListeners.end())
            continue;
        if (it->second.owned && !it->second.owner) {
            FListeners.erase(it);
            continue;
        }
        auto listener = it->second.listener; // a copy: the listener may unsubscribe itself
        listener(event);
    }
    const bool dataChange = event.kind != DataEvent::Kind::Closed && event.kind != DataEvent::Kind::UpdateRecord;
    if (dataChange && onDataChange)
        onDataChange(*this, event.kind == DataEvent::Kind::FieldChanged ? event.field : nullptr);
}

} // namespace db
