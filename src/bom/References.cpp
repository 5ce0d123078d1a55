/*
 * Expands a reference field into single references, or throws at the first token it cannot accept.
 * expandReferences splits the field and sorts each token into single reference or range;
 * appendRange writes out the ranges. The result keeps the order of the field, and repeated
 * references stay repeated.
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
    // The second prefix may be missing: "R1-3" means the same as "R1-R3", while "R1-C3" is
    // refused.
    if (!range.captured(3).isEmpty() && range.captured(3) != prefix)
        refuse(QStringLiteral("Bereich „%1“ verbindet verschiedene Bauteilarten").arg(token));
    bool firstOk = false, lastOk = false;
    const long long first = range.captured(2).toLongLong(&firstOk);
    const long long last = range.captured(4).toLongLong(&lastOk);
    // A number too large for long long fails its conversion and is refused too. R1-R10000 has a
    // difference of 9999 and passes; R1-R10001 does not.
    if (!firstOk || !lastOk || last < first || last - first >= MaxRangeLength)
        refuse(QStringLiteral("Bereich „%1“ ist ungültig; erwartet z. B. R1-R3 mit höchstens %2 Bauteilen")
                   .arg(token)
                   .arg(MaxRangeLength));
    for (long long n = first; n <= last; ++n)
        references << prefix + QString::number(n);
}

} // namespace

QStringList expandReferences(const QString& field)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression single(QStringLiteral("^[A-Za-z_#][A-Za-z_#]*\\d+$"));
    static const QRegularExpression range(QStringLiteral("^([A-Za-z_#]+)(\\d+)-([A-Za-z_#]*)(\\d+)$"));
    QStringList references;
    for (const QString& token : field.split(separators, Qt::SkipEmptyParts)) {
        // Tested first, because neither pattern accepts a question mark and the general message
        // would hide the cause.
        if (token.contains(u'?'))
            refuse(QStringLiteral("Referenz „%1“ ist nicht annotiert; erwartet eine Nummer wie R1 (Schaltplan "
                                  "annotieren)")
                       .arg(token));
        if (single.match(token).hasMatch())
            references << token;
        else if (const QRegularExpressionMatch m = range.match(token); m.hasMatch())
            appendRange(references, m, token);
        else
            refuse(QStringLiteral("„%1“ ist keine Referenz; erwartet z. B. R1, C12 oder R1-R3").arg(token));
    }
    return references;
}

} // namespace bom
