// Start-up and exit of the main window: the configuration file, the placement, the connection parameters.
#include "app/ConfigurationFile.h"
#include "app/DatabaseLabel.h"
#include "app/ErrorsDialog.h"
#include "app/PoTranslator.h"
#include "app/fMain.h"

#include "stock/Workstation.h"

#include "core/DefHanbuchDir.h"
#include "core/IniFile.h"
#include "core/ProgramFolders.h"
#include "core/uErrMessages.h"
#include "db/CheckedCommit.h"
#include "db/Schema.h"
#include "debug/DebugPage.h"
#include "ui/Dialogs.h"
#include "ui/Screen.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTimer>

namespace {

const QString Version = QString::fromLatin1(TeilvorratVersion);

// The number stored as WindowState: 0 normal, 1 minimized, 2 maximized. Qt's states are flags that
// can be set together, so minimized is tested first: a maximized window that was then minimized
// gives 1, not 2.
int windowStateCode(Qt::WindowStates state)
{
    if (state & Qt::WindowMinimized)
        return 1;
    return (state & Qt::WindowMaximized) ? 2 : 0;
}

// The way back from windowStateCode. A number that is neither 1 nor 2, such as a 7 typed into the
// file, gives a normal window.
Qt::WindowState windowStateOf(int code)
{
    return code == 1 ? Qt::WindowMinimized : code == 2 ? Qt::WindowMaximized : Qt::WindowNoState;
}

} // namespace

// The order matters: error handler and log are set up before anything is logged or read, and the
// debug console has its dataset before the configuration is read. The database is not connected
// here; FormActivate starts the timer that does it.
void TfrmMain::FormCreate()
{
    loadTranslation();
    FPreviousHandler = core::ExceptionEvent::handler();
    core::ExceptionEvent::setHandler(
        [this](QObject* sender, const std::exception& error) { AppException(sender, error); });
    PendingErrors.clear();
    // Folder and receiver are both set before the first WriteLog below, so that the start line
    // already reaches them.
    uErrMessages::LogDir = core::ProgramFolders::made(core::ProgramFolders::Kind::Log);
    uErrMessages::SetLogProc([this](const QString& text) { Log(text); });
    db::setSettledNotice([](const QString& text) { ui::Dialogs::showMessage(text); });
    uErrMessages::WriteLog(QStringLiteral("Start program V") + Version);
    for (const QString& line : foldersInUse())
        uErrMessages::WriteLog(line);
    uErrMessages::Enter(QStringLiteral("FormCreate"));
    selectFirstPages();
    resetRememberedKeys();
    // The data source is built on the dataset, so the dataset comes first here and goes last in
    // FormDestroy.
    qDebugSQL = std::make_unique<db::Dataset>(DB, QStringLiteral("qDebugSQL"));
    dsDebugSQL = std::make_unique<db::DataSource>(QStringLiteral("dsDebugSQL"), qDebugSQL.get());
    tabDebug->bindConsole(qDebugSQL.get(), dsDebugSQL.get());
    readConfiguration();
    FDatabaseLabel->refresh(); // made with the pages, before the configuration named the database
    uErrMessages::Leave();
}

// The German texts of Qt's own dialogs: a gettext catalogue in the working directory wins over Qt's copy.
void TfrmMain::loadTranslation()
{
    const QString poFile = QStringLiteral("lclstrconsts.de.po");
    auto po = std::make_unique<PoTranslator>();
    if (QFile::exists(poFile) && po->loadPo(poFile)) {
        // The member keeps the translator alive, because installTranslator does not take
        // ownership. If neither catalogue loads, nothing is installed and Qt's texts stay
        // untranslated.
        FTranslator = std::move(po);
    } else {
        auto qm = std::make_unique<QTranslator>();
        if (qm->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            FTranslator = std::move(qm);
    }
    if (FTranslator)
        QCoreApplication::installTranslator(FTranslator.get());
}

// Whatever happens while the values are read, the file is written back; a failure then still reaches the
// report with "FormCreate" on the trace.
void TfrmMain::readConfiguration()
{
    core::IniFile ini(configurationFileName());
    // ReadString, ReadInteger and readConnectionParameters work through this pointer to a local
    // object. It is valid only during this method, so both ways out set it back to null before the
    // object is gone.
    FIni = &ini;
    try {
        if (ini.readString(QStringLiteral("Programm"), QStringLiteral("Version"), QString()) != Version)
            ini.writeString(QStringLiteral("Programm"), QStringLiteral("Version"), Version);
        setWindowTitle(QStringLiteral("Teilvorrat V") + Version + QStringLiteral("  - ") +
                       ReadString(QStringLiteral("Programm"), QStringLiteral("Caption"), QString()));
        applyPlacement(ini);
        readConnectionParameters();
        core::DefHanbuchDir =
            ReadString(QStringLiteral("Bauteil"), QStringLiteral("DefHanbuchDir"), QStringLiteral("H:\\Teilvorrat"));
        // Empty: the computer's host name names the workstation in the stock ledger.
        stock::setWorkstation(ReadString(QStringLiteral("Programm"), QStringLiteral("Arbeitsplatz"), QString()));
        logParameters();
        // The tables need the protocol and file name read above. With a server protocol nothing is
        // created at this point.
        if (DB.isSqlite())
            db::CreateTables(DB);
    } catch (...) {
        FIni = nullptr;
        writeConfiguration(ini);
        throw;
    }
    FIni = nullptr;
    writeConfiguration(ini);
}

// Limits the stored placement to the current screen. The size is cut first, so that screen minus
// size cannot be negative when the position is corrected after it. Example: on a screen 1920 wide,
// Left=1800 and Width=800 would end at 2600, so left becomes 1920 - 800 = 1120.
void TfrmMain::applyPlacement(const core::IniFile& ini)
{
    const QString form = QStringLiteral("Form");
    // Taken before any resizing: the designed placement stands in for each key the file does not
    // have.
    const QRect designed = geometry();
    int left = ini.readInteger(form, QStringLiteral("Left"), designed.x());
    int top = ini.readInteger(form, QStringLiteral("Top"), designed.y());
    int width = ini.readInteger(form, QStringLiteral("Width"), designed.width());
    int height = ini.readInteger(form, QStringLiteral("Height"), designed.height());
    const QSize screen = ui::Screen::size();
    left = std::max(left, 0);
    top = std::max(top, 0);
    width = std::min(width, screen.width());
    height = std::min(height, screen.height());
    if (left + width > screen.width())
        left = screen.width() - width;
    if (top + height > screen.height())
        top = screen.height() - height;
    // Left and Top place the frame: a window at Top=0 keeps its title bar on the screen.
    resize(width, height);
    move(left, top);
    // Applied last, so that a maximized window already has its normal size and position to return
    // to.
    const int state = ini.readInteger(form, QStringLiteral("WindowState"), windowStateCode(windowState()));
    setWindowState(windowStateOf(state));
}

void TfrmMain::readConnectionParameters()
{
    const QString section = QStringLiteral("DB");
    DB.protocol = ReadString(section, QStringLiteral("Protocol"), QStringLiteral("mysql-5"));
    const bool sqlite = DB.isSqlite();
    DB.hostName = ReadString(section, QStringLiteral("HostName"), sqlite ? QString() : QStringLiteral("127.0.0.1"));
    DB.port = ReadInteger(section, QStringLiteral("Port"), sqlite ? 0 : 3306);
    const QString database = ReadString(section, QStringLiteral("Database"),
                                        sqlite ? QStringLiteral("Teilvorrat.sq3") : QStringLiteral("teilvorrat"));
    // Only the connection gets the result of databaseFile; the configuration keeps the name as it
    // was written there.
    DB.database = sqlite ? core::ProgramFolders::databaseFile(database) : database;
    DB.user = ReadString(section, QStringLiteral("User"), QString());
    DB.password = ReadString(section, QStringLiteral("Password"), QString());
    // Here 0 is a value (no look at the tables), not a missing key as for the other numbers.
    const QString refresh = FIni->readString(section, QStringLiteral("RefreshSeconds"), QString()).trimmed();
    // An empty text means the key is missing, and the built-in value is written out.
    // RefreshSeconds=0 is not empty and stays 0, which ReadInteger would have replaced.
    if (refresh.isEmpty())
        FIni->writeInteger(section, QStringLiteral("RefreshSeconds"), RefreshSeconds);
    else
        RefreshSeconds = refresh.toInt();
}

// The password itself is never logged.
void TfrmMain::logParameters()
{
    // Called after the defaults have been filled in, so the log shows the values in effect, not
    // just those found in the file.
    Log(QStringLiteral("Parameter [DB] Protocol=") + DB.protocol);
    Log(QStringLiteral("Parameter [DB] HostName=") + DB.hostName);
    Log(QStringLiteral("Parameter [DB] Port=") + QString::number(DB.port));
    Log(QStringLiteral("Parameter [DB] Database=") + DB.database);
    Log(QStringLiteral("Parameter [DB] User=") + DB.user);
    Log(DB.password.isEmpty() ? QStringLiteral("Parameter [DB] Password=<not set!>")
                              : QStringLiteral("Parameter [DB] Password=*****"));
    Log(QStringLiteral("Parameter [Bauteil] DefHanbuchDir=") + core::DefHanbuchDir);
    Log(QStringLiteral("Parameter [Programm] Arbeitsplatz=") + stock::workstation());
    Log(QStringLiteral("Benutzer=") + stock::loginName());
}

// Works only while FIni is set, that is, inside readConfiguration. A missing or empty key is
// written with its default, so the file ends up listing the keys that can be set. Each return
// needs its own Leave to keep the trace balanced.
QString TfrmMain::ReadString(const QString& section, const QString& key, const QString& defaultValue)
{
    uErrMessages::Enter(QStringLiteral("ReadString"));
    const QString value = FIni->readString(section, key, QString());
    if (!value.isEmpty()) {
        uErrMessages::Leave();
        return value;
    }
    // A blank keeps an empty default's key in the file; it reads back as empty.
    FIni->writeString(section, key, defaultValue.isEmpty() ? QStringLiteral(" ") : defaultValue);
    uErrMessages::Leave();
    return defaultValue;
}

// As ReadString, but 0 counts as missing: with a server, Port=0 in the file is replaced by 3306. A
// number for which 0 has a meaning must not be read through here.
int TfrmMain::ReadInteger(const QString& section, const QString& key, int defaultValue)
{
    uErrMessages::Enter(QStringLiteral("ReadInteger"));
    const int value = FIni->readInteger(section, key, 0);
    if (value != 0) {
        uErrMessages::Leave();
        return value;
    }
    FIni->writeInteger(section, key, defaultValue);
    uErrMessages::Leave();
    return defaultValue;
}

// Runs at each activation, not just the first. It shows the errors collected meanwhile and makes
// the next tick come after 10 ms; that tick sets the interval back to 1500 ms, so connecting
// starts almost at once.
void TfrmMain::FormActivate()
{
    uErrMessages::Enter(QStringLiteral("FormActivate"));
    if (!PendingErrors.isEmpty()) {
        // Made when first needed and reused afterwards; the window is its parent.
        if (!FErrorsDialog)
            FErrorsDialog = new ErrorsDialog(this, PendingErrors);
        FErrorsDialog->showPending();
    }
    tmrBackground->setInterval(10);
    tmrBackground->start();
    uErrMessages::Leave();
}

void TfrmMain::FormDestroy()
{
    uErrMessages::Enter(QStringLiteral("FormDestroy"));
    // The console lets go of both objects first, then the source goes, then the dataset it refers
    // to.
    tabDebug->bindConsole(nullptr, nullptr);
    dsDebugSQL.reset();
    if (qDebugSQL && qDebugSQL->active())
        qDebugSQL->close();
    qDebugSQL.reset();
    core::IniFile ini(configurationFileName()); // read anew: edits made by hand while running survive
    try {
        savePlacement(ini);
    } catch (...) {
        // A failure while storing the placement still writes the file before it is passed on.
        writeConfiguration(ini);
        throw;
    }
    writeConfiguration(ini);
    uErrMessages::Leave();
}

// A minimized window stores nothing; a maximized one keeps the normal placement stored earlier.
void TfrmMain::savePlacement(core::IniFile& ini)
{
    const int state = windowStateCode(windowState());
    if (state == 1)
        return;
    const QString form = QStringLiteral("Form");
    ini.writeInteger(form, QStringLiteral("WindowState"), state);
    // For a maximized window just WindowState=2 is stored. The next start applies the older Left,
    // Top, Width and Height and then maximizes, so restoring the window gives its former size.
    if (state != 0)
        return;
    ini.writeInteger(form, QStringLiteral("Left"), pos().x()); // the frame's corner, as the start applies it
    ini.writeInteger(form, QStringLiteral("Top"), pos().y());
    // Without the frame, as resize expects it at the start.
    ini.writeInteger(form, QStringLiteral("Width"), width());
    ini.writeInteger(form, QStringLiteral("Height"), height());
}
