/*
 * Splits a reference field at commas, semicolons and white space and writes ranges out as single
 * references. Errors leave through refuse as an exception, so a caller gets no partial list.
 */
#include "bom/References.h"

#include <QRegularExpression>
#include <stdexcept>

namespace bom {

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

void appendRange(QStringList& references, const QRegularExpressionMatch& range, const QString& token)
{
    const QString prefix = range.captured(1);
    bool firstOk = false, lastOk = false;
    const long long first = range.captured(2).toLongLong(&firstOk);
    const long long last = range.captured(4).toLongLong(&lastOk);
    // The range has last - first + 1 members, so a difference of 9999 is the largest accepted. A
    // number too long for 64 bits fails its conversion and is refused before the subtraction.
    if (!firstOk || !lastOk || last < first || last - first >= MaxRangeLength)
        refuse(QStringLiteral("Bereich „%1“ ist ungültig; erwartet z. B. R1-R3 mit höchstens %2 Bauteilen")
                   .arg(token)
                   .arg(MaxRangeLength));
    // Leading zeros are lost: "R01-R03" gives R1, R2, R3.
    for (long long n = first; n <= last; ++n)
        references << prefix + QString::number(n);
}

} // namespace

QStringList expandReferences(const QString& field, qsizetype limit)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression range(QStringLiteral("^([A-Za-z_]+)(\\d+)-([A-Za-z_]+)(\\d+)$"));
    QStringList references;
    for (const QString& token : field.split(separators, Qt::SkipEmptyParts)) {
        if (token.contains(u'?'))
            refuse(QStringLiteral("Referenz „%1“ ist nicht annotiert; erwartet eine Nummer wie R1 (Schaltplan "
                                  "annotieren)")
                       .arg(token));
        // "USB-UART1" or "CHG-1" is one part; "R1-R3" is three.
        if (const QRegularExpressionMatch m = range.match(token); m.hasMatch() && m.captured(1) == m.captured(3))
            appendRange(references, m, token);
        else
            references << token;
        // Tested after a whole token, so the result can exceed the limit by more than one: limit 5
        // with "R1-R100" returns 100. Later tokens are not examined.
        if (references.size() > limit)
            break;
    }
    return references;
}

} // namespace bom
