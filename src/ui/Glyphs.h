#pragma once

#include <QIcon>
#include <QStringList>

namespace ui {

enum class RecordButton
{
    New,
    Copy,
    Save,
    Abort,
    Delete,
    Print
};

// The glyphs of the record buttons: the desktop theme's icons where installed, else drawn ones, each with a
// normal and a disabled (grey) look.
class Glyphs
{
public:
    static QIcon recordButton(RecordButton kind);
    static QIcon drawn(RecordButton kind);            // the drawn glyph, whatever the theme offers
    static QStringList themeNames(RecordButton kind); // freedesktop names, preferred first
    // The 16x16 shopping cart of the order buttons, drawn (no theme has one by a common name).
    static QIcon cart();
};

} // namespace ui
