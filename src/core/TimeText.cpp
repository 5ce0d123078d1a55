/*
 * Both texts use fixed numeric patterns, so no locale setting changes them.
 */
#include "core/TimeText.h"

namespace core {

QString longTimeText(const QDateTime& when)
{
    return when.toString(QStringLiteral("HH:mm:ss"));
}

QString dayStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyMMdd"));
}

} // namespace core
