/*
 * Builds the environment the main window needs, from the inside out: error messages, program
 * folder, dialogs, database, ini file, then the window, which reads its connection from that file.
 * Teardown goes the other way, so the window can still use them all while it is destroyed. The
 * connection tick is called directly, so no test waits for a timer.
 */
#include "support/MainWindowFixture.h"

#include "app/BusyCursor.h"
#include "core/uErrMessages.h"
#include "debug/DebugPage.h"

#include <QListWidget>

namespace testsupport {

namespace {

QString iniFor(const TestDatabase& database)
{
    db::Connection parameters;
    database.configure(parameters);
    // An empty host, user or password is written as a single blank. The one arg() call with
    // several strings replaces all of them in one pass, so a "%1" inside a password stays as it
    // is.
    const auto orBlank = [](const QString& value) { return value.isEmpty() ? QStringLiteral(" ") : value; };
    return QStringLiteral("[DB]\nProtocol=%1\nHostName=%2\nPort=%3\nDatabase=%4\nUser=%5\nPassword=%6\n")
        .arg(parameters.protocol, orBlank(parameters.hostName), QString::number(parameters.port), parameters.database,
             orBlank(parameters.user), orBlank(parameters.password));
}

} // namespace

void MainWindowFixture::SetUp()
{
    if (!uErrMessages::ErrMsg) {
        uErrMessages::Initialize();
        // Remembers that the object was made here, so that TearDown does not finalize one that
        // existed before.
        FOwnsErrMsg = true;
    }
    installBusyCursor();
    FFolder = std::make_unique<ProgramFolder>();
    FDialogs = &ScriptedDialogs::install();
    FDatabase = std::make_unique<TestDatabase>(engine());
    FFolder->writeIni(iniFor(*FDatabase));
    openWindow();
}

void MainWindowFixture::TearDown()
{
    FWindow.reset();
    ScriptedDialogs::uninstall();
    FDialogs = nullptr;
    FDatabase.reset();
    FFolder.reset();
    if (FOwnsErrMsg)
        uErrMessages::Finalize();
    FOwnsErrMsg = false;
}

void MainWindowFixture::openWindow()
{
    FWindow = std::make_unique<TfrmMain>();
    FWindow->show();
    FWindow->tmrBackgroundTimer();
    ASSERT_TRUE(FWindow->DB.connected()) << "The window did not connect:" << FWindow->PendingErrors.toStdString();
}

void MainWindowFixture::reconnect()
{
    FWindow->DB.disconnect();
    FWindow->tmrBackgroundTimer();
    ASSERT_TRUE(FWindow->DB.connected()) << FWindow->PendingErrors.toStdString();
}

void MainWindowFixture::restartWindow()
{
    // Destroyed first, because the assignment in openWindow() would otherwise build the new window
    // while the old one still lives.
    FWindow.reset();
    openWindow();
}

QStringList MainWindowFixture::logLines() const
{
    QStringList lines;
    const QListWidget* list = FWindow->tabDebug->lstDebug;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

QStringList MainWindowFixture::errorLines() const
{
    QStringList found;
    for (const QString& line : logLines())
        if (line.contains(QLatin1String(" E: ")))
            found << line;
    return found;
}

void MainWindowFixture::expectNoReport() const
{
    // EXPECT rather than ASSERT, so a failing test shows both the open trace and the error lines.
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty())
        << "every handler left the trace: " << uErrMessages::ErrMsg->traceNames().join(',').toStdString();
    EXPECT_EQ(errorLines(), QStringList());
}

} // namespace testsupport
