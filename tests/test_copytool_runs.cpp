// teilvorrat-copy in the situations around a copy: a source in use, a target that holds data, a source it
// cannot read, a copy that is killed, a target in conflict with another workstation.

#include "copytool_fixture.h"
#include "db/Rows.h"
#include "tools/SchemaCheck.h"

#include <QDir>
#include <QThread>
#include <atomic>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace copytest;

namespace {

// Waits until the running tool's server connection is in the given state (it waits on the test), and fails
// when the tool ends first.
bool waitForServerState(QProcess& tool, db::Connection& server, const QString& state)
{
    while (tool.state() != QProcess::NotRunning) {
        if (db::queryValue(server,
                           QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE STATE = :s"),
                           {{QStringLiteral("s"), state}})
                .toLongLong() > 0)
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

// A trigger on the target's kiste reports a transient server error at the first row written there (once per
// session when `once`, else every time), after the tables before it were written in the same transaction.
void injectIntoKiste(db::Connection& target, int number, const char* state, bool once)
{
    target.exec(QStringLiteral("DROP TRIGGER IF EXISTS kiste_konflikt"));
    const QString signal = QStringLiteral("SIGNAL SQLSTATE '%1' SET MYSQL_ERRNO = %2, MESSAGE_TEXT = 'eingespielt %2'")
                               .arg(QLatin1String(state))
                               .arg(number);
    target.exec(
        QStringLiteral("CREATE TRIGGER kiste_konflikt BEFORE INSERT ON kiste FOR EACH ROW %1")
            .arg(once
                     ? QStringLiteral("IF @kiste_konflikt IS NULL THEN SET @kiste_konflikt = 1; %1; END IF").arg(signal)
                     : signal));
}

const QString Restarted = QStringLiteral("Das Ziel hat die Kopie wegen eines Konflikts zurückgenommen");

class CopyToServerInConflict : public ::testing::TestWithParam<Engine> // the source's engine
{
protected:
    TestDatabase source{GetParam()};
    TestDatabase target{Engine::Mysql};
};

TEST_P(CopyToServerInConflict, TheCopyIsRunAgainFromTheStartAndEveryRowArrivesOnce)
{
    fill(source.connection(), sampleData());
    fill(target.connection(), {{"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}}}});
    struct Case
    {
        int number;
        const char* state;
    };
    for (const Case& c : {Case{1213, "40001"}, Case{1205, "HY000"}, Case{1047, "08S01"}}) {
        SCOPED_TRACE(c.number);
        injectIntoKiste(target.connection(), c.number, c.state, true);
        const ToolRun run =
            runCopy({QStringLiteral("--replace"), QStringLiteral("--yes"), address(source), address(target)});
        ASSERT_EQ(run.exitCode, 0) << run.all().toStdString();
        EXPECT_EQ(run.out.count(Restarted), 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("alle Tabellen stimmen überein"))) << run.out.toStdString();
        expectData(target.connection(), sampleData());
    }
}

TEST_P(CopyToServerInConflict, AConflictAtEveryAttemptLeavesTheTargetAsItWas)
{
    fill(source.connection(), sampleData());
    const std::vector<TableRows> earlier = {{"kiste", {{{"ID", 1}, {"Bezeichnung", QStringLiteral("alt")}}}}};
    fill(target.connection(), earlier);
    injectIntoKiste(target.connection(), 1213, "40001", false);
    const ToolRun run =
        runCopy({QStringLiteral("--replace"), QStringLiteral("--yes"), address(source), address(target)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_GT(run.out.count(Restarted), 0) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Tabelle kiste, ID 6: eingespielt 1213")) &&
                run.err.contains(QStringLiteral("unverändert")))
        << run.err.toStdString();
    expectData(target.connection(), earlier);
    expectRows(target.connection(), {"adr", {}});
}

INSTANTIATE_TEST_SUITE_P(Sources, CopyToServerInConflict, ::testing::Values(Engine::Sqlite, Engine::Mysql), engineName);

// A statement of the schema that gave up waiting for a table another workstation holds (1205) runs again, and the
// table still missing after it is made.
TEST(CopyServerSchema, AStatementThatWaitedTooLongForALockIsRunAgain)
{
    TestDatabase target(Engine::Mysql);
    db::Connection& DB = target.connection();
    DB.exec(QStringLiteral("DROP TABLE tree_typ"));
    DB.exec(QStringLiteral("SET SESSION lock_wait_timeout = 1"));
    const long long session = [&] {
        db::Dataset id(DB, QStringLiteral("qSession"), true);
        id.setSql(QStringLiteral("SELECT CONNECTION_ID()"));
        id.open();
        return id.field(0).value().toLongLong();
    }();
    db::Connection holder;
    target.configure(holder);
    holder.sqlHourGlass = false; // ends its lock on a thread of its own
    holder.connect();
    holder.exec(QStringLiteral("LOCK TABLES kiste WRITE"));

    // Releases the lock once a second statement waits for it: the first gave up, this is its retry.
    std::atomic<bool> done = false, retried = false;
    std::thread releaser([&] {
        db::Connection watcher;
        target.configure(watcher);
        watcher.sqlHourGlass = false;
        watcher.connect();
        QVariant firstWait;
        while (!done && !retried) {
            class Waiting : public db::RowSink
            {
            public:
                QVariant query;
                void columns(const std::vector<db::ResultColumn>&) override {}
                void row(const std::vector<QVariant>& values) override { query = values.at(0); }
            } waiting;
            watcher.query(QStringLiteral("SELECT QUERY_ID FROM information_schema.PROCESSLIST WHERE ID = :id AND "
                                         "STATE = 'Waiting for table metadata lock'"),
                          {{QStringLiteral("id"), session}}, waiting);
            if (firstWait.isNull())
                firstWait = waiting.query;
            else if (!waiting.query.isNull() && waiting.query != firstWait)
                retried = true;
            QThread::msleep(20);
        }
        holder.exec(QStringLiteral("UNLOCK TABLES"));
    });
    QStringList made;
    try {
        made = tools::loadMysqlSchema(DB);
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    done = true;
    releaser.join();
    EXPECT_TRUE(retried);
    EXPECT_EQ(made, QStringList{QStringLiteral("tree_typ")});
}

} // namespace
