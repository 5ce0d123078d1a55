#pragma once

#include "db/Connection.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {

// The one way the program runs a query of its own and keeps what it returns: every row, the first value, or each
// row handed to a function. A statement's rows arrive in a RowSink; these spare each caller a class of its own.
using Row = std::vector<QVariant>;

// Runs a query and hands each row to `row`.
void forEachRow(Connection& DB, const QString& sql, const Params& params, const std::function<void(const Row&)>& row);

// All rows of a query.
std::vector<Row> queryRows(Connection& DB, const QString& sql, const Params& params = {});

// The first column of the first row; null when the query returns no row.
QVariant queryValue(Connection& DB, const QString& sql, const Params& params = {});

// Runs `sql`, whose "%1" stands for a list of `values`, in batches of values that stay below every engine's limit
// of bound parameters, and hands each row to `row`: one statement for a whole list instead of one per value.
void forEachRowIn(Connection& DB, const QString& sql, const QVariantList& values,
                  const std::function<void(const Row&)>& row);

// Hands each row of a query over whole tables to `row` as the engine gives it, without a QVariant for each value:
// for the passes over every component and stock entry. The values are valid only during the call.
void forEachRawRow(Connection& DB, const QString& sql, const std::function<void(const RawValue*)>& row);
// The same for a statement over a list of values, as forEachRowIn runs it.
void forEachRawRowIn(Connection& DB, const QString& sql, const QVariantList& values,
                     const std::function<void(const RawValue*)>& row);
int rawInt(const RawValue& value);
QString rawText(const RawValue& value);

// The rows of a one-off lookup, fetched whole; a value of a missing row or column, or a null, reads 0 or "".
class QueryRows
{
public:
    QueryRows(Connection& DB, const QString& sql, const Params& params = {});

    int count() const { return int(FRows.size()); }
    int asInteger(int row, int column) const;
    QString asString(int row, int column) const;

private:
    QVariant value(int row, int column) const;

    std::vector<Row> FRows;
};

// The parameters of a lookup by one record key, bound as ":id".
Params keyParam(int key);

} // namespace db
