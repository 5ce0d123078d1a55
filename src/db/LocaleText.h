#pragma once

#include <QString>

namespace db::LocaleText {

// The locale's date format with a four-digit year and the time with seconds: "15.12.2026 06:58:38".
QString dateTimeFormat();

// A float as the user sees and edits it: the locale's decimal separator and no group separators, so that
// the text reads back as the same number; all digits needed, or the given number of decimals.
QString floatText(double value, int decimals = -1);

// A float the user typed, with '.' or ',' as the decimal separator, or in the locale's form with group
// separators ("1.234,5" in German); false when the text is no number.
bool parseFloat(const QString& text, double& value);

} // namespace db::LocaleText
