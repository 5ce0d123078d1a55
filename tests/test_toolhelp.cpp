// The command-line tools answer -h and --help with their usage on standard output and exit 0.

#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(ToolHelp, EveryToolPrintsItsUsageForEitherHelpOption)
{
    for (const char* program :
         {TEILVORRAT_COPY, TEILVORRAT_DEMO, TEILVORRAT_ETIKETT, TEILVORRAT_SCAN, TEILVORRAT_IMPORT}) {
        for (const char* option : {"-h", "--help"}) {
            SCOPED_TRACE(std::string(program) + " " + option);
            QProcess process;
            // With the null device as input, a program that reads standard input meets end of file
            // at once and cannot hang on a terminal.
            process.setStandardInputFile(QProcess::nullDevice());
            process.start(QString::fromUtf8(program), {QString::fromLatin1(option)});
            // False also when the program could not be started; ASSERT then ends the test, so
            // later combinations do not run, and the trace names the failing one.
            ASSERT_TRUE(process.waitForFinished(60000));
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 0);
            EXPECT_TRUE(process.readAllStandardOutput().startsWith("Aufruf: "));
            EXPECT_TRUE(process.readAllStandardError().isEmpty());
        }
    }
}

} // namespace
