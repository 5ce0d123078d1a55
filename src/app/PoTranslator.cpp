/*
 * Reads a gettext catalogue into a hash from source text to translation, in which translate()
 * looks texts up. loadPo goes line by line: msgid and msgstr start a string, and a line that
 * begins with a quote extends the one `current` points to. A pair is stored when the next msgid or
 * the end of the file is reached.
 */
#include "app/PoTranslator.h"

#include <QFile>

namespace {

// The text between the quotes of a catalogue string, with its C escapes resolved.
QString unquote(const QString& quoted)
{
    // Searching from both ends skips the keyword and keeps escaped quotes inside: msgid "a\"b"
    // gives a"b.
    const qsizetype first = quoted.indexOf(QLatin1Char('"'));
    const qsizetype last = quoted.lastIndexOf(QLatin1Char('"'));
    if (first < 0 || last <= first)
        return QString();
    QString out;
    for (qsizetype i = first + 1; i < last; ++i) {
        QChar c = quoted.at(i);
        if (c == QLatin1Char('\\') && i + 1 < last) {
            const QChar e = quoted.at(++i);
            c = e == QLatin1Char('n') ? QChar(u'\n') : e == QLatin1Char('t') ? QChar(u'\t') : e;
        }
        out += c;
    }
    return out;
}

} // namespace

bool PoTranslator::loadPo(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString id, str;
    QString* current = nullptr;
    auto store = [&] {
        // Drops untranslated entries and the catalogue's header, whose msgid is empty.
        if (!id.isEmpty() && !str.isEmpty())
            FTexts.insert(id, str);
        id.clear();
        str.clear();
        current = nullptr;
    };
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("msgid "))) {
            store();
            id = unquote(line);
            current = &id;
        } else if (line.startsWith(QLatin1String("msgstr "))) {
            str = unquote(line);
            current = &str;
        } else if (line.startsWith(QLatin1Char('"')) && current) {
            *current += unquote(line);
        } else if (!line.startsWith(QLatin1Char('#'))) {
            current = nullptr; // msgctxt, plural forms and blank lines end a string
        }
    }
    store();
    return !FTexts.isEmpty();
}

QString PoTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    // An unknown text gives a null string, which tells Qt to go on to other translators or the
    // source text.
    return FTexts.value(QString::fromUtf8(sourceText));
}
