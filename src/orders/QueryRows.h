#pragma once

#include "db/Connection.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace orders {

// The rows of a one-off lookup, fetched whole; a value of a missing row or column, or a null, reads 0 or "".
class QueryRows : public db::RowSink
{
public:
    QueryRows(db::Connection& DB, const QString& sql, const db::Params& params = {});

    int count() const { return int(FRows.size()); }
    int asInteger(int row, int column) const;
    QString asString(int row, int column) const;

    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { FRows.push_back(values); }

private:
    QVariant value(int row, int column) const;

    std::vector<std::vector<QVariant>> FRows;
};

// The parameters of a lookup by one record key.
db::Params keyParam(int key);

} // namespace orders
