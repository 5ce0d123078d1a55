/*
 * Runs queries on a Connection and delivers the rows to a callback, as a list or as a single
 * value. The decoded functions all pass through forEachRow and DB.query, while the raw ones use
 * DB.stream and hand on RawValue pointers. Two small sinks adapt the callbacks to RowSink. The
 * variants for long value lists first cut the list into batches, each run as a statement of its
 * own.
 */
#include "db/Rows.h"

#include <QStringList>

namespace db {

namespace {

// Bound parameters per statement: well below SQLite's oldest limit of 999.
constexpr qsizetype ValuesPerStatement = 400;

class CallbackSink : public RowSink
{
public:
    explicit CallbackSink(const std::function<void(const Row&)>& row) : FRow(row) {}
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { FRow(values); }

private:
    // A reference, not a copy: the callback must outlive the sink, which holds here because each
    // sink is a local of the function that was given the callback.
    const std::function<void(const Row&)>& FRow;
};

class RawCallbackSink : public RowSink
{
public:
    explicit RawCallbackSink(const std::function<void(const RawValue*)>& row) : FRow(row) {}
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override {}
    // The column count is dropped, so the callback has to know from its SQL how many values it may
    // read.
    void rawRow(const RawValue* values, int) override { FRow(values); }

private:
    const std::function<void(const RawValue*)>& FRow;
};

} // namespace

void forEachRow(Connection& DB, const QString& sql, const Params& params, const std::function<void(const Row&)>& row)
{
    CallbackSink sink(row);
    DB.query(sql, params, sink);
}

std::vector<Row> queryRows(Connection& DB, const QString& sql, const Params& params)
{
    std::vector<Row> rows;
    forEachRow(DB, sql, params, [&rows](const Row& r) { rows.push_back(r); });
    return rows;
}

QVariant queryValue(Connection& DB, const QString& sql, const Params& params)
{
    QVariant first;
    bool found = false;
    // The callback cannot stop the query, so later rows still arrive and are ignored. No row and a
    // NULL in the first row both give a null QVariant.
    forEachRow(DB, sql, params, [&](const Row& r) {
        if (!found && !r.empty())
            first = r.front();
        found = true;
    });
    return first;
}

namespace {

// `sql` with "%1" replaced by the marks of a batch of `values`, and the batch's parameters, for each batch.
void inBatches(const QString& sql, const QVariantList& values,
               const std::function<void(const QString&, const Params&)>& statement)
{
    // 900 values run as batches of 400, 400 and 100; an empty list runs no statement at all.
    for (qsizetype start = 0; start < values.size(); start += ValuesPerStatement) {
        Params params;
        QStringList marks;
        for (const QVariant& value : values.mid(start, ValuesPerStatement)) {
            // The size is read before the parameter is added, so mark and name get the same
            // number: ":v0" goes with "v0".
            marks << QStringLiteral(":v%1").arg(params.size());
            params.emplace_back(QStringLiteral("v%1").arg(params.size()), value);
        }
        statement(sql.arg(marks.join(QStringLiteral(", "))), params);
    }
}

} // namespace

void forEachRowIn(Connection& DB, const QString& sql, const QVariantList& values,
                  const std::function<void(const Row&)>& row)
{
    // ORDER BY, LIMIT and aggregates hold within one batch only, and a value repeated in two
    // batches delivers its rows twice.
    inBatches(sql, values, [&](const QString& batch, const Params& params) { forEachRow(DB, batch, params, row); });
}

void forEachRawRow(Connection& DB, const QString& sql, const std::function<void(const RawValue*)>& row)
{
    RawCallbackSink sink(row);
    DB.stream(sql, {}, sink);
}

void forEachRawRowIn(Connection& DB, const QString& sql, const QVariantList& values,
                     const std::function<void(const RawValue*)>& row)
{
    RawCallbackSink sink(row);
    inBatches(sql, values, [&](const QString& batch, const Params& params) { DB.stream(batch, params, sink); });
}

int rawInt(const RawValue& value)
{
    return value.type == RawValue::Type::Integer ? int(value.integer) : value.toVariant().toInt();
}

QString rawText(const RawValue& value)
{
    return value.type == RawValue::Type::Text ? QString::fromUtf8(value.data, value.size)
                                              : value.toVariant().toString();
}

QueryRows::QueryRows(Connection& DB, const QString& sql, const Params& params) : FRows(queryRows(DB, sql, params)) {}

QVariant QueryRows::value(int row, int column) const
{
    // An index out of range reads as a null value, which asInteger turns into 0 and asString into
    // an empty text.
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

Params keyParam(int key)
{
    return {{QStringLiteral("id"), key}};
}

} // namespace db
