#pragma once

#include <QString>

namespace db::LocaleText {

// The locale's date format with a four-digit year and the time with seconds: "15.12.2026 06:58:38".
QString dateTimeFormat();

// A float as the user edits it: the locale's decimal separator, no group separators, no digit lost.
QString floatEditText(double value);

// A float the user typed, with '.' or ',' as the decimal separator, or in the locale's form with group
// separators ("1.234,5" in German); false when the text is no number.
bool parseFloat(const QString& text, double& value);

} // namespace db::LocaleText
