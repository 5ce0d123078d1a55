#pragma once

#include <QDateTime>
#include <QString>

namespace core {

// The locale's long time format of the German interface: "23:59:07".
QString longTimeText(const QDateTime& when);

// "yymmdd", the date part of the daily log file name: 14 August 2010 -> "100814".
QString dayStamp(const QDateTime& when);

} // namespace core
