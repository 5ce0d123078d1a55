#include "FuzzFile.h"

#include "reports/HtmlEscape.h"

#include <QHash>

namespace {

// What each escape stands for, from the escaping itself: the characters it names by entity, and the fixed ones.
QHash<QString, QString> entities()
{
    QHash<QString, QString> names{{QStringLiteral("&amp;"), QStringLiteral("&")},
                                  {QStringLiteral("&lt;"), QStringLiteral("<")},
                                  {QStringLiteral("&gt;"), QStringLiteral(">")},
                                  {QStringLiteral("&nbsp;"), QStringLiteral(" ")}};
    for (char16_t c = 0xA1; c <= 0xFF; ++c) {
        const QString escaped = reports::HtmlEscape(QString(QChar(c)));
        if (!escaped.startsWith(QLatin1Char('&')) || !escaped.endsWith(QLatin1Char(';')) || names.contains(escaped))
            fuzz::fail("a Latin-1 character has no entity of its own");
        names.insert(escaped, QString(QChar(c)));
    }
    return names;
}

// Reads the escaped text back the way a browser does, failing on anything the escaping cannot have written:
// a raw "&" that starts no known entity, a "<" or ">" outside "<br>", a character that has an entity.
QString unescaped(const QString& html)
{
    static const QHash<QString, QString> names = entities();
    QString text;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('&')) {
            const qsizetype end = html.indexOf(QLatin1Char(';'), i);
            const auto name = names.constFind(html.mid(i, end < 0 ? 0 : end - i + 1));
            if (end < 0 || name == names.cend())
                fuzz::fail("a raw & that starts no entity");
            text += *name;
            i = end;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            if (!html.mid(i).startsWith(QLatin1String("<br>")))
                fuzz::fail("a raw < or > outside <br>");
            text += QLatin1String("\r\n");
            i += 3;
        } else if (c.unicode() >= 0xA1 && c.unicode() <= 0xFF) {
            fuzz::fail("a Latin-1 character left unescaped");
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace

// Any text: the escaped form holds no raw markup, keeps no run of blanks a browser would merge and no CR LF, and
// reads back as the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString html = reports::HtmlEscape(text);
    if (html.contains(QLatin1String("  ")))
        fuzz::fail("a run of raw blanks");
    if (html.contains(QLatin1String("\r\n")))
        fuzz::fail("a raw CR LF");
    if (unescaped(html) != text)
        fuzz::fail("the escaped text does not read back as the text");
    return 0;
}
