#pragma once

#include <QString>
#include <QStringList>
#include <set>

namespace db {

// The table an updatable query writes: the single table after the first FROM of its SQL, with backquotes
// or double quotes removed. Empty, with the reason in `why`, when the query reads several tables
// (a join or a comma list), a sub-select, or no table at all.
QString updatableTable(const QString& sql, QString* why = nullptr);

// Whether something that reads the tables `read` must be read anew after the tables `changed` were (empty: all).
bool readsAnyOf(const QStringList& read, const std::set<QString>& changed);

} // namespace db
