// The window's menu: the demo workshop, the user's guide and "Über Teilvorrat".
#include "app/AboutTeilvorrat.h"
#include "app/CloseGuard.h"
#include "app/GuideWindow.h"
#include "app/fMain.h"

#include "core/uErrMessages.h"
#include "demo/DemoFile.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/StatusFeedback.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <functional>

namespace {

// Builds the menu bar and runs its entries, each through ui::guarded. The file menu created here
// is the one that wireDatabase, wireImport and wireLabels add to, so wireMenu has to run before
// them. Opening the demo workshop passes from the close guard to the demo file, then to
// openSqliteFile, which sets the connection parameters and leaves reconnecting to connectAnew.
QAction* addEntry(QMenu* menu, const QString& name, const QString& text, QWidget* window, std::function<void()> run)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, window, ui::guarded(window, std::move(run)));
    return action;
}

} // namespace

void TfrmMain::wireMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mnMain"));
    mnDatei = bar->addMenu(QStringLiteral("&Datei"));
    mnDatei->setObjectName(QStringLiteral("mnDatei"));
    addEntry(mnDatei, QStringLiteral("mnDemo"), QStringLiteral("&Demo-Werkstatt öffnen"), this,
             [this] { openDemoWorkshop(); });
    mnHilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    mnHilfe->setObjectName(QStringLiteral("mnHilfe"));
    QAction* guide = addEntry(mnHilfe, QStringLiteral("mnHandbuch"), QStringLiteral("&Benutzerhandbuch"), this,
                              [this] { showGuide(); });
    guide->setShortcut(QKeySequence::HelpContents); // F1
    addEntry(mnHilfe, QStringLiteral("mnAbout"), QStringLiteral("Ü&ber Teilvorrat"), this, [this] { showAbout(); });
}

void TfrmMain::openDemoWorkshop()
{
    uErrMessages::Enter(QStringLiteral("openDemoWorkshop"));
    // Asked before the demo file is fetched, so a refusal leaves the present connection as it was;
    // the early return needs its own Leave to match Enter.
    if (!closeGuard().mayClose()) { // the pages are read anew from another database
        uErrMessages::Leave();
        return;
    }
    QString file;
    {
        ui::WaitCursor wait;
        file = demo::demoWorkshopIn(demo::demoWorkshopFolder());
    }
    openSqliteFile(file);
    uErrMessages::WriteLog(QStringLiteral("Demo workshop: ") + file);
    ui::StatusFeedback::show(QStringLiteral("Demo-Werkstatt geöffnet: ") + QDir::toNativeSeparators(file));
    uErrMessages::Leave();
}

// Another SQLite file for this run only: the configuration file keeps naming the user's own database.
void TfrmMain::openSqliteFile(const QString& file)
{
    // Closed while the parameters still describe the old connection; connectAnew then finds
    // nothing connected and skips its own disconnect.
    if (DB.connected())
        DB.disconnect();
    DB.protocol = QStringLiteral("sqlite-3");
    DB.hostName.clear();
    DB.port = 0;
    DB.database = file;
    DB.user.clear();
    DB.password.clear();
    connectAnew();
}

void TfrmMain::showGuide()
{
    // Made at the first call and kept for later ones, which bring the same window to the front.
    if (!FGuide)
        FGuide = new GuideWindow(this);
    FGuide->show();
    FGuide->raise();
    FGuide->activateWindow();
}

void TfrmMain::showAbout()
{
    ui::Dialogs::messageDlg(QStringLiteral("Über Teilvorrat"), aboutText(DB), ui::MsgKind::Information, ui::mbOK);
}
