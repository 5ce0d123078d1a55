/*
 * Masks control characters one for one in a copy, line breaks and tabs included.
 */
#include "core/TerminalText.h"

namespace core {

QString printable(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return shown;
}

} // namespace core
