#include "import/NameKey.h"

namespace import {

QString nameKey(const QString& name)
{
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    while (!key.isEmpty() && key.back().isSpace())
        key.chop(1);
    // "ß" folds to "ss" in the server's comparison, as toCaseFolded does not.
    return key.toCaseFolded().replace(u'ß', QLatin1String("ss"));
}

} // namespace import
