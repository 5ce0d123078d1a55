/*
 * Passes Qt's clicked signal on to the onClick hook, which is looked up at each click and so may
 * be replaced or emptied at any time.
 */
#include "ui/SpeedButton.h"

#include "ui/Guard.h"

namespace ui {

namespace {
constexpr int Side = 27;
constexpr int GlyphSide = 18;
} // namespace

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFixedSize(Side, Side);
    setIconSize(QSize(GlyphSide, GlyphSide));
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        if (onClick)
            guard(this, [this] { onClick(); });
    });
}

SpeedButton::SpeedButton(const QString& name, const QString& hint, QWidget* parent) : SpeedButton(parent)
{
    setObjectName(name);
    setHint(hint);
}

void SpeedButton::setGlyph(const QIcon& glyph)
{
    setIcon(glyph);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void SpeedButton::setDown(bool down)
{
    // setChecked emits toggled but not clicked, so onClick stays silent.
    if (isCheckable())
        setChecked(down);
    else
        QToolButton::setDown(down);
}

} // namespace ui
