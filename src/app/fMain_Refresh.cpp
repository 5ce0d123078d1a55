// Seeing what other workstations did: "Aktualisieren" (F5) reads the datasets anew, and the tick notices by itself
// that a shown table changed. Neither touches a dataset that is being edited.
#include "app/fMain.h"

#include "core/Clock.h"
#include "core/uErrMessages.h"
#include "db/SqlTable.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"
#include "ui/Page.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

// What the engine knows of the table's last write: on MariaDB its time (kept by InnoDB, also for a write another
// Galera node made), marked as unsettled within a second of it, since a second write in that second would leave it
// alike; on SQLite the file's data version, which every commit of another program changes.
QString lastWriteOf(db::Connection& DB, const QString& table)
{
    db::Dataset look(DB, QStringLiteral("qLook"), true);
    if (DB.isSqlite()) {
        look.setSql(QStringLiteral("PRAGMA data_version"));
        look.open();
        return look.field(0).asString();
    }
    look.setSql(
        QStringLiteral("SELECT UPDATE_TIME, UPDATE_TIME >= NOW() - INTERVAL 1 SECOND "
                       "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :name"));
    look.setParam(QStringLiteral("name"), table);
    look.open();
    if (look.isEmpty())
        return QString();
    return look.field(0).asString() + (look.field(1).asInteger() ? QStringLiteral("?") : QString());
}

// Its row count, latest change and largest key, and the engine's own mark of its last write: a booking raises a
// quantity without a change date, and two saves in one second leave the change date alike.
QString signatureOf(db::Connection& DB, const QString& table)
{
    db::Dataset look(DB, QStringLiteral("qLook"), true);
    look.setSql(QStringLiteral("SELECT COUNT(*) AS n, MAX(AendDatum) AS d, MAX(ID) AS k FROM `%1`").arg(table));
    look.open();
    return look.field(0).asString() + u'|' + look.field(1).asString() + u'|' + look.field(2).asString() + u'|' +
           lastWriteOf(DB, table);
}

// A signature marked unsettled is remembered apart from itself, so that the next look reads the table again.
QString remembered(const QString& signature)
{
    return signature.endsWith(u'?') ? signature + QStringLiteral(" (unsettled)") : signature;
}

QString tableOf(const db::Dataset& dataset)
{
    return db::updatableTable(dataset.sqlText());
}

} // namespace

void TfrmMain::wireRefresh()
{
    auto* action = new QAction(QStringLiteral("Aktualisieren"), this);
    action->setObjectName(QStringLiteral("mnAktualisieren"));
    action->setShortcut(QKeySequence(Qt::Key_F5));
    connect(action, &QAction::triggered, this, ui::guarded(this, [this] { Aktualisieren(); }));
    addAction(action);
    for (ui::Page* page : FPages) {
        if (page->shownDatasets().empty())
            continue;
        QWidget* widget = page->widget();
        widget->addAction(action);
        widget->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (ui::DBGrid* grid : widget->findChildren<ui::DBGrid*>())
            grid->addAction(action);
    }
}

// In the order the connection opens them: the lists other pages pick from are read before the pages that pick.
std::vector<db::Dataset*> TfrmMain::shownDatasets()
{
    std::vector<db::Dataset*> shown;
    for (ui::Page* page : pagesInOpeningOrder())
        for (db::Dataset* dataset : page->shownDatasets())
            if (std::find(shown.begin(), shown.end(), dataset) == shown.end())
                shown.push_back(dataset);
    return shown;
}

ui::Page& TfrmMain::pageShowing(const db::Dataset& dataset)
{
    for (ui::Page* page : pagesInOpeningOrder()) {
        const std::vector<db::Dataset*> shown = page->shownDatasets();
        if (std::find(shown.begin(), shown.end(), &dataset) != shown.end())
            return *page;
    }
    throw std::logic_error("No page shows the dataset " + dataset.name().toStdString());
}

void TfrmMain::refreshDatasets()
{
    for (db::Dataset* dataset : shownDatasets())
        if (dataset->active())
            refreshDataset(*dataset);
    refillPickLists({});
}

bool TfrmMain::refreshDataset(db::Dataset& dataset)
{
    return pageShowing(dataset).refresh(dataset);
}

void TfrmMain::Aktualisieren()
{
    uErrMessages::Enter(QStringLiteral("Aktualisieren"));
    refreshDatasets();
    uErrMessages::Leave();
}

std::set<QString> TfrmMain::shownTables()
{
    std::set<QString> tables;
    for (db::Dataset* dataset : shownDatasets())
        if (dataset->active())
            tables.insert(tableOf(*dataset));
    return tables;
}

void TfrmMain::takeNoteOfTables()
{
    FSeenSignatures.clear();
    for (const QString& table : shownTables())
        FSeenSignatures[table] = remembered(signatureOf(DB, table));
}

void TfrmMain::noticeOtherWorkstations()
{
    // A tick may come while a dialog asks about the current record: its rows must stay as they are.
    if (RefreshSeconds <= 0 || !DB.connected() || DB.linkLost() || QApplication::activeModalWidget())
        return;
    const QDateTime now = core::Clock::now();
    const qint64 since = FLastLook.isValid() ? FLastLook.secsTo(now) : RefreshSeconds;
    if (since >= 0 && since < RefreshSeconds) // a clock set back looks at once
        return;
    FLastLook = now;
    try {
        lookAtTables();
        FLookFailure.clear();
    } catch (const std::exception& error) {
        // A locked file or a statement the server refused: looked at again next time, and logged once.
        const QString failure = QString::fromUtf8(error.what());
        if (failure != FLookFailure)
            uErrMessages::WriteLog(QStringLiteral("Aktualisieren: ") + failure);
        FLookFailure = failure;
    }
}

void TfrmMain::lookAtTables()
{
    for (const QString& table : shownTables()) {
        const QString signature = signatureOf(DB, table);
        QString& seen = FSeenSignatures[table];
        if (!seen.isEmpty() && signature != seen)
            for (db::Dataset* dataset : shownDatasets())
                if (dataset->active() && tableOf(*dataset) == table)
                    FStaleDatasets.insert(dataset);
        seen = remembered(signature); // a dataset opened since the last look read it just now
    }
    refreshStaleDatasets();
}

void TfrmMain::refreshStaleDatasets()
{
    std::set<QString> read;
    for (auto it = FStaleDatasets.begin(); it != FStaleDatasets.end();) {
        db::Dataset& dataset = **it;
        if (dataset.active() && !refreshDataset(dataset)) {
            ++it; // being edited: read once the edit is over
            continue;
        }
        if (dataset.active())
            read.insert(tableOf(dataset));
        it = FStaleDatasets.erase(it);
    }
    if (!read.empty())
        refillPickLists(read);
}
