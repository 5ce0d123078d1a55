#include "tools/CopyTable.h"

#include "db/DateTimeValue.h"
#include "db/FieldValue.h"
#include "db/OwnTables.h"
#include "db/Rows.h"
#include "tools/CopyFailure.h"

namespace tools {

namespace {

// The change date of every table, each column of type DATETIME, and each REAL column of the program's own tables,
// which a server keeps as DATETIME; the other REAL columns of the nine tables are prices and pitches, copied as
// numbers.
bool isDateTime(const db::SchemaTable& table, const db::SchemaColumn& column)
{
    if (QLatin1String(column.name) == QLatin1String("AendDatum") ||
        QLatin1String(column.sqliteType) == QLatin1String("DATETIME"))
        return true;
    if (QLatin1String(column.sqliteType) != QLatin1String("REAL"))
        return false;
    for (const db::OwnTable* own : db::ownTables())
        if (&own->schema == &table)
            return true;
    return false;
}

// Hands each fetched row on as values, converting the date-times (the change date, a ledger row's time).
class RowReader : public db::RowSink
{
public:
    RowReader(const CopyTable& table, const db::SchemaTable& schema, CopyTable::Precision precision,
              const std::function<void(const std::vector<QVariant>&)>& row)
        : FTable(table), FWholeSeconds(precision == CopyTable::Precision::Seconds), FRow(row)
    {
        for (const db::SchemaColumn& column : schema.columns)
            FDateTimes.push_back(isDateTime(schema, column));
    }
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { FRow(values); }
    void rawRow(const db::RawValue* values, int count) override
    {
        FValues.resize(std::size_t(count));
        for (int i = 0; i < count; ++i)
            FValues[std::size_t(i)] = i < int(FDateTimes.size()) && FDateTimes[std::size_t(i)]
                                          ? dateTime(values[i], values[0], i)
                                          : values[i].toVariant();
        FRow(FValues);
    }

private:
    QVariant dateTime(const db::RawValue& raw, const db::RawValue& id, int column) const
    {
        const QVariant value = db::FieldValue::fromRaw(raw, db::FieldKind::DateTime);
        if (value.isNull()) {
            if (raw.type != db::RawValue::Type::Null)
                throw CopyFailure(FTable.name(), id.toVariant().toString(),
                                  QStringLiteral("%1 ist kein Datum: '%2'")
                                      .arg(FTable.columns().at(column), raw.toVariant().toString()));
            return value;
        }
        // Cut as a whole-second column would keep it, by arithmetic: the wall-clock time passes no time zone.
        qint64 ms = db::DateTimeValue::encode(value.toDateTime());
        if (FWholeSeconds)
            ms -= ms % 1000;
        return db::DateTimeValue::zoneless(ms);
    }

    const CopyTable& FTable;
    std::vector<bool> FDateTimes;
    bool FWholeSeconds;
    const std::function<void(const std::vector<QVariant>&)>& FRow;
    std::vector<QVariant> FValues;
};

} // namespace

QStringList CopyTable::columns() const
{
    QStringList names;
    for (const db::SchemaColumn& column : FSchema.columns)
        names << QString::fromLatin1(column.name);
    return names;
}

void CopyTable::read(db::Connection& DB, Precision changeDate,
                     const std::function<void(const std::vector<QVariant>&)>& row) const
{
    const QStringList names = columns();
    RowReader reader(*this, FSchema, changeDate, row);
    DB.stream(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(names.join(QStringLiteral(", ")), quotedName()), {},
              reader);
}

long long CopyTable::rowCount(db::Connection& DB) const
{
    return db::queryValue(DB, QStringLiteral("SELECT COUNT(*) FROM %1").arg(quotedName())).toLongLong();
}

CopyTable::Precision CopyTable::changeDatePrecision(db::Connection& DB) const
{
    if (DB.isSqlite()) // the driver writes change dates as ISO text in whole seconds
        return Precision::Seconds;
    const QVariant digits =
        db::queryValue(DB,
                       QStringLiteral("SELECT DATETIME_PRECISION FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                      "DATABASE() AND TABLE_NAME = :t AND COLUMN_NAME = 'AendDatum'"),
                       {{QStringLiteral("t"), name()}});
    return digits.toLongLong() >= 3 ? Precision::Milliseconds : Precision::Seconds;
}

// Each CopyTable refers to its element of db::schemaTables() and does not own it.
std::vector<CopyTable> copyTables()
{
    std::vector<CopyTable> tables;
    for (const db::SchemaTable& schema : db::schemaTables())
        tables.emplace_back(schema);
    return tables;
}

} // namespace tools
