/*
 * Turns a kind and an id into a short code and back; both ways use the prefixes of
 * ownCodePrefix(), of which at most one can match.
 */
#include "labels/OwnCode.h"

#include <limits>

namespace labels {

namespace {

constexpr int MinimumDigits = 6;

} // namespace

QString ownCodePrefix(OwnCode::Kind kind)
{
    switch (kind) {
    case OwnCode::Kind::Box:
        return QStringLiteral("TVK");
    case OwnCode::Kind::StockEntry:
        return QStringLiteral("TVL");
    case OwnCode::Kind::Component:
        break;
    }
    return QStringLiteral("TVB");
}

QString OwnCode::text() const
{
    // Pads but never cuts: box 42 gives "TVK000042", component 1234567 gives "TVB1234567".
    return ownCodePrefix(kind) + QStringLiteral("%1").arg(id, MinimumDigits, 10, QLatin1Char('0'));
}

std::optional<OwnCode> OwnCode::parse(const QString& text)
{
    const QString code = text.trimmed().toUpper();
    if (code.size() < 3 + MinimumDigits)
        return std::nullopt;
    std::optional<OwnCode> result;
    for (const Kind kind : {Kind::Box, Kind::StockEntry, Kind::Component})
        if (code.startsWith(ownCodePrefix(kind)))
            result = OwnCode{kind, 0};
    if (!result)
        return std::nullopt;
    qint64 number = 0;
    for (const QChar c : QStringView(code).mid(3)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
        // Tested after each digit, so the qint64 cannot overflow however long the text; 2147483648
        // is refused.
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    // An id starts at 1, so "TVK000000" is no code.
    if (number < 1)
        return std::nullopt;
    result->id = int(number);
    return result;
}

} // namespace labels
