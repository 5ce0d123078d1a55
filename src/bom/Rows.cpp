#include "bom/Rows.h"

namespace bom {

namespace {

class CallbackSink : public db::RowSink
{
public:
    explicit CallbackSink(const std::function<void(const Row&)>& row) : FRow(row) {}
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { FRow(values); }

private:
    const std::function<void(const Row&)>& FRow;
};

} // namespace

void forEachRow(db::Connection& DB, const QString& sql, const db::Params& params,
                const std::function<void(const Row&)>& row)
{
    CallbackSink sink(row);
    DB.query(sql, params, sink);
}

std::vector<Row> queryRows(db::Connection& DB, const QString& sql, const db::Params& params)
{
    std::vector<Row> rows;
    forEachRow(DB, sql, params, [&rows](const Row& r) { rows.push_back(r); });
    return rows;
}

} // namespace bom
