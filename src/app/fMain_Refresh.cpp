// Seeing what other workstations did: "Aktualisieren" (F5) reads the datasets anew, and the tick notices by itself
// that a shown table changed. Neither touches a dataset that is being edited.
#include "app/fMain.h"

#include "core/Clock.h"
#include "core/uErrMessages.h"
#include "db/SqlTable.h"
#include "db/TableChanges.h"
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
    for (const auto& [table, signature] : db::lastWriteMarks(DB, shownTables()))
        FSeenSignatures[table] = remembered(signature);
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
    for (const auto& [table, signature] : db::lastWriteMarks(DB, shownTables())) {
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

void TfrmMain::readAgain(db::Dataset& dataset)
{
    if (!dataset.refresh())
        FStaleDatasets.insert(&dataset);
}
