// The main window shows the program's own icon, the one the desktop entry names.

#include "support/MainWindowFixture.h"

#include <QIcon>
#include <QImage>

namespace {

class WindowIcon : public testsupport::MainWindowFixture
{
};

TEST_F(WindowIcon, IsTheProgramsSvgDrawn)
{
    const QIcon icon = frm().windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage drawn = icon.pixmap(64, 64).toImage();
    ASSERT_FALSE(drawn.isNull()) << "no SVG icon engine: the package libqt6svg6 is missing";
    // The green ground of the icon at its left edge, the light cabinet in its middle.
    EXPECT_EQ(QColor(drawn.pixel(5, 32)), QColor(QStringLiteral("#2e6b5e")));
    EXPECT_EQ(QColor(drawn.pixel(10, 32)), QColor(QStringLiteral("#e9e4d4")));
}

} // namespace
