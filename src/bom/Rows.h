#pragma once

#include "db/Connection.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace bom {

using Row = std::vector<QVariant>;

// Runs a query and hands each row to `row`.
void forEachRow(db::Connection& DB, const QString& sql, const db::Params& params,
                const std::function<void(const Row&)>& row);

// All rows of a query.
std::vector<Row> queryRows(db::Connection& DB, const QString& sql, const db::Params& params = {});

// Runs `sql`, whose "%1" stands for a list of `values`, in batches of values that stay below every engine's limit
// of bound parameters, and hands each row to `row`: one statement for a whole BOM instead of one per line.
void forEachRowIn(db::Connection& DB, const QString& sql, const QVariantList& values,
                  const std::function<void(const Row&)>& row);

// Hands each row of a query over whole tables to `row` as the engine gives it, without a QVariant for each value:
// for the passes over every component and stock entry. The values are valid only during the call.
void forEachRawRow(db::Connection& DB, const QString& sql, const std::function<void(const db::RawValue*)>& row);
int rawInt(const db::RawValue& value);
QString rawText(const db::RawValue& value);

} // namespace bom
