// Finding the desktop's program for a file type and starting it with a target, in the desktop sandbox of the
// test program (see support/DesktopSandbox.h: every registered program records the arguments it got).

#include "desktop/DesktopCommand.h"
#include "desktop/PrintOut.h"
#include "desktop/ShellCommand.h"
#include "desktop/ShellOpen.h"
#include "support/DesktopSandbox.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

using desktop::ShellVerb;
using testsupport::DesktopSandbox;

namespace {

// Checks how a file extension leads to a program's command and how that command is started with a
// file or address. The first tests compare command templates as plain text; the others really
// start programs, whose recorded arguments are fetched from the sandbox and compared. In such a
// record the first element tells which entry ran and the rest is what it was given. The sandbox is
// one instance shared by the whole test program, so the fixture discards old records before each
// test.
QString quotedRecorder()
{
    return QLatin1Char('"') + DesktopSandbox::instance().recorder() + QLatin1Char('"');
}

// The expected template is the quoted recorder path followed by commandAfterRecorder, which is why
// those texts begin with a blank.
struct TemplateCase
{
    ShellVerb verb;
    const char* extension;
    const char* commandAfterRecorder; // nullptr: nothing registered, the template is empty
};

} // namespace

TEST(GetShellCommand, FollowsTheDesktopAssociationsOfTheExtension)
{
    const TemplateCase cases[] = {
        {ShellVerb::Open, "html", " html %s"},  {ShellVerb::Open, ".html", " html %s"},
        {ShellVerb::Open, "htm", " html %s"},   {ShellVerb::Open, "archiv.tar.html", " html %s"},
        {ShellVerb::Open, "pdf", " pdf %s"},    {ShellVerb::Open, ".PDF", " pdf %s"},
        {ShellVerb::Open, "txt", " plain"},     {ShellVerb::Open, "zip", nullptr},
        {ShellVerb::Open, "kein-typ", nullptr}, {ShellVerb::Open, "", nullptr},
        {ShellVerb::Print, "html", nullptr},    {ShellVerb::Print, "pdf", nullptr},
    };
    for (const TemplateCase& c : cases) {
        const QString expected =
            c.commandAfterRecorder ? quotedRecorder() + QString::fromUtf8(c.commandAfterRecorder) : QString();
        EXPECT_EQ(desktop::GetShellCommand(c.verb, QString::fromUtf8(c.extension)), expected)
            << c.extension << (c.verb == ShellVerb::Print ? " (print)" : " (open)");
    }
}

TEST(CommandTemplateFromExec, FileAndUrlCodesBecomeThePlaceholderOthersGo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"prog %f", "prog %s"},
        {"prog %F", "prog %s"},
        {"prog %u", "prog %s"},
        {"prog %U", "prog %s"},
        {"prog \"%f\"", "prog \"%s\""},
        {"prog --new-window %u --x", "prog --new-window %s --x"},
        {"prog %i %c %k %u", "prog    %s"},
        {"prog %d %D %n %N %v %m %u", "prog       %s"},
        {"prog --zoom=100%% %u", "prog --zoom=100% %s"},
        {"prog %%u", "prog %u"},
        {"prog 50%", "prog 50%"},
        {"prog", "prog"},
    };
    for (const auto& [exec, expected] : cases)
        EXPECT_EQ(desktop::CommandTemplateFromExec(QString::fromUtf8(exec)), QString::fromUtf8(expected)) << exec;
}

class ShellOpenTest : public ::testing::Test
{
protected:
    void SetUp() override { desktop().forgetLaunches(); }
    static DesktopSandbox& desktop() { return DesktopSandbox::instance(); }
};

TEST_F(ShellOpenTest, TheTargetArrivesAsOneUriThatNoProgramReadsAsAnOption)
{
    const char* files[] = {
        "/tmp/Bauteil Lager.htm",
        "/tmp/zwei  Blanks und \"Anführung\" und 'einfach'.htm",
        "/tmp/a;rm -rf x;.htm",
        "/tmp/$(touch pwned)`id`$HOME.htm",
        "/tmp/100% #1?.htm",
        "-rf.htm",
        "--help",
        "C:\\Daten\\datenblatt.htm",
        "%s",
    };
    for (const char* target : files) {
        desktop::ShellOpenHtml(QString::fromUtf8(target));
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << target;
        EXPECT_EQ(launches[0], QStringList({"html", QFileInfo(QString::fromUtf8(target)).absoluteFilePath()}))
            << target;
    }

    const std::pair<const char*, const char*> addresses[] = {
        {"http://example.com/?a=1&b=%20c#x", "http://example.com/?a=1&b=%20c#x"},
        {"HTTPS://x.de/a b/\"ö\"/100%", "HTTPS://x.de/a%20b/%22%C3%B6%22/100%25"},
        {"mailto:lager@example.com", "mailto:lager@example.com"},
    };
    for (const auto& [address, uri] : addresses) {
        desktop::ShellOpenHtml(QString::fromUtf8(address));
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << address;
        EXPECT_EQ(launches[0], QStringList({"html", QString::fromUtf8(uri)})) << address;
    }
}

TEST(TargetUri, ALocalFileIsItsFileUriAnAddressKeepsWhatAUriMayHold)
{
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("/tmp/Bauteil Lager.htm"), "file:///tmp/Bauteil%20Lager.htm"},
        {QStringLiteral("/tmp/Gehäuse 100%.htm"), "file:///tmp/Geh%C3%A4use%20100%25.htm"},
        {QStringLiteral("https://x.de/?q=a%2Fb&r=%zz"), "https://x.de/?q=a%2Fb&r=%25zz"},
        {QStringLiteral("http://x.de/<a>{b}|c^d`e\\f"), "http://x.de/%3Ca%3E%7Bb%7D%7Cc%5Ed%60e%5Cf"},
    };
    for (const auto& [target, uri] : cases)
        EXPECT_EQ(desktop::TargetUri(target), QString::fromUtf8(uri)) << target.toStdString();
    const QString relative = desktop::TargetUri(QStringLiteral("-rf"));
    EXPECT_TRUE(relative.startsWith(QLatin1String("file:///")) && relative.endsWith(QLatin1String("/-rf")))
        << relative.toStdString();
}

TEST_F(ShellOpenTest, EachExtensionGoesToItsOwnProgram)
{
    const QString file = QStringLiteral("/tmp/a b.pdf");
    const struct
    {
        const char* extension;
        QStringList arguments;
    } cases[] = {
        {"pdf", {"pdf", file}},   // %f: the file name
        {"PDF", {"pdf", file}},   //
        {"", {"html", file}},     // no extension: the HTML program
        {"html", {"html", file}}, //
        {"txt", {"plain"}},       // a program without a file or URL code does not get the target
        {"csv", {"named", "tv-named", "--icon", "tv-symbol", file}}, // %c its name, %i its icon
    };
    for (const auto& c : cases) {
        desktop::ShellOpenFile(file, QString::fromUtf8(c.extension));
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << c.extension;
        EXPECT_EQ(launches[0], c.arguments) << c.extension;
    }
}

TEST_F(ShellOpenTest, AFileNameNeverRunsInTheShellOfAnEntrysCommand)
{
    QTemporaryDir dir;
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path())); // where a command in the name would leave its file
    const struct
    {
        const char* name;
        bool arrivesWhole; // a double quote ends the entry's own quoting: the program gets the name without it
    } cases[] = {
        {"$(touch pwned).ps", true},
        {"`touch pwned`.ps", true},
        {"a'; touch pwned; '.ps", true},
        {"a\"$(touch${IFS}pwned)\"b.ps", false},
    };
    for (const auto& c : cases) {
        const QString file = QDir(dir.path()).filePath(QString::fromUtf8(c.name));
        desktop::ShellOpenFile(file, QStringLiteral("ps"));
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << c.name;
        ASSERT_EQ(launches[0].size(), 2) << c.name;
        if (c.arrivesWhole) {
            EXPECT_EQ(launches[0], QStringList({"shell", file}));
        }
        EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("pwned")))) << c.name;
    }
    QDir::setCurrent(startedIn);
}

TEST_F(ShellOpenTest, AnEntryForATerminalStartsInOne)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(desktop().terminalDir()) + ':' + path);
    desktop::ShellOpenFile(QStringLiteral("/tmp/brief.rtf"), QStringLiteral("rtf"));
    const auto launches = desktop().takeLaunches(1);
    qputenv("PATH", path);
    ASSERT_EQ(launches.size(), 1u);
    ASSERT_GE(launches[0].size(), 4);
    EXPECT_EQ(launches[0].first(), QStringLiteral("terminal"));
    EXPECT_EQ(launches[0].mid(launches[0].size() - 3),
              QStringList({desktop().recorder(), "console", "/tmp/brief.rtf"}));
}

TEST_F(ShellOpenTest, NothingRegisteredStartsNothing)
{
    desktop::ShellOpenFile(QStringLiteral("/tmp/x.zip"), QStringLiteral("zip"));
    desktop::ShellOpenFile(QStringLiteral("/tmp/x.kein-typ"), QStringLiteral("kein-typ"));
    // A start that is registered, after them: once it is recorded, the ones before would be too.
    desktop::ShellOpenFile(QStringLiteral("/tmp/after.pdf"), QStringLiteral("pdf"));
    const auto launches = desktop().takeAllLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList({"pdf", "/tmp/after.pdf"}));
}

// A failing start that GIO reports (here: a terminal program with no terminal to run in). A program that
// starts but cannot run goes unnoticed: GIO's launch helper leaves no trace of it.
TEST_F(ShellOpenTest, AStartThatFailsThrowsNamingTheProgram)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    try {
        desktop::ShellOpenFile(QStringLiteral("/tmp/brief.rtf"), QStringLiteral("rtf"));
        qputenv("PATH", path);
        FAIL() << "no error for a start that failed";
    } catch (const std::runtime_error& error) {
        qputenv("PATH", path);
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(QStringLiteral("Das Programm \"\"%1\" console %f\" kann "
                                                   "nicht gestartet werden: ")
                                        .arg(desktop().recorder())))
            << error.what();
    }
}

// A print-out opens only in a program that shows a window: with a terminal program for its type (vim, Debian's
// default for HTML files without a desktop) or none, nothing starts and a message says where the file lies.
TEST_F(ShellOpenTest, APrintOutOpensInAWindowOrTheUserIsToldWhereItLies)
{
    testsupport::ScriptedDialogs& dialogs = testsupport::ScriptedDialogs::install();
    desktop::OpenPrintOut(QStringLiteral("/tmp/Kiste.htm"));
    EXPECT_TRUE(dialogs.calls().empty());
    for (const QString& fileName : {QStringLiteral("/tmp/Kiste.rtf"), QStringLiteral("/tmp/Kiste.kein-typ")}) {
        dialogs.expectMessage();
        desktop::OpenPrintOut(fileName);
        ASSERT_FALSE(dialogs.calls().empty());
        const QString message = dialogs.calls().back().text;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Für HTML-Dateien ist kein Programm eingestellt")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Der Ausdruck liegt hier:\n") + fileName));
    }
    testsupport::ScriptedDialogs::uninstall();
    const auto launches = desktop().takeAllLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList({"html", "/tmp/Kiste.htm"}));
}

// A web address goes to the program for its scheme; a scheme without one, to the program for HTML files.
TEST_F(ShellOpenTest, AWebAddressGoesToTheProgramForItsScheme)
{
    desktop::ShellOpenUrl(QStringLiteral("https://www.reichelt.de/?ARTICLE=1"));
    EXPECT_EQ(desktop().takeLaunches(1), std::vector<QStringList>({{"web", "https://www.reichelt.de/?ARTICLE=1"}}));
    desktop::ShellOpenUrl(QStringLiteral("gopher://example.org/x"));
    EXPECT_EQ(desktop().takeLaunches(1), std::vector<QStringList>({{"html", "gopher://example.org/x"}}));
}
