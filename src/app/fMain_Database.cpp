// Choosing the database while the program runs: "Datei → Datenbank …" writes the configuration file's [DB] keys
// and connects to the new database without a restart; the status bar always names the database in use.
#include "app/CloseGuard.h"
#include "app/ConfigurationFile.h"
#include "app/DatabaseDialog.h"
#include "app/DatabaseLabel.h"
#include "app/fMain.h"

#include "core/IniFile.h"
#include "core/uErrMessages.h"
#include "ui/Guard.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

void TfrmMain::wireDatabase()
{
    auto* choose = new QAction(QStringLiteral("Daten&bank …"), this);
    choose->setObjectName(QStringLiteral("mnDatenbank"));
    connect(choose, &QAction::triggered, this, ui::guarded(this, [this] { chooseDatabase(); }));
    mnDatei->insertAction(mnDatei->actions().value(0), choose);
    FDatabaseLabel = new DatabaseLabel(*this);
}

// The dialog is window-modal but runs no event loop of its own: the tick goes on, and a signal ends the program.
void TfrmMain::chooseDatabase()
{
    if (FDatabaseDialog && FDatabaseDialog->isVisible()) {
        FDatabaseDialog->raise();
        return;
    }
    delete FDatabaseDialog; // the last one's: made anew with the database in use and the recent ones as they are
    core::IniFile ini(configurationFileName());
    FDatabaseDialog = new DatabaseDialog(this, DatabaseChoice::of(DB), DatabaseChoice::recent(ini));
    connect(FDatabaseDialog, &QDialog::accepted, this, ui::guarded(this, [this] {
                const DatabaseChoice chosen = FDatabaseDialog->choice();
                if (closeGuard().mayClose()) // the pages are read anew from the other database
                    useDatabase(chosen);
            }));
    FDatabaseDialog->open();
}

// Written as the start reads it, and read back through the start's own routine, so that a relative SQLite name
// and the defaults are taken exactly as at the next start.
void TfrmMain::useDatabase(const DatabaseChoice& choice)
{
    uErrMessages::Enter(QStringLiteral("useDatabase"));
    core::IniFile ini(configurationFileName());
    try {
        DatabaseChoice::addRecent(ini, DatabaseChoice::of(DB)); // the way back
        DatabaseChoice::addRecent(ini, choice);
        choice.writeTo(ini);
        FIni = &ini;
        readConnectionParameters();
        FIni = nullptr;
    } catch (...) {
        FIni = nullptr;
        writeConfiguration(ini);
        throw;
    }
    writeConfiguration(ini);
    connectAnew();
    uErrMessages::Leave();
}

// The connection as the parameters now stand: the pages are closed with the old one and read from the new one.
void TfrmMain::connectAnew()
{
    tmrBackground->stop();
    if (DB.connected())
        DB.disconnect();
    logParameters();
    resetRememberedKeys();
    tmrBackgroundTimer();
    FDatabaseLabel->refresh();
}
