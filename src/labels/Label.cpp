/*
 * Finds a label's text by line kind; the first match wins.
 */
#include "labels/Label.h"

namespace labels {

QString Label::text(LabelLine line) const
{
    for (const auto& [kind, text] : lines)
        if (kind == line)
            return text;
    return {};
}

} // namespace labels
