#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <memory>
#include <utility>

namespace db {

// Prepared statements per SQL text, least recently used dropped first, so a console typing many
// different statements does not keep every one of them prepared.
template <typename Statement> class StatementCache
{
public:
    explicit StatementCache(std::size_t capacity = 128) : FCapacity(capacity) {}

    Statement* find(const QString& sql)
    {
        auto it = FIndex.find(sql);
        if (it == FIndex.end())
            return nullptr;
        FOrder.splice(FOrder.begin(), FOrder, it.value());
        return FOrder.front().second.get();
    }

    Statement* insert(const QString& sql, std::unique_ptr<Statement> statement)
    {
        FOrder.emplace_front(sql, std::move(statement));
        FIndex.insert(sql, FOrder.begin());
        if (FOrder.size() > FCapacity) {
            FIndex.remove(FOrder.back().first);
            FOrder.pop_back();
        }
        return FOrder.front().second.get();
    }

    void remove(const QString& sql)
    {
        auto it = FIndex.find(sql);
        if (it == FIndex.end())
            return;
        FOrder.erase(it.value());
        FIndex.erase(it);
    }

    void clear()
    {
        FIndex.clear();
        FOrder.clear();
    }

private:
    using Entry = std::pair<QString, std::unique_ptr<Statement>>;
    std::size_t FCapacity;
    std::list<Entry> FOrder; // most recently used first
    QHash<QString, typename std::list<Entry>::iterator> FIndex;
};

} // namespace db
