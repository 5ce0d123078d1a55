#pragma once

#include "app/fMain.h"
#include "support/Databases.h"
#include "support/ProgramFolder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// The real main window on the offscreen platform, started the way the program starts it:
//   - ErrMsg exists (the exception report is installed), the busy cursor hooks are set;
//   - a temporary program folder (ProgramFolder) whose teilvorrat.ini names a fresh test database
//     (a temporary SQLite file with the schema, or a new database on the MariaDB server of TV_MYSQL_*);
//   - scripted dialogs installed (queue answers with dialogs().answer(...) before the action that asks);
//   - TfrmMain built (FormCreate ran), shown, and the connection tick run: DB is connected and the main
//     datasets are open when the test body starts (a failed connection fails the test).
// TearDown destroys the window (FormDestroy), checks that no scripted answer is left, drops the database
// and restores dialogs, clock and program path.
//
//   class CasePageTest : public testsupport::MainWindowFixture {};
//   TEST_F(CasePageTest, NewRecord) { frm().findChild<QAbstractButton*>("spCaseNew")->click(); ... }
//
//   class CaseOnMariaDb : public testsupport::MainWindowFixture
//   {
//       Engine engine() const override { return Engine::Mysql; }
//   };
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    virtual Engine engine() const { return Engine::Sqlite; }

    TfrmMain& frm() { return *FWindow; }
    ScriptedDialogs& dialogs() { return *FDialogs; }
    ProgramFolder& folder() { return *FFolder; }
    TestDatabase& database() { return *FDatabase; }
    // A connection of its own on the same database, to check rows behind the window's back.
    db::Connection& checkDB() { return FDatabase->connection(); }

    // The lines of the log list, newest first.
    QStringList logLines() const;
    // The errors reported since the window was made (the log lines of kind "E"), newest first.
    QStringList errorLines() const;
    bool reported() const { return !errorLines().isEmpty(); }
    // No handler left the trace, and no error was reported since the window was made.
    void expectNoReport() const;
    // Closes the connection and runs the connection tick again: the window's datasets show rows written behind
    // its back.
    void reconnect();
    // Destroys the window (FormDestroy saves the placement) and builds, shows and connects a new one on the
    // same folder and database, as a second start of the program.
    void restartWindow();

private:
    void openWindow();

    bool FOwnsErrMsg = false;
    std::unique_ptr<ProgramFolder> FFolder;
    ScriptedDialogs* FDialogs = nullptr;
    std::unique_ptr<TestDatabase> FDatabase;
    std::unique_ptr<TfrmMain> FWindow;
};

// The window on each engine beside another workstation, whose statements go through the fixture's second
// connection.
class BesideAnotherWorkstation : public MainWindowFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
    void other(const QString& sql) { checkDB().exec(sql); } // the other workstation's statement
    // Components "A-Diode", "B-Widerstand" (with a stock entry) and "C-Kondensator", read by a new connection.
    void seed()
    {
        for (const char* name : {"A-Diode", "B-Widerstand", "C-Kondensator"})
            other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('%1')").arg(QLatin1String(name)));
        other(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Menge) SELECT ID, 5 FROM bauteil "
                             "WHERE Bezeichnung = 'B-Widerstand'"));
        reconnect();
        ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("B-Widerstand")));
    }
};

} // namespace testsupport
