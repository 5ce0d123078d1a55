#include "db/DateTimeValue.h"

#include <cmath>

namespace db::DateTimeValue {

namespace {
constexpr qint64 MsPerDay = 86400000;
constexpr double FirstJulianDayOfYearOne = 1721425.5;
constexpr qint64 JulianDayOf18991230 = 2415019;
} // namespace

qint64 encode(const QDateTime& value)
{
    return encode(value.date(), value.time());
}

qint64 encode(const QDate& date, const QTime& time)
{
    return date.toJulianDay() * MsPerDay + time.msecsSinceStartOfDay();
}

QDateTime decode(qint64 value)
{
    qint64 day = value / MsPerDay;
    int ms = int(value - day * MsPerDay);
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(ms));
}

QString isoText(const QDateTime& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime fromText(const QString& text)
{
    QString t = text.trimmed();
    t.replace(u'T', u' ');
    for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        QDateTime result = QDateTime::fromString(t, QString::fromLatin1(format));
        if (result.isValid())
            return result;
    }
    return {};
}

QDateTime fromNumber(double days)
{
    // Julian day numbers start at noon; shifting by half a day makes whole numbers midnight.
    double dayCount = days >= FirstJulianDayOfYearOne ? days + 0.5 : days + double(JulianDayOf18991230);
    double whole = std::floor(dayCount);
    qint64 ms = std::llround((dayCount - whole) * double(MsPerDay));
    // Round to whole seconds: the fraction of a day cannot hold milliseconds exactly.
    ms = (ms + 500) / 1000 * 1000;
    return decode(qint64(whole) * MsPerDay + ms);
}

} // namespace db::DateTimeValue
