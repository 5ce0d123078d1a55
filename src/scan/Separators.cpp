#include "scan/Separators.h"

namespace scan {

namespace {

// The control character a look-alike stands for, or 0.
char16_t controlFor(char16_t c)
{
    switch (c) {
    case 0x241d: // the control pictures
        return GS;
    case 0x241e:
        return RS;
    case 0x2404:
        return EOT;
    default:
        break;
    }
    // Scanners that cannot type a control character send one of the private-use area at its place.
    const char16_t low = c & 0xff;
    if ((c & 0xff00) == 0xe000 || (c & 0xff00) == 0xf000)
        if (low == GS || low == RS || low == EOT)
            return low;
    return 0;
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The number that `digits` hex digits from `at` make, or -1.
int hexNumber(const QString& text, qsizetype at, int digits)
{
    if (at + digits > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = hexValue(text.at(at + i));
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QChar controlSeparator(QChar c)
{
    const char16_t control = controlFor(c.unicode());
    return control ? QChar(control) : c;
}

QString withControlSeparators(const QString& scanned)
{
    QString text = scanned;
    for (QChar& c : text)
        c = controlSeparator(c);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

QString unescaped(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 >= text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        int value = -1;
        qsizetype length = 2;
        if (next == u'x') {
            value = hexNumber(text, i + 2, 2);
            length = 4;
        } else if (next == u'u') {
            value = hexNumber(text, i + 2, 4);
            length = 6;
        } else if (next == u'n' || next == u'r' || next == u't' || next == u'\\') {
            value = next == u'n' ? '\n' : next == u'r' ? '\r' : next == u't' ? '\t' : '\\';
        }
        if (value < 0 || (value >= 0xd800 && value <= 0xdfff)) { // not an escape, or half of a pair
            result += c;
            continue;
        }
        result += QChar(char16_t(value));
        i += length - 1;
    }
    return result;
}

} // namespace scan
