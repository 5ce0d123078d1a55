#include "import/NameKey.h"

namespace import {

namespace {

// One character's part of the key: its compatibility decomposition without the accents, case-folded; "ß" folds
// to "ss" in the server's comparison, as toCaseFolded does not.
void appendFolded(QString& key, QChar c)
{
    if (c.unicode() < 0x80) { // most names are plain ASCII: without the normalization's cost
        key += c.unicode() >= u'A' && c.unicode() <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
        return;
    }
    for (QChar part : QString(c).normalized(QString::NormalizationForm_KD))
        if (part.category() != QChar::Mark_NonSpacing)
            key += part == u'ß' ? QStringLiteral("ss") : QString(part).toCaseFolded();
}

QString chopBlanks(QString key)
{
    qsizetype size = key.size();
    while (size > 0 && key[size - 1].isSpace())
        --size;
    key.truncate(size);
    return key;
}

// The same for the whole name at once: for characters beyond the first 65,536, which take two QChars.
QString wholeKey(const QString& name)
{
    QString key;
    for (QChar c : name.normalized(QString::NormalizationForm_KD))
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    return chopBlanks(key).toCaseFolded().replace(u'ß', QLatin1String("ss"));
}

} // namespace

QString nameKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (QChar c : name) {
        if (c.isSurrogate())
            return wholeKey(name);
        appendFolded(key, c);
    }
    return chopBlanks(key);
}

} // namespace import
