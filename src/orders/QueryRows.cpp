/*
 * Runs its query while being constructed and answers later reads from the rows held in memory.
 */
#include "orders/QueryRows.h"

namespace orders {

QueryRows::QueryRows(db::Connection& DB, const QString& sql, const db::Params& params)
{
    // The object is its own sink: row() appends to FRows.
    DB.query(sql, params, *this);
}

QVariant QueryRows::value(int row, int column) const
{
    // The row is tested before the column, because the column test already indexes FRows.
    if (row < 0 || row >= count() || column < 0 || column >= int(FRows[std::size_t(row)].size()))
        return {};
    return FRows[std::size_t(row)][std::size_t(column)];
}

int QueryRows::asInteger(int row, int column) const
{
    return value(row, column).toInt();
}

QString QueryRows::asString(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

db::Params keyParam(int key)
{
    return {{QStringLiteral("id"), key}};
}

} // namespace orders
