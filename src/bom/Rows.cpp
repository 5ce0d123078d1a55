/*
 * Adapts the connection's row sinks to plain callbacks, so callers can pass a lambda for the rows
 * of a query. forEachRow is the base of queryRows and forEachRowIn; forEachRawRow goes through a
 * sink of its own that passes on the engine's values unconverted.
 */
#include "bom/Rows.h"

namespace bom {

namespace {

// Bound parameters per statement: well below SQLite's oldest limit of 999.
constexpr qsizetype ValuesPerStatement = 400;

// Holds a reference to the callback, not a copy, so it must not outlive the function it was given.
class CallbackSink : public db::RowSink
{
public:
    explicit CallbackSink(const std::function<void(const Row&)>& row) : FRow(row) {}
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { FRow(values); }

private:
    const std::function<void(const Row&)>& FRow;
};

// Takes its rows through rawRow; the converted row does nothing here.
class RawCallbackSink : public db::RowSink
{
public:
    explicit RawCallbackSink(const std::function<void(const db::RawValue*)>& row) : FRow(row) {}
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override {}
    void rawRow(const db::RawValue* values, int) override { FRow(values); }

private:
    const std::function<void(const db::RawValue*)>& FRow;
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

void forEachRowIn(db::Connection& DB, const QString& sql, const QVariantList& values,
                  const std::function<void(const Row&)>& row)
{
    // 900 values run as three statements of 400, 400 and 100, and an empty list runs none. An
    // ORDER BY holds within one batch only, and a value repeated in two batches delivers its rows
    // twice.
    for (qsizetype start = 0; start < values.size(); start += ValuesPerStatement) {
        db::Params params;
        QStringList marks;
        for (const QVariant& value : values.mid(start, ValuesPerStatement)) {
            // Mark and parameter take their number from the same size, before the parameter is
            // added, so ":v0" belongs to "v0".
            marks << QStringLiteral(":v%1").arg(params.size());
            params.emplace_back(QStringLiteral("v%1").arg(params.size()), value);
        }
        forEachRow(DB, sql.arg(marks.join(QStringLiteral(", "))), params, row);
    }
}

void forEachRawRow(db::Connection& DB, const QString& sql, const std::function<void(const db::RawValue*)>& row)
{
    RawCallbackSink sink(row);
    DB.stream(sql, {}, sink);
}

int rawInt(const db::RawValue& value)
{
    // Other types go through a QVariant, whose toInt gives 0 when the value does not convert.
    return value.type == db::RawValue::Type::Integer ? int(value.integer) : value.toVariant().toInt();
}

QString rawText(const db::RawValue& value)
{
    // fromUtf8 copies the bytes, so the text may be kept after the row's values are gone.
    return value.type == db::RawValue::Type::Text ? QString::fromUtf8(value.data, value.size)
                                                  : value.toVariant().toString();
}

} // namespace bom
