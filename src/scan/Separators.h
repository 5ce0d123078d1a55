#pragma once

#include <QString>

namespace scan {

// The separators of ISO/IEC 15434: group separator between fields, record separator after the header and at
// the end, end of transmission last.
inline constexpr char16_t GS = 0x1d;
inline constexpr char16_t RS = 0x1e;
inline constexpr char16_t EOT = 0x04;

// A scan with its separators as the control characters themselves, however a scanner, a keyboard wedge or a
// copy from a document delivered them: the control pictures ␝ ␞ ␄ and the private-use characters U+E01D,
// U+E01E, U+E004 (and U+F01D, U+F01E, U+F004) become GS, RS and EOT; the line end that closed the scan goes.
QString withControlSeparators(const QString& scanned);
// One character of a scan: a look-alike as its control character, any other as it is.
QChar controlSeparator(QChar c);

// A text typed on a command line, its separators written as escapes: \x1d, \x1e, \x04 (any two hex digits),
// \u241d (four), \n, \r, \t and \\. An escape that is not one stays as it stands.
QString unescaped(const QString& text);

} // namespace scan
