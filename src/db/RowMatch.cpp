#include "db/RowMatch.h"

#include <QCryptographicHash>

namespace db::RowMatch {

namespace {

QString serverCondition(const QString& column, RawValue::Type type, const QString& param)
{
    switch (type) {
    case RawValue::Type::Text:
        // As bytes: every collation, the binary one too, pads with blanks, so "a" would equal "a ".
        return QStringLiteral("CAST(CONVERT(%1 USING utf8mb4) AS BINARY) <=> CAST(:%2 AS BINARY)").arg(column, param);
    case RawValue::Type::Blob:
        return QStringLiteral("SHA2(%1, 256) <=> :%2").arg(column, param);
    case RawValue::Type::DateTime:
        return QStringLiteral("CAST(%1 AS DATETIME(3)) <=> :%2").arg(column, param);
    default:
        return QStringLiteral("%1 <=> :%2").arg(column, param);
    }
}

} // namespace

QString condition(bool sqlite, const QString& quotedColumn, const RawValue& read, const QString& param, Params& params)
{
    if (sqlite) {
        // SQLite compares the bound value with what the file holds, storage class and bytes alike.
        params.emplace_back(param, read.toVariant());
        return QStringLiteral("%1 IS :%2").arg(quotedColumn, param);
    }
    if (read.type == RawValue::Type::Blob)
        params.emplace_back(
            param,
            QString::fromLatin1(
                QCryptographicHash::hash(QByteArrayView(read.data, read.size), QCryptographicHash::Sha256).toHex()));
    else
        params.emplace_back(param, read.toVariant());
    return serverCondition(quotedColumn, read.type, param);
}

} // namespace db::RowMatch
