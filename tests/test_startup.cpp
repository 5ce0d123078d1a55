// Start-up and exit of the main window: configuration file, caption, placement, connection parameters,
// the connection tick and the "Errors" dialog.
#include "app/ErrorsDialog.h"
#include "app/fMain.h"
#include "core/DefHanbuchDir.h"
#include "core/IniFile.h"
#include "core/uErrMessages.h"
#include "debug/DebugPage.h"
#include "stock/Workstation.h"
#include "support/Databases.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramFolder.h"
#include "support/QtPrinters.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentListener.h"
#include "support/UserHome.h"
#include "ui/Dialogs.h"
#include "ui/Screen.h"

#include <QFile>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::ProgramFolder;
using testsupport::ScriptedDialogs;
using testsupport::UserHome;

namespace {

// Runs the window in a program folder of its own with scripted dialogs. A test typically writes
// the configuration file, calls start(), and compares the window, the log and the file; stop()
// stands for the exit of the program.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uErrMessages::Initialize();
        dialogs = &ScriptedDialogs::install();
        // A fixed screen size, so that the stored and corrected placements do not depend on the
        // machine.
        ui::Screen::setSize(QSize(1280, 1024));
    }
    void TearDown() override
    {
        // The window goes first: its destruction is the program's exit, which still writes the
        // configuration and may log, so the dialogs, the screen size and the error messages must
        // still be in place.
        window.reset();
        ScriptedDialogs::uninstall();
        ui::Screen::setSize(QSize());
        uErrMessages::Finalize();
    }

    // A test that starts twice has to call stop() in between. The assignment builds the new window
    // before it destroys the old one, so without it two windows would exist at once and the old
    // one would write its placement after the new one had read the file.
    TfrmMain& start()
    {
        window = std::make_unique<TfrmMain>();
        return *window;
    }
    void stop() { window.reset(); }
    // Reads the file anew on each call, so it shows what is on disk at that moment.
    core::IniFile ini() const { return core::IniFile(folder.iniFile()); }
    // The extra text is appended as it is, so it continues the [DB] section unless it opens one of
    // its own.
    QString sqliteIni(const QString& extra = QString()) const
    {
        return QStringLiteral("[DB]\nProtocol=sqlite-3\nDatabase=%1\n").arg(folder.filePath("t.sq3")) + extra;
    }
    // The list box has its newest line on top, so the loop runs from the bottom. It needs a
    // running window; after stop() the tests read the log files instead.
    QStringList logLines() const
    {
        QStringList lines;
        for (int i = window->tabDebug->lstDebug->count() - 1; i >= 0; --i)
            lines << window->tabDebug->lstDebug->item(i)->text().section(' ', 1); // oldest first, no time
        return lines;
    }

    // Declared before the window and therefore destroyed after it, so the folder still exists
    // whenever the window writes its files.
    ProgramFolder folder;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TfrmMain> window;
};

} // namespace

TEST_F(StartupTest, WindowHasItsPagesInOrder)
{
    TfrmMain& frm = start();
    const QStringList names{"tabBauteil", "tabBestell", "tabSuche",       "tabCase",      "tabKiste",
                            "tabAdr",     "tabTyp",     "tabStueckliste", "tabLagerbuch", "tabDebug"};
    const QStringList captions{"Bauteil", "Bestellung", "Suche",      "Gehäuse",   "Kiste",
                               "Adresse", "Typ",        "Stückliste", "Lagerbuch", "Debug"};
    // The loop indexes both lists by page number, so a differing count has to end the test here.
    ASSERT_EQ(frm.pgMain->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(frm.pgMain->widget(i)->objectName(), names[i]);
        EXPECT_EQ(frm.pgMain->tabText(i).remove(u'&'), captions[i]); // the caption beside its mnemonic
    }
    EXPECT_EQ(frm.pgMain->currentWidget()->objectName(), "tabBauteil");
    auto* pgBauteil = frm.findChild<QTabWidget*>("pgBauteil");
    ASSERT_NE(pgBauteil, nullptr);
    EXPECT_EQ(pgBauteil->currentWidget()->objectName(), "tabBBauteil");
    EXPECT_EQ(frm.tabDebug->pgDebug->currentWidget(), frm.tabDebug->tabDebugLog);
    EXPECT_EQ(frm.stBar->height(), 23);
    // Constructing the window does not start the timer. The tests run the tick themselves and so
    // decide when a connection is attempted.
    EXPECT_FALSE(frm.tmrBackground->isActive());
}

// Without a parent a message box opens wherever the window manager puts it, without a link to the window.
TEST_F(StartupTest, TheRealDialogsOpenOverTheWindowAndForgetItWhenItIsGone)
{
    TfrmMain& frm = start();
    EXPECT_EQ(ui::Dialogs::parentWindow(), &frm);
    stop();
    // The dialogs drop their pointer with the window; a dialog opened later would otherwise get a
    // destroyed parent.
    EXPECT_EQ(ui::Dialogs::parentWindow(), nullptr);
}

TEST_F(StartupTest, FirstStartWritesEveryKeyWithItsDefaultAndExitAddsThePlacement)
{
    TfrmMain& frm = start();
    // There was no file before, so each value here is a default, in the order in which the keys
    // are read. An empty value is written as a single blank. The [Form] section is still absent,
    // as it is written at the exit.
    EXPECT_EQ(folder.readIni(), "[Programm]\nVersion=0.0.10814\nCaption= \nArbeitsplatz= \n"
                                "[DB]\nProtocol=mysql-5\nHostName=127.0.0.1\nPort=3306\nDatabase=teilvorrat\n"
                                "User= \nPassword= \nRefreshSeconds=5\n[Bauteil]\nDefHanbuchDir=H:\\Teilvorrat\n");
    EXPECT_EQ(frm.DB.hostName, "127.0.0.1");
    EXPECT_EQ(frm.DB.port, 3306);
    EXPECT_EQ(core::DefHanbuchDir, "H:\\Teilvorrat");
    // The values in the log are those in use, not those in the file: the empty Arbeitsplatz has
    // become the name of the machine, and an empty password is marked as not set.
    EXPECT_EQ(logLines(), (QStringList{"Start program V0.0.10814", "Configuration file: " + folder.iniFile(),
                                       "Log folder: " + folder.logDir(), "Print-out folder: " + folder.path(),
                                       "Folder of a relative SQLite database: " + QDir::currentPath() + "/",
                                       "Parameter [DB] Protocol=mysql-5", "Parameter [DB] HostName=127.0.0.1",
                                       "Parameter [DB] Port=3306", "Parameter [DB] Database=teilvorrat",
                                       "Parameter [DB] User=", "Parameter [DB] Password=<not set!>",
                                       "Parameter [Bauteil] DefHanbuchDir=H:\\Teilvorrat",
                                       "Parameter [Programm] Arbeitsplatz=" + QSysInfo::machineHostName(),
                                       "Benutzer=" + stock::loginName()}));
    EXPECT_TRUE(QFile::exists(folder.logDir()));
    EXPECT_EQ(uErrMessages::LogDir, folder.logDir());
    // Start-up reads the parameters but leaves connecting to the tick.
    EXPECT_FALSE(frm.DB.connected());
    stop();
    // Compared at the end of the file, since the exit adds the section behind what start-up wrote.
    EXPECT_TRUE(folder.readIni().endsWith("[Form]\nWindowState=0\nLeft=312\nTop=167\nWidth=800\nHeight=480\n"));
}

TEST_F(StartupTest, PasswordIsNeverLogged)
{
    folder.writeIni("[DB]\nProtocol=mysql-5\nUser=werkstatt\nPassword=Geheim!42\n");
    start();
    EXPECT_TRUE(logLines().contains("Parameter [DB] Password=*****"));
    EXPECT_TRUE(logLines().contains("Parameter [DB] User=werkstatt"));
    QString all;
    // The log goes to files as well as to the list box, so both are searched. LogDir ends with a
    // slash, which is why the name can follow directly.
    for (const QString& name : QDir(folder.logDir()).entryList(QDir::Files))
        all += ProgramFolder::readFile(folder.logDir() + name);
    EXPECT_FALSE(all.contains("Geheim!42"));
    // Shows that the files were really read; the check for the missing password would also pass on
    // an empty text.
    EXPECT_TRUE(all.contains("Parameter [DB] Password=*****\r\n"));
}

// The file that holds the password and the placement cannot be written (a folder stands in its place): start
// and exit each say so in the log.
TEST_F(StartupTest, ConfigurationFileThatCannotBeWrittenIsLogged)
{
    // A folder at the path of the file lets any attempt to write the file fail.
    ASSERT_TRUE(QDir().mkdir(folder.iniFile()));
    start();
    stop();
    QString all;
    for (const QString& name : QDir(folder.logDir()).entryList(QDir::Files))
        all += ProgramFolder::readFile(folder.logDir() + name);
    // One line from the start and one from the exit. The window is gone by now, so the lines come
    // from the log files.
    EXPECT_EQ(all.count("Error: Cannot write the configuration file " + folder.iniFile() + ": "), 2)
        << all.toStdString();
}

// Installed for everyone, the program's folder is read-only: each user's configuration, log and SQLite database
// go to that user's own folders, private to them, and nothing is written beside the program.
TEST_F(StartupTest, AReadOnlyProgramFolderKeepsEachUsersFilesInTheirOwnFolders)
{
    // Stays in force until the end of the test, so all starts below run with the read-only folder.
    testsupport::ReadOnlyFolder readOnly(folder.path());
    UserHome anna;
    const QString annasIni = anna.filePath(".config/teilvorrat/teilvorrat.ini");
    // The first start and exit create the folders and the file that are edited next.
    start();
    stop();
    {
        core::IniFile ini(annasIni);
        ini.writeString("DB", "Protocol", "sqlite-3");
        // An empty name counts as missing and gets the SQLite default, a relative name that is
        // resolved against the user's data folder.
        ini.writeString("DB", "Database", "");
        ini.writeString("DB", "User", "anna");
        ini.writeString("DB", "Password", "Annas!Geheimnis");
        // The changes reach the disk here, before the next start reads the file.
        ASSERT_TRUE(ini.updateFile());
    }
    const QString annasDatabase = anna.filePath(".local/share/teilvorrat/Teilvorrat.sq3");
    const QString annasLog = anna.filePath(".local/state/teilvorrat/");
    start();
    EXPECT_EQ(window->DB.database, annasDatabase);
    EXPECT_GT(QFileInfo(annasDatabase).size(), 0) << "the schema is made in the user's data folder";
    EXPECT_EQ(uErrMessages::LogDir, annasLog);
    // Skips the line with the version and takes the four lines that name the folders.
    EXPECT_EQ(logLines().mid(1, 4),
              (QStringList{"Configuration file: " + annasIni, "Log folder: " + annasLog,
                           "Print-out folder: " + anna.filePath(".cache/teilvorrat/"),
                           "Folder of a relative SQLite database: " + anna.filePath(".local/share/teilvorrat/")}));
    stop();
    EXPECT_TRUE(ProgramFolder::readFile(annasIni).contains("Database=Teilvorrat.sq3\n")) << "kept relative";
    // Both starts have written to the same log file.
    EXPECT_EQ(QDir(annasLog).entryList(QDir::Files).size(), 1);
    {
        // A second home takes over for this block. The start has to come up with the defaults,
        // with nothing of the first user's protocol, name or password.
        UserHome bert;
        start();
        EXPECT_EQ(window->DB.protocol, "mysql-5");
        EXPECT_EQ(window->DB.user, "");
        EXPECT_EQ(window->DB.password, "");
        stop();
        const QString bertsIni = ProgramFolder::readFile(bert.filePath(".config/teilvorrat/teilvorrat.ini"));
        EXPECT_TRUE(bertsIni.contains("Protocol=mysql-5")) << bertsIni.toStdString();
        EXPECT_FALSE(bertsIni.contains("anna"));
    }
    // QFile::permissions() also reports the rights of the current user in separate bits. The mask
    // leaves owner, group and others, so that the comparison can be exact.
    const QFile::Permissions every = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                     QFile::ExeOther;
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const char* made : {".config", ".config/teilvorrat", ".local/state/teilvorrat", ".local/share/teilvorrat"})
        EXPECT_EQ(QFile::permissions(anna.filePath(made)) & every, owner) << made;
    // The file holds the password: its owner may read and write it, group and others have no
    // rights.
    EXPECT_EQ(QFile::permissions(annasIni) & every, QFile::ReadOwner | QFile::WriteOwner);
    // Neither of the two users' runs has left anything beside the program.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

namespace {
// One case: the stored lines, the host and port the connection gets from them, and the section as
// start-up writes it back.
struct StoredValue
{
    const char* name;
    QString stored; // the [DB] lines
    QString host;   // what the connection gets
    int port;
    QString written; // the file's [DB] section afterwards
};
// Joins the fixture with a parameter, so the test body runs once for each value, with a fresh
// folder and window.
class StoredValueTest : public StartupTest, public ::testing::WithParamInterface<StoredValue>
{
};
} // namespace

// Values read as empty or 0 count as missing and are written back with their defaults, every start.
TEST_P(StoredValueTest, EmptyOrZeroIsRewrittenWithTheDefault)
{
    folder.writeIni("[Programm]\nVersion=0.0.10814\nCaption=x\n" + GetParam().stored);
    TfrmMain& frm = start();
    EXPECT_EQ(frm.DB.hostName, GetParam().host);
    EXPECT_EQ(frm.DB.port, GetParam().port);
    const QString text = folder.readIni();
    // Cuts out the text from [DB] up to [Bauteil], the section that start-up writes behind it.
    EXPECT_EQ(text.mid(text.indexOf("[DB]"), text.indexOf("[Bauteil]") - text.indexOf("[DB]")), GetParam().written);
}

// Keys already in the file keep their place, and missing ones are appended in the order of
// reading. In BlankValues the file has HostName, Port and User, so Database follows User. Port=abc
// is not a number, reads as 0 and becomes 3306, just like the stored 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(
        StoredValue{"PortZeroOnMysql", "[DB]\nProtocol=mysql-5\nHostName=db\nPort=0\n", "db", 3306,
                    "[DB]\nProtocol=mysql-5\nHostName=db\nPort=3306\nDatabase=teilvorrat\nUser= \nPassword= "
                    "\nRefreshSeconds=5\n"},
        StoredValue{"BlankValues", "[DB]\nProtocol=mysql-5\nHostName=   \nPort=abc\nUser=  \n", "127.0.0.1", 3306,
                    "[DB]\nProtocol=mysql-5\nHostName=127.0.0.1\nPort=3306\nUser= \nDatabase=teilvorrat\nPassword= "
                    "\nRefreshSeconds=5\n"},
        StoredValue{
            "KeptValues", "[DB]\nProtocol=mysql-5\nHostName=srv\nPort=3307\nDatabase=lager\nUser=u\nPassword=p\n",
            "srv", 3307,
            "[DB]\nProtocol=mysql-5\nHostName=srv\nPort=3307\nDatabase=lager\nUser=u\nPassword=p\nRefreshSeconds=5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, SqliteProtocolInAnyCaseCreatesTheSchemaWithItsDefaults)
{
    folder.writeIni(QStringLiteral("[DB]\nProtocol=SQLite-3\nDatabase=%1\n").arg(folder.filePath("neu.sq3")));
    TfrmMain& frm = start();
    // The spelling from the file is kept, although the protocol is recognised in any case.
    EXPECT_EQ(frm.DB.protocol, "SQLite-3");
    // SQLite has no server, so the host stays empty and the port 0, and both are written back like
    // that instead of with the MySQL defaults.
    EXPECT_EQ(frm.DB.hostName, "");
    EXPECT_EQ(frm.DB.port, 0);
    EXPECT_FALSE(frm.DB.connected());
    EXPECT_TRUE(folder.readIni().contains("[DB]\nProtocol=SQLite-3\nDatabase=" + folder.filePath("neu.sq3") +
                                          "\nHostName= \nPort=0\nUser= \nPassword= \n"));
    // A connection independent of the window, which shows that the tables are in the file itself.
    db::Connection check;
    check.protocol = "sqlite-3";
    check.database = folder.filePath("neu.sq3");
    check.connect();
    // No rows, but no error either: the table exists and is empty.
    EXPECT_EQ(check.exec("SELECT * FROM bauteil"), 0);
}

namespace {
struct CaptionCase
{
    const char* name;
    QString programm; // the [Programm] lines
    QString caption;
    QString written;
};
class CaptionTest : public StartupTest, public ::testing::WithParamInterface<CaptionCase>
{
};
} // namespace

// The caption and the file are both results of start-up alone, so nothing has to be stopped before
// the file is read.
TEST_P(CaptionTest, CaptionAndVersion)
{
    folder.writeIni(GetParam().programm);
    EXPECT_EQ(start().windowTitle(), GetParam().caption);
    EXPECT_TRUE(folder.readIni().startsWith(GetParam().written)) << folder.readIni().toStdString();
}

// The title consists of the version and the caption, with two blanks before the hyphen, and keeps
// its hyphen when the caption is empty. The version in the file is replaced by the program's own.
// The key is found in any case and keeps its spelling: version=9.9 becomes version=0.0.10814.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionTest,
    ::testing::Values(CaptionCase{"WithCaption", "[Programm]\nVersion=0.0.10814\nCaption=Werkstatt\n",
                                  "Teilvorrat V0.0.10814  - Werkstatt",
                                  "[Programm]\nVersion=0.0.10814\nCaption=Werkstatt\n"},
                      CaptionCase{"EmptyCaption", "[Programm]\nCaption=\n", "Teilvorrat V0.0.10814  - ",
                                  "[Programm]\nCaption= \nVersion=0.0.10814\n"},
                      CaptionCase{"EditedVersionIsReset", "[Programm]\nversion=9.9\nCaption=X\n",
                                  "Teilvorrat V0.0.10814  - X", "[Programm]\nversion=0.0.10814\nCaption=X\n"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct PlacementCase
{
    const char* name;
    QRect stored;
    QRect expected; // on a 1280 x 1024 screen
};
class PlacementTest : public StartupTest, public ::testing::WithParamInterface<PlacementCase>
{
};
} // namespace

// The window state is not stored here, so the geometry of a normal window is compared.
TEST_P(PlacementTest, IsCorrectedAgainstTheScreen)
{
    const QRect r = GetParam().stored;
    folder.writeIni(QStringLiteral("[Form]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height()));
    EXPECT_EQ(start().geometry(), GetParam().expected);
}

// A window larger than the screen is cut to 1280 x 1024 at 0, 0. One that sticks out is moved and
// keeps its size: 700 + 800 is beyond 1280, so Left becomes 1280 - 800 = 480; 800 + 480 is beyond
// 1024, so Top becomes 1024 - 480 = 544. Negative positions become 0.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest,
                         ::testing::Values(PlacementCase{"TooLarge", {100, 50, 2000, 1500}, {0, 0, 1280, 1024}},
                                           PlacementCase{"NegativeLeft", {-50, 10, 800, 480}, {0, 10, 800, 480}},
                                           PlacementCase{"NegativeTop", {10, -5, 800, 480}, {10, 0, 800, 480}},
                                           PlacementCase{"RightEdgeOut", {700, 100, 800, 480}, {480, 100, 800, 480}},
                                           PlacementCase{"BottomEdgeOut", {10, 800, 800, 480}, {10, 544, 800, 480}},
                                           PlacementCase{"Fits", {20, 30, 640, 400}, {20, 30, 640, 400}}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
struct ExitCase
{
    const char* name;
    Qt::WindowState state;
    QString form; // the [Form] section afterwards
};
class ExitTest : public StartupTest, public ::testing::WithParamInterface<ExitCase>
{
};
} // namespace

// The geometry is changed before the state. If the exit stored it for a minimized or maximized
// window too, 40, 50, 600, 300 would replace the old numbers.
TEST_P(ExitTest, StoresPlacementOnlyForTheNormalWindow)
{
    folder.writeIni("[Form]\nWindowState=0\nLeft=11\nTop=12\nWidth=700\nHeight=400\n");
    TfrmMain& frm = start();
    frm.setGeometry(40, 50, 600, 300);
    frm.setWindowState(GetParam().state);
    stop();
    const QString text = folder.readIni();
    EXPECT_TRUE(text.startsWith(GetParam().form)) << text.toStdString();
}

// A maximized window changes WindowState to 2 and leaves the four numbers alone, so the normal
// placement survives. A minimized one is stored as 0, so the next start does not come up
// minimized.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTest,
                         ::testing::Values(ExitCase{"Normal", Qt::WindowNoState,
                                                    "[Form]\nWindowState=0\nLeft=40\nTop=50\nWidth=600\nHeight=300\n"},
                                           ExitCase{"Minimized", Qt::WindowMinimized,
                                                    "[Form]\nWindowState=0\nLeft=11\nTop=12\nWidth=700\nHeight=400\n"},
                                           ExitCase{"Maximized", Qt::WindowMaximized,
                                                    "[Form]\nWindowState=2\nLeft=11\nTop=12\nWidth=700\nHeight=400\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, StoredWindowStateIsApplied)
{
    folder.writeIni("[Form]\nWindowState=2\n");
    EXPECT_TRUE(start().isMaximized());
}

TEST_F(StartupTest, ExitKeepsLinesEditedByHandWhileRunning)
{
    folder.writeIni(sqliteIni());
    start();
    // Written past the window, as an editor would do it while the program runs. If the exit wrote
    // back what was read at the start, these lines would be lost.
    QFile file(folder.iniFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[Eigenes]\nNotiz=bleibt\n");
    file.close();
    stop();
    EXPECT_EQ(ini().readString("Eigenes", "Notiz", ""), "bleibt");
    // The exit has added its placement to the same file, beside the foreign section.
    EXPECT_EQ(ini().readInteger("Form", "Width", 0), 800);
}

// A failure in start-up still writes the configuration back and is reported with FormCreate on the trace;
// the window exists.
TEST_F(StartupTest, FailingSchemaCreationIsReportedAndTheFileStillWritten)
{
    // SQLite creates a missing file but not a missing folder, so creating the tables fails.
    folder.writeIni(QStringLiteral("[DB]\nProtocol=sqlite-3\nDatabase=%1\n").arg(folder.filePath("missing/x.sq3")));
    TfrmMain& frm = start();
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith("E: ")) << lines.last().toStdString();
    // The trace names the methods from the outside in: FormCreate called CreateTables.
    EXPECT_TRUE(lines.last().endsWith(" (FormCreate|CreateTables)")) << lines.last().toStdString();
    // The trace is empty again after the report; names left on it would turn up in the next error.
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
    // This key is the last of the start-up defaults, so finding it shows that the file was written
    // in spite of the failure.
    EXPECT_TRUE(folder.readIni().contains("DefHanbuchDir=H:\\Teilvorrat"));
    EXPECT_EQ(frm.windowTitle(), "Teilvorrat V0.0.10814  - ");
}

TEST_F(StartupTest, TickConnectsOpensTheDatasetsOnceAndSortsComponents)
{
    folder.writeIni(sqliteIni());
    TfrmMain& frm = start();
    // One tick does all of it: it connects, opens the datasets, sorts the components by name and
    // sets the timer for the next tick.
    frm.tmrBackgroundTimer();
    ASSERT_TRUE(frm.DB.connected()) << frm.PendingErrors.toStdString();
    for (db::Dataset* dataset : {&frm.qAdr, &frm.qCase, &frm.qKiste, &frm.qTyp, &frm.qBauteil, &frm.qBestell})
        EXPECT_TRUE(dataset->active()) << dataset->name().toStdString();
    EXPECT_EQ(frm.qBauteil.sortedFields(), "Bezeichnung");
    EXPECT_EQ(frm.qBauteil.sortType(), db::SortType::Ascending);
    EXPECT_EQ(frm.tmrBackground->interval(), 1500);
    EXPECT_TRUE(frm.tmrBackground->isActive());
    // A tick with an open connection must not connect again, so the log still has a single line
    // about it.
    frm.tmrBackgroundTimer();
    EXPECT_EQ(logLines().count("Database Connected."), 1);
    EXPECT_TRUE(frm.PendingErrors.isEmpty());
}

// A file that another program held locked at start gets its tables from the first attempt after the lock is gone.
TEST_F(StartupTest, TickCreatesTheTablesOfAFileThatWasLockedAtStart)
{
    folder.writeIni(sqliteIni());
    db::Connection other;
    other.protocol = QStringLiteral("sqlite-3");
    other.database = folder.filePath("t.sq3");
    other.connect();
    other.exec(QStringLiteral("CREATE TABLE notiz (ID INTEGER)"));
    // The exclusive transaction keeps other connections from reading or writing the file until the
    // COMMIT below.
    other.exec(QStringLiteral("BEGIN EXCLUSIVE"));
    TfrmMain& frm = start();
    // Confirms that the start has really failed at the tables; otherwise the tick below would
    // prove nothing.
    ASSERT_TRUE(logLines().last().endsWith(" (FormCreate|CreateTables)")) << logLines().last().toStdString();
    other.exec(QStringLiteral("COMMIT"));
    other.disconnect();

    frm.tmrBackgroundTimer();
    ASSERT_TRUE(frm.DB.connected()) << frm.PendingErrors.toStdString();
    // The dataset can only open if the tick has made up for the tables that the start could not
    // create.
    EXPECT_TRUE(frm.qBauteil.active());
    EXPECT_EQ(logLines().last(), "Database Connected.");
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
}

namespace {

// Connection attempts that fail: each yields one log line and one line for the "Errors" dialog.
struct FailingConnection
{
    const char* name;
    // A function, because the text depends on things known only when the test runs: its folder,
    // the server of the environment or the port of the listener.
    std::function<QString(const ProgramFolder&)> ini;
};

class FailingConnectionTest : public StartupTest, public ::testing::WithParamInterface<FailingConnection>
{
};

// Takes host, port, database and user from the test server, so that the password is what the
// server refuses. The connection object merely carries these values and is never opened here.
QString wrongPassword(const ProgramFolder&)
{
    db::Connection server;
    testsupport::configureMysqlServer(server);
    return QStringLiteral("[DB]\nProtocol=mysql-5\nHostName=%1\nPort=%2\nDatabase=%3\nUser=%4\nPassword=falsch\n")
        .arg(server.hostName)
        .arg(server.port)
        .arg(server.database, server.user);
}

QString silentServer(const ProgramFolder&)
{
    // Static, since the port has to stay occupied after this function returns: the window connects
    // later. A local object would be gone by then, and the attempt would meet a closed port
    // instead of a silent server.
    static const testsupport::SilentListener listener; // for the rest of the test program
    return QStringLiteral("[DB]\nProtocol=mysql-5\nHostName=127.0.0.1\nPort=%1\nDatabase=teilvorrat\nUser=x\n")
        .arg(listener.port());
}

// The same missing folder as in the schema test above, here for the attempts of the tick.
QString unopenableFile(const ProgramFolder& folder)
{
    return QStringLiteral("[DB]\nProtocol=sqlite-3\nDatabase=%1\n").arg(folder.filePath("missing/x.sq3"));
}

} // namespace

TEST_P(FailingConnectionTest, EachAttemptLogsOneLineAndActivationShowsThem)
{
    folder.writeIni(GetParam().ini(folder));
    TfrmMain& frm = start();
    // Start-up has logged lines of its own; after clearing, the list holds just what the two ticks
    // add.
    frm.tabDebug->lstDebug->clear();
    frm.tmrBackgroundTimer();
    frm.tmrBackgroundTimer();
    EXPECT_FALSE(frm.DB.connected());
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    // The fixed beginning is 29 characters long, so a longer line also gives the reason.
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith("Error: Cannot open Database! ") && line.size() > 29) << line.toStdString();
    // Each line is appended with a line break in front, hence the one at the very beginning.
    EXPECT_EQ(frm.PendingErrors, "\r\n" + lines[0] + "\r\n" + lines[1]);
    // A failed attempt keeps the timer running, so the next one follows after 1500 ms.
    EXPECT_TRUE(frm.tmrBackground->isActive());
    EXPECT_EQ(frm.tmrBackground->interval(), 1500);
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());

    // The window shows them without blocking; two equal lines are one with their count.
    frm.FormActivate();
    // The errors do not go through the message boxes, which would block the program until they are
    // answered.
    EXPECT_TRUE(dialogs->calls().empty());
    auto* errors = frm.findChild<ErrorsDialog*>("dlgErrors");
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    EXPECT_FALSE(errors->isModal());
    EXPECT_EQ(errors->windowTitle(), "Errors");
    // The reason comes from the database and may differ between two attempts, so both outcomes are
    // allowed: one line with its count, or two lines.
    const QStringList expected =
        lines[0] == lines[1] ? QStringList{lines[0] + " (2-mal)"} : QStringList{lines[0], lines[1]};
    EXPECT_EQ(errors->shownLines(), expected);
    // Showing the lines takes them out of the collection, so they are not shown a second time.
    EXPECT_TRUE(frm.PendingErrors.isEmpty());
    // Once the errors have been shown, the next attempt is due after 10 ms instead of 1500.
    EXPECT_EQ(frm.tmrBackground->interval(), 10);
    errors->accept();
    // The window was closed by accept(). With nothing collected, the activation must not bring it
    // back.
    frm.FormActivate(); // nothing collected since: no window
    EXPECT_FALSE(errors->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingConnectionTest,
                         ::testing::Values(FailingConnection{"MariaDbWrongPassword", wrongPassword},
                                           FailingConnection{"SilentMariaDbServer", silentServer},
                                           FailingConnection{"SqliteFileInMissingFolder", unopenableFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole start on the MariaDB server of the environment, through the fixture the page tests use.
class MariaDbStart : public testsupport::MainWindowFixture
{
    testsupport::Engine engine() const override { return testsupport::Engine::Mysql; }
};

TEST_F(MariaDbStart, ConnectsAndShowsWhatTheDatabaseHolds)
{
    EXPECT_TRUE(frm().qBauteil.active());
    EXPECT_TRUE(frm().qBauteil.isEmpty());
    EXPECT_TRUE(logLines().first().endsWith(" Database Connected."));
    // The row comes from the second connection. The window sees it after closing its own
    // connection and opening the datasets anew in the tick.
    checkDB().exec("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')");
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_TRUE(frm().qBauteil.active());
    // The single row is the current one right after opening, without any search.
    EXPECT_EQ(frm().qBauteil.fieldByName("Bezeichnung").asString(), "BC547");
}
