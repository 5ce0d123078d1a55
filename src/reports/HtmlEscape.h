#pragma once

#include <QString>

namespace reports {

// The text of a header or cell of an HTML export: "&", "<" and ">" as entities, every second blank of a run
// as "&nbsp;" (so browsers keep the run), the characters U+00A1 to U+00FF as their HTML 4.01 entity names, and
// CR LF as "<br>". Nothing else changes: the double quote, U+00A0, a lone CR or LF and characters above U+00FF
// stay as they are.
QString HtmlEscape(const QString& text);

} // namespace reports
