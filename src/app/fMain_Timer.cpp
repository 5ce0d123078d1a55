// The connection tick: connects, opens the main datasets, and collects failures for the "Errors" dialog.
#include "app/fMain.h"

#include "core/uErrMessages.h"
#include "db/Error.h"
#include "db/NameSearch.h"
#include "db/Schema.h"
#include "ui/Page.h"

#include <QTimer>

namespace {

// A file that was locked, not yet a database, or half-built when the program started gets its tables before the
// datasets look for them. A failure is this attempt's failure; the tick consumes it and no report will list the
// trace, so the name the creation left there goes with it.
void createMissingTables(db::Connection& DB)
{
    try {
        db::CreateTables(DB);
    } catch (...) {
        uErrMessages::Leave();
        throw;
    }
}

// Without its name index a search finds every match all the same, by reading every name: a file that cannot take
// the index now (locked by another program, read-only) opens as before, and the next start tries again.
void tryToCreateNameIndex(db::Connection& DB)
{
    try {
        db::createNameIndex(DB);
    } catch (const std::exception& error) {
        uErrMessages::WriteLog(QStringLiteral("Name index: ") + QString::fromUtf8(error.what()));
    }
}

// Of several servers (a cluster's nodes), the log says which one the program now works on.
void logServer(const db::Connection& DB)
{
    if (DB.hostName.contains(u','))
        uErrMessages::WriteLog(QStringLiteral("Database server: ") + DB.serverName());
}

} // namespace

void TfrmMain::tmrBackgroundTimer()
{
    uErrMessages::Enter(QStringLiteral("tmrBackgroundTimer"));
    tmrBackground->setInterval(1500);
    if (DB.connected()) {
        keepLinkAlive();
        noticeOtherWorkstations();
        uErrMessages::Leave();
        return;
    }
    try {
        tmrBackground->stop();
        if (DB.isSqlite())
            createMissingTables(DB);
        DB.connect();
        tryToCreateNameIndex(DB);
        // Sorted before it opens: the keys of the component list are read once, in that order.
        qBauteil.setSort(QStringLiteral("Bezeichnung"), db::SortType::Ascending);
        openDatasets();
        takeNoteOfTables(); // what the datasets just read is the state later looks compare with
        tmrBackground->start();
        for (ui::Page* page : FPages)
            page->connected();
        uErrMessages::WriteLog(QStringLiteral("Database Connected."));
        logServer(DB);
        reportBelowMinimum();
        qBauteil.disableControls();
        qBauteil.first();
        qBauteil.enableControls();
        FLinkLossReported = false;
    } catch (const std::exception& error) {
        if (DB.connected())
            DB.disconnect();
        const QString line = QStringLiteral("Error: Cannot open Database! ") + QString::fromUtf8(error.what());
        uErrMessages::WriteLog(line);
        PendingErrors += QStringLiteral("\r\n") + line;
        tmrBackground->start();
    }
    uErrMessages::Leave();
}

// A server that went away while connected is reported once; then each tick tries a new link until the server is
// back. The connection stays open meanwhile, so every dataset keeps its rows and the user's pending input, which
// can be saved as soon as the link is new.
void TfrmMain::keepLinkAlive()
{
    DB.checkLink();
    if (!DB.linkLost())
        return;
    tmrBackground->stop(); // no tick inside the log call or while the attempt waits for the server
    if (!FLinkLossReported) {
        FLinkLossReported = true; // first: the log call paints, and painted display texts fail with the loss too
        const QString line = QStringLiteral("Error: Lost connection to the database! ") + DB.lossMessage();
        uErrMessages::WriteLog(line);
        PendingErrors += QStringLiteral("\r\n") + line;
    }
    try {
        DB.reconnect();
        FLinkLossReported = false;
        FLinkLossErrorReported = false;
        uErrMessages::WriteLog(QStringLiteral("Database Reconnected."));
        logServer(DB);
    } catch (const std::exception&) {
        // Still gone: reported already, the next tick tries again.
    }
    tmrBackground->start();
    if (!DB.linkLost())
        readAgainAfterNewLink();
}

// A move to another component while the server was gone closed its stock, supplier and picture datasets and
// could not open them again; the component is still current, so only a fresh query brings them back. One being
// edited keeps its pending input, which the user's save writes on the new link, once. A booking that failed with
// the link closed the orders rather than show what the database may not hold.
void TfrmMain::readAgainAfterNewLink()
{
    for (ui::Page* page : FPages)
        page->linkRenewed();
}

// While the server is gone every statement fails with the same loss message: each painted display text and each
// keystroke would add its own report. Only a loss that the tick has not logged yet is reported, and only once;
// the rest only end their routines' trace.
bool TfrmMain::isRepeatedLinkLossError(const std::exception& error)
{
    const auto* dbError = dynamic_cast<const db::Error*>(&error);
    if (!DB.linkLost() || !dbError || dbError->message() != DB.lossMessage())
        return false;
    const bool repeated = FLinkLossErrorReported || FLinkLossReported;
    FLinkLossErrorReported = true;
    return repeated;
}

// In this order: addresses, packages, boxes, the type tree, components, orders (ui::Opening).
void TfrmMain::openDatasets()
{
    for (ui::Page* page : pagesInOpeningOrder())
        if (page->opening() != ui::Opening::Never)
            page->openAtConnect();
}
