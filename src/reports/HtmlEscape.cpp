#include "reports/HtmlEscape.h"

#include <iterator>

namespace reports {

namespace {

// The entity names of U+00A1 ... U+00FF, in code order (HTML 4.01, ISO 8859-1 set).
const char* const latin1Entities[] = {
    "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",   "laquo",
    "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",
    "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute",
    "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",
    "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute",
    "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash",
    "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
constexpr char16_t firstLatin1Entity = 0xA1;
static_assert(std::size(latin1Entities) == 0x100 - firstLatin1Entity);

void appendEntity(QString& out, const char* name)
{
    out += QLatin1Char('&');
    out += QLatin1String(name);
    out += QLatin1Char(';');
}

bool needsEscape(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'&' || u == u'<' || u == u'>' || u == u' ' || u == u'\r' || (u >= firstLatin1Entity && u <= 0xFF))
            return true;
    }
    return false;
}

} // namespace

// One pass from left to right gives what the replacements one after the other give: none of them produces or
// splits what a later one looks for (entities hold no blank, no CR LF and nothing above U+00A0).
QString HtmlEscape(const QString& text)
{
    if (!needsEscape(text)) // most cells: shared, not copied
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 4);
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        const char16_t next = i + 1 < size ? text.at(i + 1).unicode() : 0;
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u' ' && next == u' ') {
            out += QLatin1String(" &nbsp;");
            ++i;
        } else if (c >= firstLatin1Entity && c <= 0xFF)
            appendEntity(out, latin1Entities[c - firstLatin1Entity]);
        else if (c == u'\r' && next == u'\n') {
            out += QLatin1String("<br>");
            ++i;
        } else
            out += QChar(c);
    }
    return out;
}

} // namespace reports
