// Finding the desktop's program for a file type and starting it with a target, in the desktop sandbox of the
// test program (see support/DesktopSandbox.h: every registered program records the arguments it got).

#include "reports/DesktopCommand.h"
#include "reports/ShellCommand.h"
#include "reports/ShellOpen.h"
#include "support/DesktopSandbox.h"

#include <gtest/gtest.h>
#include <stdexcept>

using reports::ShellVerb;
using testsupport::DesktopSandbox;

namespace {

QString quotedRecorder()
{
    return QLatin1Char('"') + DesktopSandbox::instance().recorder() + QLatin1Char('"');
}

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
        {ShellVerb::Open, "html", " html %s"},   {ShellVerb::Open, ".html", " html %s"},
        {ShellVerb::Open, "htm", " html %s"},    {ShellVerb::Open, "archiv.tar.html", " html %s"},
        {ShellVerb::Open, "pdf", " pdf \"%s\""}, {ShellVerb::Open, ".PDF", " pdf \"%s\""},
        {ShellVerb::Open, "txt", " plain"},      {ShellVerb::Open, "zip", nullptr},
        {ShellVerb::Open, "kein-typ", nullptr},  {ShellVerb::Open, "", nullptr},
        {ShellVerb::Print, "html", nullptr},     {ShellVerb::Print, "pdf", nullptr},
    };
    for (const TemplateCase& c : cases) {
        const QString expected =
            c.commandAfterRecorder ? quotedRecorder() + QString::fromUtf8(c.commandAfterRecorder) : QString();
        EXPECT_EQ(reports::GetShellCommand(c.verb, QString::fromUtf8(c.extension)), expected)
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
        EXPECT_EQ(reports::CommandTemplateFromExec(QString::fromUtf8(exec)), QString::fromUtf8(expected)) << exec;
}

TEST(SplitCommandTemplate, SplitsByTheDesktopEntryQuoting)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"prog %s", {"prog", "%s"}},
        {"  prog \t a  b  ", {"prog", "a", "b"}},
        {"\"/opt/my browser/run\" %s", {"/opt/my browser/run", "%s"}},
        {"prog \"%s\"", {"prog", "%s"}},
        {"prog \"a \\\"b\\\" \\$HOME \\`x\\` \\\\\"", {"prog", "a \"b\" $HOME `x` \\"}},
        {"prog \"keep \\n as is\"", {"prog", "keep \\n as is"}},
        {"prog --file=\"a b\"c", {"prog", "--file=a bc"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog 'a b'", {"prog", "'a", "b'"}},
        {"prog \"open to the end", {"prog", "open to the end"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [commandTemplate, expected] : cases)
        EXPECT_EQ(reports::SplitCommandTemplate(QString::fromUtf8(commandTemplate)), expected) << commandTemplate;
}

TEST(CommandArguments, TheTargetIsOneArgumentWhereverThePlaceholderStands)
{
    const QString target = QStringLiteral("a \"b\" %s c");
    EXPECT_EQ(reports::CommandArguments(QStringLiteral("prog %s"), target), QStringList({"prog", target}));
    EXPECT_EQ(reports::CommandArguments(QStringLiteral("prog \"%s\" -x"), target), QStringList({"prog", target, "-x"}));
    EXPECT_EQ(reports::CommandArguments(QStringLiteral("prog --url=%s"), target),
              QStringList({"prog", QStringLiteral("--url=") + target}));
    EXPECT_EQ(reports::CommandArguments(QStringLiteral("prog --new"), target), QStringList({"prog", "--new"}));
    EXPECT_EQ(reports::CommandArguments(QString(), target), QStringList());
}

class ShellOpenTest : public ::testing::Test
{
protected:
    void SetUp() override { desktop().forgetLaunches(); }
    static DesktopSandbox& desktop() { return DesktopSandbox::instance(); }
};

TEST_F(ShellOpenTest, TheTargetArrivesAsExactlyOneArgument)
{
    const char* targets[] = {
        "/tmp/Bauteil Lager.htm",
        "/tmp/zwei  Blanks und \"Anführung\" und 'einfach'.htm",
        "/tmp/a;rm -rf x;.htm",
        "/tmp/$(touch pwned)`id`$HOME.htm",
        "-rf.htm",
        "--help",
        "http://example.com/?a=1&b=%20c",
        "C:\\Daten\\datenblatt.htm",
        "%s",
    };
    for (const char* target : targets) {
        reports::ShellOpenHtml(QString::fromUtf8(target));
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << target;
        EXPECT_EQ(launches[0], QStringList({"html", QString::fromUtf8(target)})) << target;
    }
}

TEST_F(ShellOpenTest, EachExtensionGoesToItsOwnProgram)
{
    const struct
    {
        const char* extension;
        QStringList arguments;
    } cases[] = {
        {"pdf", {"pdf", "/tmp/a b.pdf"}},   // a quoted "%f" in the Exec line
        {"PDF", {"pdf", "/tmp/a b.pdf"}},   //
        {"", {"html", "/tmp/a b.pdf"}},     // no extension: the HTML program
        {"html", {"html", "/tmp/a b.pdf"}}, //
        {"txt", {"plain"}},                 // a program without placeholder does not get the target
    };
    for (const auto& c : cases) {
        reports::ShellOpenFile(QStringLiteral("/tmp/a b.pdf"), QString::fromUtf8(c.extension));
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << c.extension;
        EXPECT_EQ(launches[0], c.arguments) << c.extension;
    }
}

TEST_F(ShellOpenTest, NothingRegisteredStartsNothing)
{
    reports::ShellOpenFile(QStringLiteral("/tmp/x.zip"), QStringLiteral("zip"));
    reports::ShellOpenFile(QStringLiteral("/tmp/x.kein-typ"), QStringLiteral("kein-typ"));
    // A start that is registered, after them: once it is recorded, the ones before would be too.
    reports::ShellOpenFile(QStringLiteral("/tmp/after.pdf"), QStringLiteral("pdf"));
    const auto launches = desktop().takeAllLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList({"pdf", "/tmp/after.pdf"}));
}

TEST_F(ShellOpenTest, AProgramThatCannotBeStartedThrows)
{
    try {
        reports::ShellOpenFile(QStringLiteral("/tmp/bild.png"), QStringLiteral("png"));
        FAIL() << "no error for a program that cannot start";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(desktop().unstartable())) << error.what();
    }
}
