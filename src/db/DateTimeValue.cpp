#include "db/DateTimeValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace db::DateTimeValue {

namespace {
constexpr qint64 MsPerDay = 86400000;
constexpr double FirstJulianDayOfYearOne = 1721425.5;
constexpr qint64 JulianDayOf18991230 = 2415019;
} // namespace

QDateTime wallClock(const QDate& date, const QTime& time)
{
    QDateTime local(date, time);
    if (local.isValid() && local.date() == date && local.time() == time)
        return local;
    return QDateTime(date, time, Qt::UTC);
}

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
    const QDateTime parts = zoneless(value);
    return wallClock(parts.date(), parts.time());
}

QDateTime zoneless(qint64 value)
{
    const qint64 day = value / MsPerDay;
    return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(value - day * MsPerDay)), Qt::UTC);
}

QString isoText(const QDateTime& value)
{
    const QDate date = value.date();
    if (!value.isValid() || date.year() < 1 || date.year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime time = value.time();
    char text[20];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                  time.hour(), time.minute(), time.second());
    return QString::fromLatin1(text, 19);
}

namespace {

// The digits at [from, from + count) as a number, or -1 when any of them is not a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool hasAt(QStringView text, qsizetype at, char16_t c)
{
    return text[at].unicode() == c;
}

// The fixed-width forms that SQLite and the program write ("2026-12-15 06:58:38", also with 'T', without
// seconds, with milliseconds, or a date alone), read without Qt's general format parser, which is the
// largest cost of reading many change dates. Anything else yields an invalid value and takes the general way.
QDateTime fromIsoDigits(QStringView t)
{
    const qsizetype n = t.size();
    if ((n != 10 && n != 16 && n != 19 && n != 23) || !hasAt(t, 4, u'-') || !hasAt(t, 7, u'-'))
        return {};
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    int hour = 0, minute = 0, second = 0, ms = 0;
    if (n > 10) {
        if (!(hasAt(t, 10, u' ') || hasAt(t, 10, u'T')) || !hasAt(t, 13, u':'))
            return {};
        hour = digitsAt(t, 11, 2);
        minute = digitsAt(t, 14, 2);
    }
    if (n > 16) {
        if (!hasAt(t, 16, u':'))
            return {};
        second = digitsAt(t, 17, 2);
    }
    if (n > 19) {
        if (!hasAt(t, 19, u'.'))
            return {};
        ms = digitsAt(t, 20, 3);
    }
    // A part that is not all digits is -1, which a year would accept.
    if (std::min({year, month, day, hour, minute, second, ms}) < 0)
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    if (!date.isValid() || !time.isValid())
        return {};
    return wallClock(date, time);
}

} // namespace

QDateTime fromText(const QString& text)
{
    if (QDateTime fast = fromIsoDigits(text); fast.isValid())
        return fast;
    // The date and the time of day apart: QDateTime's parser reads a time the local zone skips as none.
    QString t = text.trimmed();
    t.replace(u'T', u' ');
    const QDate date = QDate::fromString(t.section(u' ', 0, 0), QStringLiteral("yyyy-MM-dd"));
    const QString timeOfDay = t.section(u' ', 1);
    if (!date.isValid())
        return {};
    if (timeOfDay.isEmpty())
        return wallClock(date, QTime(0, 0));
    for (const char* format : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(timeOfDay, QLatin1String(format));
        if (time.isValid())
            return wallClock(date, time);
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
