/*
 * Turns the spellings of values, packages and part kinds into short texts that can be compared for
 * equality. A value passes through valueWords, bareValue and normalisedValue, which parses the
 * number and lets canonical write it. Package names from footprints and from stock both go through
 * packageKey, so a change there affects both sides alike.
 */
#include "bom/PartValue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace bom {

namespace {

// Case decides between m (1e-3) and M (1e6), so the text must not be case-folded before it gets
// here. R is a factor of 1 and serves as a decimal point, as in "4R7".
std::optional<double> multiplier(QChar letter)
{
    switch (letter.unicode()) {
    case 'p':
        return 1e-12;
    case 'n':
        return 1e-9;
    case 'u':
        return 1e-6;
    case 'm':
        return 1e-3;
    case 'r':
    case 'R':
        return 1.0;
    case 'k':
    case 'K':
        return 1e3;
    case 'M':
        return 1e6;
    case 'G':
        return 1e9;
    default:
        return std::nullopt;
    }
}

// The value of a text that adds ratings after it, "100nF/50V" or "10µF 25V X7R": its first word, with the
// second where the first is a bare number ("4,7 kΩ", "100 nF 50V").
QString valueWords(const QString& text)
{
    const QStringList words = text.section(u'/', 0, 0).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const bool bareNumber =
        std::all_of(words[0].begin(), words[0].end(), [](QChar c) { return c.isDigit() || c == u'.' || c == u','; });
    // The second word joins only if it does not start with a digit: "100 nF" becomes "100nF", but
    // "100 0805" stays "100". Empty parts were skipped, so words[1][0] exists.
    return bareNumber && words.size() > 1 && !words[1][0].isDigit() ? words[0] + words[1] : words[0];
}

// The text without blanks, units and ratings: "4,7 kΩ" -> "4.7k", "100nF/50V" -> "100n".
QString bareValue(const QString& text)
{
    QString s = valueWords(text);
    // Micro has two code points, the micro sign and the Greek letter mu; both become u, the letter
    // multiplier knows.
    s.replace(u',', u'.').replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
    // At most one unit is cut, and never the whole text, so a lone "F" stays.
    for (const QString& unit : {QStringLiteral("Ohm"), QStringLiteral("ohm"), QStringLiteral("\u03A9"),
                                QStringLiteral("F"), QStringLiteral("H")})
        if (s.size() > unit.size() && s.endsWith(unit)) {
            s.chop(unit.size());
            break;
        }
    return s;
}

QString canonical(double value)
{
    // Six significant digits hide the rounding of the factors: 0.1 * 1e-6 and 100 * 1e-9 may
    // differ in the last bits, yet both read "1e-07".
    return QString::number(value, 'g', 6);
}

} // namespace

QString normalisedValue(const QString& text)
{
    const QString s = bareValue(text);
    if (s.isEmpty() || !s[0].isDigit())
        return {};
    qsizetype i = 0;
    while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
        ++i;
    bool ok = false;
    // Text with two points, such as "1.2.3", passes the loop above but fails here and is no value.
    const double mantissa = s.left(i).toDouble(&ok);
    if (!ok)
        return {};
    if (i == s.size())
        return canonical(mantissa);
    const auto factor = multiplier(s[i]);
    if (!factor)
        return {};
    const QStringView rest = QStringView(s).mid(i + 1);
    if (rest.isEmpty())
        return canonical(mantissa * *factor);
    // "4k7": the letter stands for the decimal point.
    if (s.left(i).contains(u'.') || !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    // For "4k7" the mantissa is 4 and the rest "7" gives 7 / 10 = 0.7, so the result is 4.7 * 1000
    // = "4700". Dividing by the number of digits keeps leading zeros: "4k07" gives 4070.
    const double fraction = rest.toString().toDouble() / std::pow(10.0, double(rest.size()));
    return canonical((mantissa + fraction) * *factor);
}

QString packageKey(const QString& text)
{
    // By hand, not by a regular expression: it runs for every word of every candidate's name.
    QString key;
    key.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != u'-' && c != u'.' && c != u',')
            key += c.toUpper();
    // Tested after the dashes are gone and the case is raised, so "soic-8" becomes SOIC8 and then
    // SO8.
    if (key.startsWith(QLatin1String("SOIC")))
        key.remove(2, 2);
    return key;
}

QStringList footprintPackages(const QString& footprint)
{
    // Needs two numbers, the second after a dash: "SOT-23-5" gives SOT235 and also SOT23, while
    // "DIP-8" gives DIP8 alone.
    static const QRegularExpression pinCount(QStringLiteral("^([A-Za-z]+-?\\d+)-\\d+$"));
    QStringList keys;
    // The last part after a colon; a footprint without a library is taken whole.
    const QString name = footprint.section(u':', -1);
    static const QRegularExpression kindPrefix(QStringLiteral("^[A-Za-z]{1,2}$"));
    for (const QString& token : name.split(u'_', Qt::SkipEmptyParts)) {
        if (kindPrefix.match(token).hasMatch()) // "R_", "C_", "CP_", "D_": the kind of part, no package
            continue;
        keys << packageKey(token);
        if (const QRegularExpressionMatch m = pinCount.match(token); m.hasMatch())
            keys << packageKey(m.captured(1));
    }
    return keys;
}

QStringList stockPackageKeys(const QString& packageName)
{
    // An empty name gives one empty key, which packagesOf never numbers.
    QStringList keys = {packageKey(packageName)};
    const QStringList words = packageName.split(u' ', Qt::SkipEmptyParts);
    if (words.size() > 1)
        keys << packageKey(words.first());
    return keys;
}

QString partKind(const QString& reference, const QString& footprint)
{
    // The library decides before the reference does.
    const QString library = footprint.section(u':', 0, 0);
    if (library.startsWith(QLatin1String("Resistor")))
        return QStringLiteral("R");
    if (library.startsWith(QLatin1String("Capacitor")))
        return QStringLiteral("C");
    if (library.startsWith(QLatin1String("Inductor")))
        return QStringLiteral("L");
    // The letters must run up to a digit: "r5" gives R, while "RN1" gives RN and so no kind.
    static const QRegularExpression prefix(QStringLiteral("^([A-Za-z]+)\\d"));
    const QString letters = prefix.match(reference).captured(1).toUpper();
    if (letters == u"R" || letters == u"C" || letters == u"L")
        return letters;
    return {};
}

bool wordNamesKind(const QString& word, const QString& kind)
{
    if (kind == u"C")
        return word.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
               word.compare(QLatin1String("Elko"), Qt::CaseInsensitive) == 0;
    return word.compare(kind, Qt::CaseInsensitive) == 0;
}

} // namespace bom
