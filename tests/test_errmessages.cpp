// The routine trace, the exception report and the three-way log of the main window.
#include "app/fMain.h"
#include "core/Abort.h"
#include "core/uErrMessages.h"
#include "debug/DebugPage.h"
#include "support/PinnedClock.h"
#include "support/ProgramFolder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStatusBar>
#include <gtest/gtest.h>
#include <stdexcept>

using testsupport::PinnedClock;
using testsupport::ProgramFolder;

namespace {

// Local time, to the second, which is as fine as the time stamps in the log.
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A fresh ErrMsg per test, its log lines captured instead of written.
class TraceTest : public ::testing::Test
{
protected:
    // Initialize comes first because SetLogProc needs the fresh state. The log procedure holds
    // this fixture's pointer, so TearDown has to end the reporting before the captured lines are
    // destroyed.
    void SetUp() override
    {
        uErrMessages::Initialize();
        uErrMessages::SetLogProc([this](const QString& text) { lines << text; });
    }
    void TearDown() override { uErrMessages::Finalize(); }

    // Takes the way of an exception that escaped a handler: through the registered exception
    // handler, not by a direct call into uErrMessages.
    static void report(const std::string& message)
    {
        core::ExceptionEvent::raise(nullptr, std::runtime_error(message));
    }

    QStringList lines;
};

// One report: the routines entered, the error message, and the log lines expected in the order
// they are written.
struct ReportCase
{
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char* name;
    QStringList trace; // entered in this order
    QString message;
    QStringList expected;
};

QString repeat(const QString& piece, int times)
{
    return piece.repeated(times);
}

// The cases sit around the length limit of 250 bytes. Three names of 100 make 302 with their
// separators, so the innermost two go ahead in an "En:" line and the outermost stays with the
// message. The two umlaut names are only 123 characters but 245 bytes with the separator, and are
// split as well. A message of 246 plus " (A)" reaches 250, which is already too long, so the trace
// moves to the line before. The message itself is not cut in any case.
std::vector<ReportCase> reportCases()
{
    const QString a100 = repeat(QStringLiteral("a"), 100);
    const QString b100 = repeat(QStringLiteral("b"), 100);
    const QString c100 = repeat(QStringLiteral("c"), 100);
    const QString umlautA = repeat(QStringLiteral("ä"), 61); // 122 bytes, 61 characters
    const QString umlautO = repeat(QStringLiteral("ö"), 61);
    const QString long250 = repeat(QStringLiteral("n"), 250);
    const QString message250 = repeat(QStringLiteral("m"), 250);
    const QString message246 = repeat(QStringLiteral("m"), 246);
    return {
        {"EmptyTrace", {}, "x", {"E: x"}},
        {"ThreeRoutines", {"A", "B", "C"}, "x", {"E: x (A|B|C)"}},
        {"InnermostNamesGoFirst", {a100, b100, c100}, "x", {"En: " + b100 + "|" + c100 + "|", "E: x (" + a100 + ")"}},
        {"LengthsCountUtf8Bytes", {umlautA, umlautO}, "x", {"En: " + umlautO + "|", "E: x (" + umlautA + ")"}},
        {"NameTooLongForParentheses", {long250}, "x", {"En: ", "En: " + long250 + "|", "E: x"}},
        {"Message250WithEmptyTrace", {}, message250, {"En: ", "E: " + message250}},
        {"MessageAndTraceReach250", {"A"}, message246, {"En:  (A)", "E: " + message246}},
    };
}

class ReportTest : public TraceTest, public ::testing::WithParamInterface<ReportCase>
{
};

} // namespace

TEST_P(ReportTest, WritesMessageAndTrace)
{
    // The routines are entered but not left, as they stand when an exception is reported from the
    // innermost one.
    for (const QString& name : GetParam().trace)
        uErrMessages::Enter(name);
    report(GetParam().message.toStdString());
    EXPECT_EQ(lines, GetParam().expected);
    // A report uses up the trace; names left behind would show up in the next, unrelated error.
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
}

// Names each case after its own name field; gtest would otherwise only number them.
INSTANTIATE_TEST_SUITE_P(Cases, ReportTest, ::testing::ValuesIn(reportCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Leave takes off the innermost name and must bear an empty trace, because a report or ClearTrace
// may have emptied it between a routine's Enter and its Leave.
TEST_F(TraceTest, LeaveAndClearTrace)
{
    uErrMessages::Leave(); // on an empty trace: nothing
    uErrMessages::Enter(QStringLiteral("A"));
    uErrMessages::Enter(QStringLiteral("B"));
    uErrMessages::Leave();
    EXPECT_EQ(uErrMessages::ErrMsg->traceNames(), QStringList{QStringLiteral("A")});
    uErrMessages::Enter(QStringLiteral("C"));
    uErrMessages::ClearTrace();
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
    report("after clear");
    uErrMessages::Leave(); // after a report emptied the trace: nothing
    EXPECT_EQ(lines, QStringList{QStringLiteral("E: after clear")});
}

// An Abort writes no line and, unlike a reported error, leaves the trace as it was.
TEST_F(TraceTest, SilentAbortIsNotReported)
{
    uErrMessages::Enter(QStringLiteral("A"));
    core::ExceptionEvent::raise(nullptr, core::Abort());
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(uErrMessages::ErrMsg->traceNames(), QStringList{QStringLiteral("A")});
}

// The order of the calls matters: Initialize takes over from the handler registered at that
// moment, so the earlier handler has to be set before it. For one exception the earlier handler
// runs first, then the report is written, then the cursor is restored.
TEST(ErrMsgLifetime, ChainsToThePreviousHandlerRestoresCursorAndPutsTheHandlerBack)
{
    QStringList events;
    core::ExceptionEvent::setHandler(
        [&](QObject*, const std::exception& e) { events << "previous: " + QString(e.what()); });
    core::ExceptionEvent::setRestoreCursor([&] { events << "cursor"; });
    uErrMessages::Initialize();
    uErrMessages::SetLogProc([&](const QString& text) { events << text; });
    core::ExceptionEvent::raise(nullptr, std::runtime_error("boom"));
    uErrMessages::Finalize();
    EXPECT_EQ(events, (QStringList{"previous: boom", "E: boom", "cursor"}));

    events.clear();
    core::ExceptionEvent::raise(nullptr, std::runtime_error("later"));
    // After Finalize the earlier handler is alone again: no "E:" line, and no cursor call either,
    // since that came with the report.
    EXPECT_EQ(events, QStringList{"previous: later"});
    EXPECT_TRUE(uErrMessages::LogDir.isEmpty());
    EXPECT_TRUE(uErrMessages::LogFileName.isEmpty());
    // Both handlers refer to the local events list and have to be gone before it is.
    core::ExceptionEvent::setHandler({});
    core::ExceptionEvent::setRestoreCursor({});
}

// With no log procedure set, WriteLog writes the file itself. It picks the name once, from the day
// of the first line, so the line of 00:00:01 still lands in the file of the 14th. The window's own
// Log changes files at midnight instead.
TEST(FallbackLog, KeepsTheFileNameOfItsFirstLineAcrossMidnight)
{
    ProgramFolder folder;
    PinnedClock clock(at(2010, 8, 14, 23, 59, 59));
    uErrMessages::Initialize();
    uErrMessages::LogDir = folder.path();
    uErrMessages::WriteLog(QStringLiteral("vor Mitternacht"));
    clock.set(at(2010, 8, 15, 0, 0, 1));
    uErrMessages::WriteLog(QStringLiteral("danach"));
    uErrMessages::Finalize();
    EXPECT_EQ(ProgramFolder::readFile(folder.filePath("100814 Log.txt")),
              QStringLiteral("23:59:59 vor Mitternacht\r\n00:00:01 danach\r\n"));
    EXPECT_FALSE(QFile::exists(folder.filePath("100815 Log.txt")));
}

namespace {

// The window's Log, on a window started in a temporary folder with an SQLite configuration.
class WindowLogTest : public ::testing::Test
{
protected:
    // The configuration and the scripted dialogs have to be in place before the window is built,
    // so that it starts with this database and any question meets a script instead of a user.
    void SetUp() override
    {
        uErrMessages::Initialize();
        testsupport::ScriptedDialogs::install();
        folder.writeIni(QStringLiteral("[DB]\nProtocol=sqlite-3\nDatabase=%1\n").arg(folder.filePath("t.sq3")));
        window = std::make_unique<TfrmMain>();
        list = window->tabDebug->lstDebug;
        list->clear(); // the start-up lines
        // Start-up also wrote to this day's file; without removing it the exact comparison of the
        // file's text would fail.
        QFile::remove(folder.logDir() + "100814 Log.txt");
    }
    // Undoes SetUp in reverse, so the window goes while the dialogs and the error reporting it
    // uses still exist.
    void TearDown() override
    {
        window.reset();
        testsupport::ScriptedDialogs::uninstall();
        uErrMessages::Finalize();
    }

    ProgramFolder folder;
    // Set as a member, so the time is already pinned while the window starts, and its start-up
    // lines fall into the file that SetUp removes.
    PinnedClock clock{at(2010, 8, 14, 23, 59, 59)};
    std::unique_ptr<TfrmMain> window;
    // Belongs to the window and is valid only until TearDown.
    QListWidget* list = nullptr;
};

} // namespace

// The file is chosen anew for each line, the list has the newest line on top, and the status bar
// shows the text without the time. A line break inside a message is kept as it is; only the end of
// the entry is written as CR LF.
TEST_F(WindowLogTest, EachLineGoesToTheFileOfItsDayTheListAndTheStatusBar)
{
    window->Log(QStringLiteral("eins"));
    clock.set(at(2010, 8, 15, 0, 0, 1));
    window->Log(QStringLiteral("zwei\nZeilen"));
    EXPECT_EQ(ProgramFolder::readFile(folder.logDir() + "100814 Log.txt"), QStringLiteral("23:59:59 eins\r\n"));
    EXPECT_EQ(ProgramFolder::readFile(folder.logDir() + "100815 Log.txt"), QStringLiteral("00:00:01 zwei\nZeilen\r\n"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("00:00:01 zwei\nZeilen"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("23:59:59 eins"));
    EXPECT_EQ(window->stBar->currentMessage(), QStringLiteral("zwei\nZeilen"));
}

// After 10001 lines the oldest, "1", has been dropped, so index 9999 holds "2".
TEST_F(WindowLogTest, ListKeepsTheNewest10000Lines)
{
    uErrMessages::LogDir = folder.filePath("nowhere/"); // keeps the 10001 lines out of the file
    for (int i = 1; i <= 10001; ++i)
        window->Log(QString::number(i));
    ASSERT_EQ(list->count(), 10000);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("23:59:59 10001"));
    EXPECT_EQ(list->item(9999)->text(), QStringLiteral("23:59:59 2"));
}

// Lines logged during the pause are not added to the list later, when the pause ends.
TEST_F(WindowLogTest, PausedLinesReachFileAndStatusBarButNeverTheList)
{
    window->Log(QStringLiteral("vorher"));
    window->tabDebug->chkDebugPause->setChecked(true);
    window->Log(QStringLiteral("pausiert"));
    EXPECT_EQ(window->stBar->currentMessage(), QStringLiteral("pausiert"));
    window->tabDebug->chkDebugPause->setChecked(false);
    window->Log(QStringLiteral("nachher"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("23:59:59 nachher"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("23:59:59 vorher"));
    EXPECT_TRUE(ProgramFolder::readFile(folder.logDir() + "100814 Log.txt").contains("23:59:59 pausiert\r\n"));
}

// A failed write to the file must neither throw nor keep the line from the other two places.
TEST_F(WindowLogTest, UnwritableLogFolderStillReachesListAndStatusBar)
{
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    uErrMessages::LogDir = folder.filePath("blocker/"); // a file where the folder should be
    window->Log(QStringLiteral("trotzdem"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("23:59:59 trotzdem"));
    EXPECT_EQ(window->stBar->currentMessage(), QStringLiteral("trotzdem"));
}

// This fixture sets no log procedure, so the report arrives only because the window has hooked its
// own Log into the error reporting.
TEST_F(WindowLogTest, ReportOfAnEscapedExceptionReachesTheLog)
{
    uErrMessages::Enter(QStringLiteral("spSaveClick"));
    core::ExceptionEvent::raise(nullptr, std::runtime_error("UNIQUE constraint failed"));
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("23:59:59 E: UNIQUE constraint failed (spSaveClick)"));
    // The user reads the message without the names of the routines; the log keeps them.
    EXPECT_EQ(window->stBar->currentMessage(), QStringLiteral("Fehler: UNIQUE constraint failed"));
}
