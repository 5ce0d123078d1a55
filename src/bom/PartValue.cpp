#include "bom/PartValue.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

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

bool isBareNumber(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'.' || c == u','; });
}

// The value of a text that adds ratings after it, "100nF/50V", "10µF 25V X7R", "100nF_0402_16V" or
// "10k,1/16W,5%": its first word, with the second where the first is a bare number ("4,7 kΩ", "100 nF 50V").
// A comma after a bare number is a decimal comma ("4,7k"); after a whole value it begins the ratings.
QString valueWords(const QString& text)
{
    QString head = text.section(u'_', 0, 0);
    if (const qsizetype comma = head.indexOf(u','); comma > 0 && !isBareNumber(QStringView(head).left(comma)))
        head.truncate(comma);
    const QStringList words = head.section(u'/', 0, 0).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    return isBareNumber(words[0]) && words.size() > 1 && !words[1][0].isDigit() ? words[0] + words[1] : words[0];
}

// The text without blanks, units and ratings: "4,7 kΩ" -> "4.7k", "100nF/50V" -> "100n", "47uf" -> "47u".
QString bareValue(const QString& text)
{
    QString s = valueWords(text);
    s.replace(u',', u'.').replace(QChar(0x00B5), u'u').replace(QChar(0x03BC), u'u');
    for (const QString& unit :
         {QStringLiteral("ohm"), QStringLiteral("\u03A9"), QStringLiteral("f"), QStringLiteral("h")})
        if (s.size() > unit.size() && s.endsWith(unit, Qt::CaseInsensitive)) {
            s.chop(unit.size());
            break;
        }
    return s;
}

// "u1" is 0.1 µ, "n47" 0.47 n: the multiplier before the digits. Only the small ones, which no other word of a
// part's name begins with ("M3" is a screw).
QString leadingMultiplier(const QString& s)
{
    if (s.size() < 2 || !QStringLiteral("pnu").contains(s[0]) ||
        !std::all_of(s.begin() + 1, s.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    return QStringLiteral("0.") + s.mid(1) + s[0];
}

// A manufacturer's part number as people write it before a value: long, with letters and digits, no value.
bool looksLikePartNumber(const QString& word)
{
    return word.size() >= 6 && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }) &&
           std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// The words after a leading part number, where they begin with a value that has its multiplier or unit (a bare
// number after a part number, "74HC595 16", is no value); -1 where the text has none.
qsizetype valueAfterPartNumber(const QStringList& words)
{
    if (words.size() < 2 || !looksLikePartNumber(words[0]) || !normalisedValue(words[0]).isEmpty())
        return -1;
    const QString rest = words.mid(1).join(u' ');
    const bool withUnit = std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); });
    return withUnit && !normalisedValue(rest).isEmpty() ? 1 : -1;
}

// Words that say what kind of package, not which: LED_THT:LED_D5.0mm is a 5 mm LED, not any LED.
bool isKindWord(const QString& key)
{
    return key == u"LED" || key == u"RADIAL" || key == u"THT";
}

QString canonical(double value)
{
    // Six significant digits hide the rounding of the factors: 0.1 * 1e-6 and 100 * 1e-9 may
    // differ in the last bits, yet both read "1e-07".
    return QString::number(value, 'g', 6);
}

constexpr int KindBits = 3;

const QString& kindOfBit(int bit)
{
    static const QString kinds[KindBits] = {QStringLiteral("R"), QStringLiteral("C"), QStringLiteral("L")};
    return kinds[bit];
}

} // namespace

QString normalisedValue(const QString& text)
{
    QString s = bareValue(text);
    if (const QString multiplied = leadingMultiplier(s); !multiplied.isEmpty())
        s = multiplied;
    if (s.isEmpty() || !s[0].isDigit())
        return {};
    qsizetype i = 0;
    while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
        ++i;
    bool ok = false;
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
    const double fraction = rest.toString().toDouble() / std::pow(10.0, double(rest.size()));
    return canonical((mantissa + fraction) * *factor);
}

QString valueForMatching(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    return valueAfterPartNumber(words) < 0 ? text : words.mid(1).join(u' ');
}

QString partNumberBeforeValue(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    return valueAfterPartNumber(words) < 0 ? QString() : words[0];
}

bool mayBeValue(QStringView text)
{
    // What bareValue and the parse let through: digits, decimal marks, blanks, the multipliers and the letters of
    // the units. Characters beyond ASCII (µ, Ω, digits of other scripts) are left to the parse.
    static const auto valueCharacters = [] {
        std::array<bool, 128> table{};
        for (const char c : std::string_view("0123456789.,pnumrRkKMGOhoFH"))
            table[std::size_t(c)] = true;
        return table;
    }();
    for (const QChar c : text) {
        if (c == u'/')
            return true;
        if (c.unicode() < 0x80 && !valueCharacters[c.unicode()] && !c.isSpace())
            return false;
    }
    return true;
}

void writePackageKey(QStringView text, QString& key)
{
    // By hand, not by a regular expression: it runs for every word of every candidate's name.
    key.resize(0);
    for (const QChar c : text)
        if (c >= u'a' && c <= u'z') // most are ASCII, upper case without a look into the Unicode tables
            key += QChar(c.unicode() - (u'a' - u'A'));
        else if (!c.isSpace() && c != u'-' && c != u'.' && c != u',')
            key += c.unicode() < 0x80 ? c : c.toUpper(); // the other ASCII characters are their own upper case
    if (key.startsWith(QLatin1String("SOIC")))
        key.remove(2, 2);
}

QString packageKey(const QString& text)
{
    QString key;
    key.reserve(text.size());
    writePackageKey(text, key);
    return key;
}

FootprintPackage footprintPackage(const QString& footprint)
{
    // "TO-220-3" or "SOT-23-3" is the family's plain form; "SOT-23-5" or "TO-263-5" is another package.
    static const QRegularExpression pinCount(QStringLiteral("^([A-Za-z]+-?\\d+)-[1-3]$"));
    static const QRegularExpression kindPrefix(QStringLiteral("^[A-Za-z]{1,2}$"));
    static const QRegularExpression diameter(QStringLiteral("^D(\\d+(?:\\.\\d+)?)mm$"));
    static const QRegularExpression pitch(QStringLiteral("^P(\\d+(?:\\.\\d+)?)mm$"));
    FootprintPackage package;
    const QString name = footprint.section(u':', -1);
    for (const QString& token : name.split(u'_', Qt::SkipEmptyParts)) {
        if (kindPrefix.match(token).hasMatch()) // "R_", "C_", "CP_", "D_": the kind of part, no package
            continue;
        const QString key = packageKey(token);
        if (isKindWord(key)) { // "LED_D5.0mm": what size, the next word says
            package.kindWords << key;
            continue;
        }
        package.keys << key;
        if (const QRegularExpressionMatch m = pinCount.match(token); m.hasMatch())
            package.keys << packageKey(m.captured(1));
        if (const QRegularExpressionMatch m = diameter.match(token); m.hasMatch())
            for (const QString& kind : package.kindWords)
                package.keys << kind + QString::number(m.captured(1).toDouble()).remove(u'.') + QStringLiteral("MM");
        if (const QRegularExpressionMatch m = pitch.match(token); m.hasMatch())
            package.pitch = m.captured(1).toDouble();
    }
    // A workshop's own footprint named after its package: "Werkstatt:LED_3_mm" is "LED 3 mm".
    if (const QString whole = packageKey(QString(name).replace(u'_', u' '));
        !whole.isEmpty() && !package.keys.contains(whole))
        package.keys << whole;
    return package;
}

bool isTradePackage(const QString& key)
{
    static const QRegularExpression trade(
        QStringLiteral("^(?:0201|0402|0603|0805|1008|1206|1210|1812|2010|2220|2512|(?:SO|SSOP|TSSOP|HTSSOP|MSOP|VSSOP|"
                       "QSOP|TSOP|SOT|TSOT|SOD|SC|TO|DO|DIP|PDIP|SIP|QFN|DFN|VQFN|WQFN|UQFN|TQFN|LQFP|TQFP|QFP|BGA|"
                       "LGA|PLCC|DPAK|D2PAK|SMA|SMB|SMC|MELF|MINIMELF|MICROMELF)\\d*[A-Z]?)$"));
    return trade.match(key).hasMatch();
}

QStringList footprintPackages(const QString& footprint)
{
    return footprintPackage(footprint).keys;
}

QStringList stockPackageKeys(const QString& packageName)
{
    QStringList keys = {packageKey(packageName)};
    const QStringList words = packageName.split(u' ', Qt::SkipEmptyParts);
    if (words.size() > 1 && packageKindWord(packageName).isEmpty())
        keys << packageKey(words.first());
    return keys;
}

QString packageKindWord(const QString& packageName)
{
    const QString first = packageKey(packageName.section(u' ', 0, 0, QString::SectionSkipEmpty));
    return isKindWord(first) ? first : QString();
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

bool wordNamesKind(QStringView word, const QString& kind)
{
    if (kind == u"C")
        return word.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
               word.compare(QLatin1String("Elko"), Qt::CaseInsensitive) == 0;
    return word.compare(kind, Qt::CaseInsensitive) == 0;
}

quint8 kindBit(const QString& kind)
{
    for (int bit = 0; bit < KindBits; ++bit)
        if (kind == kindOfBit(bit))
            return quint8(1u << bit);
    return 0;
}

quint8 kindsNamedBy(QStringView word)
{
    quint8 kinds = 0;
    for (int bit = 0; bit < KindBits; ++bit)
        if (wordNamesKind(word, kindOfBit(bit)))
            kinds |= quint8(1u << bit);
    return kinds;
}

} // namespace bom
