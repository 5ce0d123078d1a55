// The debug page: the log list's "Leeren", pause and copy, and the SQL console.
#include "core/uErrMessages.h"
#include "db/Rows.h"
#include "debug/DebugPage.h"
#include "debug/SecretMask.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "ui/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Works the debug page as a user does, by filling its widgets and clicking, and reads the outcome
// from the log list, the grid, the message boxes and the database. A statement given to run() goes
// through the page's own button to the console dataset, which is either opened or executes it. A
// failing one first shows a box and then writes a report, which must not contain a password. The
// masking behind this is also tested alone, on plain texts without a window.
class DebugPageTest : public testsupport::MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        page = frm().tabDebug;
        // These two rows are all that the console tests count on: a SELECT on adr that is opened
        // has to show 2.
        checkDB().exec("INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')");
        checkDB().exec("INSERT INTO adr (Bezeichnung) VALUES ('Conrad')");
    }

    // Replaces the whole text of the input field and clicks, so the page's own stripping and
    // choice between opening and executing are part of the test. Expected message boxes have to be
    // announced before the call.
    void run(const QString& sql)
    {
        page->memDebugSQL->setPlainText(sql);
        page->btnDebugSQL->click();
    }
    db::Dataset& console() { return *frm().qDebugSQL; }
    QString scalar(const QString& sql) { return db::queryValue(checkDB(), sql).toString(); }
    // Row -1 stands for no selection: the click then goes to a point near the corner, which meets
    // no line only if the list is empty.
    void doubleClickRow(int row)
    {
        QListWidget* list = page->lstDebug;
        list->setCurrentRow(row);
        const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center() : QPoint(2, 2);
        // The event goes to the viewport, because item views take their mouse events there and
        // visualItemRect() counts in its coordinates.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    debug::DebugPage* page = nullptr;
};

struct ConsoleCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    QString sql;
    bool opened; // rows shown
};

class ConsoleTest : public DebugPageTest, public ::testing::WithParamInterface<ConsoleCase>
{
};

} // namespace

TEST_F(DebugPageTest, ConsoleLayout)
{
    // The text ends with a blank, so that a table name can be typed right behind it.
    EXPECT_EQ(page->memDebugSQL->toPlainText(), "SELECT * FROM ");
    EXPECT_EQ(page->btnDebugSQL->text(), "Execute");
    EXPECT_EQ(page->btnDebugClear->text(), "Leeren");
    EXPECT_EQ(page->chkDebugPause->text(), "Pause Log");
    EXPECT_FALSE(page->chkDebugPause->isChecked());
    EXPECT_EQ(page->findChild<QWidget*>("panDebugLog")->height(), 29);
    EXPECT_EQ(page->findChild<QWidget*>("panDebugDatabase")->height(), 86);
    EXPECT_EQ(page->pgDebug->tabText(0).remove(u'&'), "Log"); // beside the letter for Alt
    EXPECT_EQ(page->pgDebug->tabText(1).remove(u'&'), "Datenbank");
    EXPECT_FALSE(page->grdDebug->isReadOnly());
}

// Only a text beginning with "SELECT " (any case, after stripping) is opened; every other one is executed.
TEST_P(ConsoleTest, OpensOrExecutes)
{
    // A sort left over from an earlier result. The checks below show that running a statement
    // resets it, whether the statement is opened or executed.
    console().setSortedFields("Bezeichnung");
    run(GetParam().sql);
    EXPECT_EQ(console().active(), GetParam().opened);
    EXPECT_EQ(page->grdDebug->model()->rowCount(), GetParam().opened ? 2 : 0);
    EXPECT_EQ(console().sortedFields(), "");
    EXPECT_EQ(console().sortType(), db::SortType::Ignore);
    // Executing a SELECT is no error: its rows are just not shown, and no box appears.
    EXPECT_TRUE(dialogs().calls().empty());
}

// The third and fourth statements are valid and would return rows, but don't begin with "SELECT "
// and are therefore executed.
INSTANTIATE_TEST_SUITE_P(Cases, ConsoleTest,
                         ::testing::Values(ConsoleCase{"LowerCase", "select * from adr", true},
                                           ConsoleCase{"LeadingBlankLines", "\n\n \t SELECT * FROM adr \n\n", true},
                                           ConsoleCase{"NoBlankAfterSelect", "SELECT*FROM adr", false},
                                           ConsoleCase{"LeadingComment", "/* Liste */ SELECT * FROM adr", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugPageTest, ExecutedUpdateIsStored)
{
    // Opens a result first, so that the check after the UPDATE shows the old rows being closed.
    run("select * from adr");
    ASSERT_TRUE(console().active());
    run("UPDATE adr SET Bezeichnung='Bürklin' WHERE Bezeichnung='Conrad'");
    EXPECT_FALSE(console().active());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM adr WHERE Bezeichnung='Bürklin'"), "1");
}

TEST_F(DebugPageTest, ErrorShowsTheBoxThenTheReport)
{
    QStringList logAtDialog;
    dialogs().expectMessage();
    // Keeps the log as it is at the moment the box is shown. The newest line comes first, so no "
    // E: " in it means the report has not been written yet.
    dialogs().onCall = [&](const testsupport::ScriptedDialogs::Call&) { logAtDialog = logLines(); };
    run("SELEC * FROM adr");
    ASSERT_EQ(dialogs().calls().size(), 1u);
    const QString text = dialogs().calls().front().text;
    // "SQL-Fehler: " has 12 characters; what follows them has to be the server's message and not
    // be empty.
    EXPECT_TRUE(text.startsWith("SQL-Fehler: ") && text.size() > 12) << text.toStdString();
    EXPECT_FALSE(logAtDialog.first().contains(" E: "));
    // Cuts the log line at its first blank to drop what stands before the "E: ", then compares the
    // rest with the box's message.
    EXPECT_EQ(logLines().first().section(' ', 1), "E: " + text.mid(12));
    EXPECT_FALSE(console().active());
}

TEST_F(DebugPageTest, LeerenEmptiesTheListEvenWhilePaused)
{
    // With a list that is empty anyway, the click on "Leeren" would prove nothing.
    ASSERT_GT(page->lstDebug->count(), 0);
    page->chkDebugPause->setChecked(true);
    page->btnDebugClear->click();
    frm().Log("pausiert");
    EXPECT_EQ(page->lstDebug->count(), 0);
    page->chkDebugPause->setChecked(false);
    frm().Log("weiter");
    // Only the second line is there: what was logged during the pause is not added afterwards.
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(DebugPageTest, DoubleClickCopiesTheSelectedLine)
{
    // A known text on the clipboard shows whether the double click has replaced it. Row 1 is used,
    // so copying just the newest line would fail.
    QApplication::clipboard()->setText("vorher");
    doubleClickRow(1);
    EXPECT_EQ(QApplication::clipboard()->text(), page->lstDebug->item(1)->text());

    QApplication::clipboard()->setText("vorher");
    page->lstDebug->insertItem(0, QString());
    doubleClickRow(0); // an empty line
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
    // Empties the list first, so that the click really meets no line.
    page->btnDebugClear->click();
    doubleClickRow(-1); // no line selected
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
}

// A password typed into a statement that fails: the server quotes the statement in its error, the box may show
// it, but the report (log list, status bar, log file) never keeps it.
class DebugPageOnMariaDb : public DebugPageTest
{
protected:
    // The base class asks for the engine during its set-up, so overriding this is enough to run
    // the test on the server.
    testsupport::Engine engine() const override { return testsupport::Engine::Mysql; }
    // Joins all files of the log folder, so the test doesn't depend on their names.
    QString logFiles()
    {
        QString text;
        for (const QString& name : QDir(folder().logDir()).entryList(QDir::Files))
            text += testsupport::ProgramFolder::readFile(folder().logDir() + name);
        return text;
    }
};

TEST_F(DebugPageOnMariaDb, PasswordOfAFailedStatementIsMaskedInTheLog)
{
    // Both statements are misspelt at the start, so they fail to parse and create no user.
    for (const QString& sql : {QStringLiteral("CRATE USER 'tvx'@'%' IDENTIFIED BY 'Geheim-4711'"),
                               QStringLiteral("SELEC password ( 'Geheim-4711' )")}) {
        // The list of calls grows over both rounds, so one new box is counted against the number
        // before.
        const size_t before = dialogs().calls().size();
        dialogs().expectMessage();
        run(sql);
        ASSERT_EQ(dialogs().calls().size(), before + 1);
        // The password has to be in the message itself, or its absence from the log would say
        // nothing about the masking.
        EXPECT_TRUE(dialogs().calls().back().text.contains("Geheim-4711"))
            << dialogs().calls().back().text.toStdString();
        const QString report = logLines().first();
        EXPECT_TRUE(report.contains(" E: ") && report.contains("***")) << report.toStdString();
        // The whole list is searched, as the statement could also have been logged in an earlier
        // line than the report.
        EXPECT_FALSE(logLines().join('\n').contains("Geheim-4711")) << report.toStdString();
        EXPECT_FALSE(logFiles().contains("Geheim-4711"));
        EXPECT_FALSE(frm().stBar->currentMessage().contains("Geheim-4711"));
    }
}

struct MaskCase
{
    const char* name;
    QString text;
    QString masked;
};

class PasswordMaskTest : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(PasswordMaskTest, MasksTheLiteralAfterTheKeyword)
{
    EXPECT_EQ(debug::maskPasswords(GetParam().text), GetParam().masked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordMaskTest,
    ::testing::Values(
        MaskCase{"IdentifiedBy", "CREATE USER x IDENTIFIED BY 'geheim'", "CREATE USER x IDENTIFIED BY ***"},
        MaskCase{"AnyCaseAndLineBreak", "grant all on *.* to x identified\n by \"geheim\"",
                 "grant all on *.* to x identified\n by ***"},
        MaskCase{"HashAfterPasswordKeyword", "IDENTIFIED BY PASSWORD '*94BDCEBE19083'", "IDENTIFIED BY ***"},
        MaskCase{"PasswordFunction", "SET PASSWORD = PASSWORD ( 'ge''heim' )", "SET PASSWORD = PASSWORD ( ***"},
        MaskCase{"QuotedByTheServer", "near 'IDENTIFIED BY 'geh'eim'' at line 1", "near 'IDENTIFIED BY ***"},
        MaskCase{"FirstOfTwo", "PASSWORD('a'), IDENTIFIED BY 'b'", "PASSWORD(***"},
        MaskCase{"NoKeyword", "SELECT Password, identified FROM adr WHERE x = 'by'",
                 "SELECT Password, identified FROM adr WHERE x = 'by'"}),
    [](const auto& info) { return std::string(info.param.name); });
