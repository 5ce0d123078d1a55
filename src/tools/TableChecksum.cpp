#include "tools/TableChecksum.h"

#include "db/DateTimeValue.h"
#include "db/OwnTables.h"
#include "tools/OwnTables.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QtEndian>
#include <cstring>

namespace tools {

namespace {

// Each value as a type letter, its length where it has one, and its bytes, so no two rows hash alike by
// shifting bytes between columns.
void addValue(QCryptographicHash& hash, const QVariant& value)
{
    auto addNumber = [&](char type, qint64 number) {
        const qint64 big = qToBigEndian(number);
        hash.addData(QByteArrayView(&type, 1));
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&big), sizeof big));
    };
    auto addBytes = [&](char type, const QByteArray& bytes) {
        addNumber(type, bytes.size());
        hash.addData(bytes);
    };
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        hash.addData(QByteArrayView("n", 1));
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        addNumber('i', value.toLongLong());
        break;
    case QMetaType::Double: {
        const double real = value.toDouble();
        qint64 bits = 0;
        std::memcpy(&bits, &real, sizeof bits);
        addNumber('f', bits);
        break;
    }
    case QMetaType::QDateTime:
        addNumber('d', db::DateTimeValue::encode(value.toDateTime()));
        break;
    case QMetaType::QByteArray:
        addBytes('b', value.toByteArray());
        break;
    default:
        addBytes('t', value.toString().toUtf8());
    }
}

TableChecksum checksum(db::Connection& DB, const CopyTable& table, CopyTable::Precision changeDate)
{
    TableChecksum result;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    table.read(DB, changeDate, [&](const std::vector<QVariant>& row) {
        ++result.rows;
        for (const QVariant& value : row)
            addValue(hash, value);
    });
    result.sum = hash.result();
    return result;
}

// The nine tables and the program's own that either database has: an own table one of them lacks counts as
// empty there, as it is made only when first needed.
std::vector<CopyTable> tablesOfEither(db::Connection& source, db::Connection& target)
{
    std::vector<CopyTable> tables = allTablesOf(source);
    for (const CopyTable& table : ownTablesOf(target))
        if (!db::tableExists(source, table.name()))
            tables.push_back(table);
    return tables;
}

TableChecksum checksumWhereItExists(db::Connection& DB, const CopyTable& table, CopyTable::Precision changeDate)
{
    if (!db::tableExists(DB, table.name())) {
        TableChecksum none;
        none.sum = QCryptographicHash::hash(QByteArrayView(), QCryptographicHash::Sha256);
        return none;
    }
    return checksum(DB, table, changeDate);
}

CopyTable::Precision comparedPrecision(db::Connection& source, db::Connection& target, const CopyTable& table)
{
    // At the precision both hold: a server's whole seconds take a source's milliseconds as equal. A table a
    // database lacks counts as whole seconds there.
    auto milliseconds = [&](db::Connection& DB) {
        return table.changeDatePrecision(DB) == CopyTable::Precision::Milliseconds;
    };
    return milliseconds(source) && milliseconds(target) ? CopyTable::Precision::Milliseconds
                                                        : CopyTable::Precision::Seconds;
}

} // namespace

std::vector<TableComparison> compareDatabases(db::Connection& source, db::Connection& target)
{
    std::vector<TableComparison> comparisons;
    for (const CopyTable& table : tablesOfEither(source, target)) {
        const CopyTable::Precision precision = comparedPrecision(source, target, table);
        comparisons.push_back({table.name(), checksumWhereItExists(source, table, precision),
                               checksumWhereItExists(target, table, precision)});
    }
    return comparisons;
}

} // namespace tools
