// The main window on a small or scaled screen: its minimum size fits the screen (200 % makes a 1400 x 1000 screen
// 700 x 500), and its frame, title bar included, is kept on the screen. Without a window manager there is no
// frame, so the frame rule is checked on the rectangles a window manager would report.
#include "app/ScreenFit.h"
#include "support/MainWindowFixture.h"
#include "ui/Screen.h"

#include <QApplication>
#include <gtest/gtest.h>

using testsupport::MainWindowFixture;

namespace {

struct FrameCase
{
    const char* name;
    QRect client;
    QRect expected;
};

const QMargins frame(4, 30, 4, 4);    // a title bar of 30 pixels, borders of 4
const QRect screen(0, 27, 1024, 741); // a 1024 x 768 screen below a panel of 27 pixels

class FrameOnScreen : public ::testing::TestWithParam<FrameCase>
{
};

} // namespace

TEST_P(FrameOnScreen, TheTitleBarStaysOnTheScreen)
{
    const QRect kept = ScreenFit::keptOnScreen(GetParam().client, frame, screen);
    EXPECT_EQ(kept, GetParam().expected);
    EXPECT_TRUE(screen.contains(kept + frame));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOnScreen,
    ::testing::Values(FrameCase{"Fits", {100, 100, 640, 400}, {100, 100, 640, 400}},
                      // Top=0 saved on a larger screen: the client at 0 would put the title bar above the screen.
                      FrameCase{"TitleBarAbove", {100, 0, 640, 400}, {100, 57, 640, 400}},
                      FrameCase{"TallerThanTheScreen", {0, 0, 800, 1000}, {4, 57, 800, 707}},
                      FrameCase{"WiderThanTheScreen", {-20, 100, 1400, 400}, {4, 100, 1016, 400}},
                      FrameCase{"RightAndBottomOut", {900, 700, 640, 400}, {380, 364, 640, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
class SmallScreen : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        ui::Screen::setSize(QSize());
        MainWindowFixture::TearDown();
    }
};
} // namespace

// 1400 x 1000 at 200 %, and 1024 x 768 at 150 %: the window can be made as small as the screen.
TEST_F(SmallScreen, TheMinimumSizeFitsTheScreen)
{
    auto* fit = frm().findChild<ScreenFit*>();
    ASSERT_NE(fit, nullptr);
    const QSize natural = frm().centralWidget()->minimumSizeHint();
    for (const QSize size : {QSize(700, 500), QSize(682, 512)}) {
        ui::Screen::setSize(size);
        fit->fitMinimum();
        const QSize minimum = frm().minimumSizeHint();
        EXPECT_LE(minimum.width(), size.width()) << natural.width();
        EXPECT_LE(minimum.height(), size.height()) << natural.height();
        frm().resize(minimum);
        QApplication::processEvents();
        EXPECT_LE(frm().width(), size.width());
        EXPECT_LE(frm().height(), size.height());
    }
    // The layouts' own minimum where the screen has room for it.
    ui::Screen::setSize(QSize(3000, 2000));
    fit->fitMinimum();
    EXPECT_EQ(frm().centralWidget()->minimumSize(), natural);
}

// The offscreen platform frames a window as a window manager would (a few pixels): a window placed with its
// client area at the top of the screen is moved so that its frame is on the screen.
TEST_F(SmallScreen, AShownWindowKeepsItsFrameOnTheScreen)
{
    ui::Screen::setSize(QSize(1024, 768));
    frm().setGeometry(100, 0, 640, 400);
    QApplication::processEvents();
    const QMargins frame(frm().geometry().left() - frm().frameGeometry().left(),
                         frm().geometry().top() - frm().frameGeometry().top(), 0, 0);
    ASSERT_GT(frame.top(), 0) << "the platform frames the window";
    frm().findChild<ScreenFit*>()->keepFrameOnScreen();
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(frm().frameGeometry())) << frm().frameGeometry().top();
    EXPECT_EQ(frm().geometry().top(), frame.top());
    frm().setGeometry(600, 500, 640, 400); // right and bottom out
    frm().findChild<ScreenFit*>()->keepFrameOnScreen();
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(frm().frameGeometry()));
}
