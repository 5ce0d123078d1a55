#include "tools/TableChecksum.h"

#include "db/DateTimeValue.h"
#include "tools/CopyTable.h"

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

} // namespace

std::vector<TableComparison> compareDatabases(db::Connection& source, db::Connection& target)
{
    std::vector<TableComparison> comparisons;
    for (const CopyTable& table : copyTables()) {
        // At the precision both hold: a server's whole seconds take a source's milliseconds as equal.
        const bool bothMilliseconds = table.changeDatePrecision(source) == CopyTable::Precision::Milliseconds &&
                                      table.changeDatePrecision(target) == CopyTable::Precision::Milliseconds;
        const auto precision = bothMilliseconds ? CopyTable::Precision::Milliseconds : CopyTable::Precision::Seconds;
        comparisons.push_back({table.name(), checksum(source, table, precision), checksum(target, table, precision)});
    }
    return comparisons;
}

} // namespace tools
