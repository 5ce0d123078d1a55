// The row as the database holds it: read back after a write, compared before one, read again on request.
#include "db/Dataset.h"

#include "db/DatasetImpl.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/RowMatch.h"

namespace db {

namespace {

// Collects the names of a result's columns.
class ResultColumnNames : public RowSink
{
public:
    void columns(const std::vector<ResultColumn>& columns) override
    {
        for (const ResultColumn& column : columns)
            names << column.name;
    }
    void row(const std::vector<QVariant>&) override {}
    QStringList names;
};

// Keeps the one row a query by key returns.
class RowByKey : public RowSink
{
public:
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override
    {
        found = true;
        this->values = values;
    }
    bool found = false;
    std::vector<QVariant> values;
};

} // namespace

QVariant Dataset::keyOf(quint32 slot) const
{
    if (d->windows)
        return QVariant(qlonglong(d->keys[slot]));
    return FieldValue::fromRaw(d->raw(slot, fieldByName(QStringLiteral("ID")).index()), FieldKind::Integer);
}

// The fields that are columns of the table: only they are compared and read back (a query may add others).
// Asked once for the fields the dataset has; closing and opening it again with the same fields asks no more.
const std::vector<int>& Dataset::tableFields(const QString& table)
{
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i)
        names << field(i).name();
    if (d->fieldsOfTable == table && d->tableFieldsFor == names)
        return d->tableFields;
    ResultColumnNames result;
    FConnection.query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(quoted(table)), {}, result);
    d->tableFields.clear();
    for (int i = 0; i < fieldCount(); ++i)
        if (result.names.contains(names[i], Qt::CaseInsensitive))
            d->tableFields.push_back(i);
    d->fieldsOfTable = table;
    d->tableFieldsFor = names;
    return d->tableFields;
}

QString Dataset::unchangedCondition(const QString& table, quint32 slot, Params& params)
{
    QString condition;
    for (int i : tableFields(table))
        condition +=
            QStringLiteral(" AND ") + RowMatch::condition(FConnection.isSqlite(), quoted(field(i).name()),
                                                          d->raw(slot, i), QStringLiteral("o%1").arg(i), params);
    return condition;
}

// Values of the fields that are no columns of the table stay as they were in `values`.
bool Dataset::readStoredRow(const QString& table, const QVariant& key, std::vector<QVariant>& values)
{
    const std::vector<int>& fields = tableFields(table);
    QStringList columns;
    for (int i : fields)
        columns << quoted(field(i).name());
    RowByKey row;
    FConnection.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE `ID` = :id").arg(columns.join(QLatin1String(", ")), quoted(table)),
        {{QStringLiteral("id"), key}}, row);
    if (!row.found)
        return false;
    values.resize(std::size_t(fieldCount()));
    for (std::size_t k = 0; k < fields.size(); ++k)
        values[std::size_t(fields[k])] = row.values[k];
    return true;
}

void Dataset::storeRow(quint32 slot, const std::vector<QVariant>& values)
{
    d->scratch.clear();
    for (const QVariant& value : values)
        RowCodec::put(d->scratch, value);
    d->storeBlock(slot);
}

// The row now, each field as this dataset reads it; empty when the row is gone.
std::vector<QVariant> Dataset::storedOrGone(const QString& table, quint32 slot)
{
    std::vector<QVariant> values(static_cast<std::size_t>(fieldCount()));
    for (int i = 0; i < fieldCount(); ++i)
        values[std::size_t(i)] = d->raw(slot, i).toVariant();
    if (!readStoredRow(table, keyOf(slot), values))
        return {};
    return values;
}

} // namespace db
