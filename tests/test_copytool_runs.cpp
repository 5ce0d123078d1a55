// teilvorrat-copy in the situations around a copy: a source in use, a target that holds data, a source it
// cannot read, a copy that is killed.

#include "copytool_fixture.h"

#include <QDir>
#include <QThread>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace copytest;

namespace {

// Waits until the running tool's server connection is in the given state (it waits on the test), and fails
// when the tool ends first.
bool waitForServerState(QProcess& tool, db::Connection& server, const QString& state)
{
    class Count : public db::RowSink
    {
    public:
        long long count = 0;
        void columns(const std::vector<db::ResultColumn>&) override {}
        void row(const std::vector<QVariant>& values) override { count = values.at(0).toLongLong(); }
    };
    while (tool.state() != QProcess::NotRunning) {
        Count waiting;
        server.query(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = :s"),
                     {{QStringLiteral("s"), state}}, waiting);
        if (waiting.count > 0)
            return true;
        tool.waitForFinished(20);
    }
    return false;
}

TEST(CopyFromServerInUse, TheCopyAndItsCheckReadTheSourceAsOfOneMoment)
{
    TestDatabase source(Engine::Mysql);
    TestDatabase target(Engine::Mysql);
    fill(source.connection(), sampleData());
    // The copy stops at writing bauteiladr, after bauteil and before bauteillager are read.
    target.connection().exec(QStringLiteral("LOCK TABLES bauteiladr READ"));
    QProcess tool;
    startCopy(tool, {QStringLiteral("-q"), address(source), address(target)});
    const bool halted =
        waitForServerState(tool, source.connection(), QStringLiteral("Waiting for table metadata lock"));
    // Meanwhile another workstation adds a component with its stock entry.
    insertRow(source.connection(), "bauteil", {{"ID", 99}, {"Bezeichnung", QStringLiteral("neu dazu")}});
    insertRow(source.connection(), "bauteillager", {{"ID", 99}, {"Bauteil_ID", 99}, {"Menge", 5}});
    target.connection().exec(QStringLiteral("UNLOCK TABLES"));
    const ToolRun run = finishCopy(tool);
    ASSERT_TRUE(halted) << run.all().toStdString();

    ASSERT_EQ(run.exitCode, 0) << run.all().toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("alle Tabellen stimmen überein"))) << run.out.toStdString();
    expectData(target.connection(), sampleData()); // neither the component nor its stock entry
}

// The tool on a pseudo-terminal, the answer typed ahead; returns its exit status and what it showed.
std::pair<int, QString> runOnTerminal(const QStringList& arguments, const char* typed)
{
    std::vector<QByteArray> texts{QByteArray(TEILVORRAT_COPY)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return {-1, QStringLiteral("forkpty failed")};
    (void)!write(terminal, typed, std::strlen(typed));
    QByteArray shown;
    char buffer[4096];
    for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) // ends with EIO when the tool has exited
        shown.append(buffer, n);
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(shown)};
}

TEST(CopyReplaceQuestion, OnATerminalReplaceAsksBeforeEmptyingATargetThatHoldsData)
{
    TestDatabase source(Engine::Sqlite);
    TestDatabase target(Engine::Sqlite);
    fill(source.connection(), sampleData());
    const std::vector<TableRows> earlier = {{"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}}}};
    fill(target.connection(), earlier);
    const QStringList arguments{QStringLiteral("--replace"), QStringLiteral("-q"), address(source), address(target)};

    for (const char* refusal : {"n\n", "\n", "ja bitte nicht\n"}) {
        const auto [status, shown] = runOnTerminal(arguments, refusal);
        EXPECT_EQ(status, 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("kiste: 1 Zeilen")) &&
                    shown.contains(QStringLiteral("leert vor dem Kopieren alle Tabellen des Ziels")) &&
                    shown.contains(QStringLiteral("[j/N]")))
            << shown.toStdString();
        expectData(target.connection(), earlier);
    }
    const auto [status, shown] = runOnTerminal(arguments, "j\n");
    EXPECT_EQ(status, 0) << shown.toStdString();
    expectData(target.connection(), sampleData());
}

TEST(CopyUnreadableSource, ALockedOrDamagedSourceIsReportedAsThatNotAsAMissingTable)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("neu.sq3"));
    TestDatabase locked(Engine::Sqlite);
    fill(locked.connection(), sampleData());
    locked.connection().exec(QStringLiteral("BEGIN EXCLUSIVE")); // another program writing
    const QString damaged = folder.filePath(QStringLiteral("kaputt.sq3"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();

    for (const auto& [sourceFile, reason] :
         {std::pair{locked.database(), "Die Datenbankdatei ist von einem anderen Programm gesperrt"},
          std::pair{damaged, "file is not a database"}}) {
        SCOPED_TRACE(reason);
        const ToolRun run = runCopy({sourceFile, target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(
            run.err.contains(QStringLiteral("Quelle: die Datenbank lässt sich nicht lesen: ") + QLatin1String(reason)))
            << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(QStringLiteral("fehlt"))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(target));
    }
    locked.connection().exec(QStringLiteral("ROLLBACK"));
}

TEST(CopyToSqlite, AKilledCopyLeavesNoFileUnderTheTargetsName)
{
    TestDatabase source(Engine::Mysql);
    fill(source.connection(), sampleData());
    // The source's kiste holds the copy at a lock the test has, once the tables before it are written.
    db::Connection& server = source.connection();
    server.exec(QStringLiteral("RENAME TABLE kiste TO kiste_daten"));
    server.exec(
        QStringLiteral("CREATE VIEW kiste AS SELECT * FROM kiste_daten WHERE GET_LOCK('tv-copy-halt', 3600) = 1"));
    server.exec(QStringLiteral("DO GET_LOCK('tv-copy-halt', 0)"));
    QTemporaryDir folder;
    const QString newFile = folder.filePath(QStringLiteral("neu.sq3"));

    QProcess tool;
    startCopy(tool, {QStringLiteral("-q"), address(source), newFile});
    const bool halted = waitForServerState(tool, server, QStringLiteral("User lock"));
    const QStringList whileCopying = QDir(folder.path()).entryList(QDir::Files);
    ::kill(pid_t(tool.processId()), SIGKILL);
    tool.waitForFinished();
    server.exec(QStringLiteral("DO RELEASE_LOCK('tv-copy-halt')"));
    ASSERT_TRUE(halted) << tool.readAllStandardError().toStdString();

    // The copy (and its journal) under another name, never under the target's.
    EXPECT_FALSE(whileCopying.isEmpty());
    for (const QString& name : whileCopying)
        EXPECT_TRUE(name.startsWith(QStringLiteral("neu.sq3.kopie-"))) << name.toStdString();
    EXPECT_FALSE(QFile::exists(newFile));
    server.exec(QStringLiteral("DROP VIEW kiste"));
    server.exec(QStringLiteral("RENAME TABLE kiste_daten TO kiste"));
}

} // namespace
