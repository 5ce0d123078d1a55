#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {

// A query of one table that a dataset can read in windows: "SELECT columns FROM table [WHERE condition]
// [ORDER BY order]" and nothing more (no join, grouping, limit, union or DISTINCT). Its parts are kept as written,
// so statements built from them read the same rows.
struct WindowedQuery
{
    QString columns;
    QString table; // the table, with the alias it may have
    QString condition;
    QString order;

    static std::optional<WindowedQuery> parse(const QString& sql);

    // "SELECT what FROM table WHERE (condition) AND more… ORDER BY order LIMIT limit", each part only where given.
    QString select(const QString& what, const QStringList& more, const QString& order, int limit = 0) const;
};

} // namespace db
