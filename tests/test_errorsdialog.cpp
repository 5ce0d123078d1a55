// The "Errors" window of collected connection errors: repeated lines once with their count, one window at a time,
// fitted to the screen with a scrolling list, never blocking the main window, and not brought back by the
// repeats that piled up while it was open.
#include "app/ErrorsDialog.h"
#include "support/MainWindowFixture.h"
#include "ui/Screen.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using testsupport::MainWindowFixture;

namespace {

struct CollapseCase
{
    const char* name;
    QString pending;
    QStringList shown;
};

class ErrorsCollapse : public ::testing::TestWithParam<CollapseCase>
{
};

QString collected(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += "\r\n" + line;
    return text;
}

QStringList shownOf(const QString& pending)
{
    QStringList shown;
    for (const ErrorsDialog::CountedLine& line : ErrorsDialog::counted(pending))
        shown << ErrorsDialog::shownText(line);
    return shown;
}

} // namespace

TEST_P(ErrorsCollapse, RepeatedLinesAreShownOnceWithTheirCount)
{
    EXPECT_EQ(shownOf(GetParam().pending), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorsCollapse,
    ::testing::Values(
        CollapseCase{"Empty", "", {}}, CollapseCase{"OneLine", "\r\nA", {"A"}},
        CollapseCase{"TwelveTimes", collected(QStringList(12, "Error: x")), {"Error: x (12-mal)"}},
        // Apart or together, a line is counted where it first came; the others keep their order.
        CollapseCase{"Interleaved", collected({"A", "B", "A", "C", "B", "A"}), {"A (3-mal)", "B (2-mal)", "C"}},
        CollapseCase{"SimilarLinesStayApart", collected({"Error: x", "Error: x "}), {"Error: x", "Error: x "}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class ErrorsWindow : public ::testing::Test
{
protected:
    void SetUp() override { ui::Screen::setSize(QSize(1024, 768)); }
    void TearDown() override { ui::Screen::setSize(QSize()); }
    QWidget owner;
    QString pending;
    ErrorsDialog dialog{&owner, pending};
};

} // namespace

// 400 long lines on a 1024 x 768 screen: the window stays on it with its OK button, and the list scrolls.
TEST_F(ErrorsWindow, FitsTheScreenWithAScrollingList)
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("Error: Cannot open Database! Can't connect to server on '10.0.0.%1' (115) ").arg(i) +
                     QString(120, u'x');
    pending = collected(lines);
    dialog.showPending();
    QApplication::processEvents();
    const QRect screen = ui::Screen::availableGeometry();
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
    auto* ok = dialog.findChild<QPushButton*>("btnErrorsOK");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
    auto* list = dialog.findChild<QListWidget*>("lstErrors");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 400);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
}

// Errors collected while the window is open join it; closing it drops the repeats that piled up meanwhile, so
// it does not come back at once, but keeps a line it has not shown.
TEST_F(ErrorsWindow, OneAtATimeAndNotBroughtBackByRepeats)
{
    pending = collected({"Error: x", "Error: x"});
    dialog.showPending();
    EXPECT_TRUE(pending.isEmpty());
    pending = collected({"Error: x"});
    dialog.showPending();
    EXPECT_EQ(dialog.shownLines(), QStringList{"Error: x (3-mal)"});
    EXPECT_EQ(owner.findChildren<ErrorsDialog*>().size(), 1);
    pending = collected({"Error: x", "Error: y", "Error: x"});
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(pending, "\r\nError: y");
    dialog.showPending();
    EXPECT_EQ(dialog.shownLines(), QStringList{"Error: y"}); // a new showing starts its own count
}

namespace {
class ErrorsBesideTheWindow : public MainWindowFixture
{
};
} // namespace

// The window does not block: nothing is modal while it is open, and the main window closes.
TEST_F(ErrorsBesideTheWindow, TheMainWindowCanBeClosedWhileItIsOpen)
{
    frm().PendingErrors = "\r\nError: Cannot open Database! x";
    frm().FormActivate();
    auto* errors = frm().findChild<ErrorsDialog*>("dlgErrors");
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(frm().close());
    EXPECT_TRUE(dialogs().calls().empty());
}
