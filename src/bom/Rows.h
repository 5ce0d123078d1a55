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

} // namespace bom
