// Seeing what other workstations did: "Aktualisieren" (F5) reads the datasets anew, and the tick notices by itself
// that a shown table changed. Neither touches a dataset that is being edited.
#include "app/fMain.h"

#include "core/Clock.h"
#include "core/uErrMessages.h"
#include "db/SqlTable.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <set>

namespace {

// Its row count, latest change and largest key: one cheap look that differs after any insert, delete or save.
QString signatureOf(db::Connection& DB, const QString& table)
{
    db::Dataset look(DB, QStringLiteral("qLook"), true);
    look.setSql(QStringLiteral("SELECT COUNT(*) AS n, MAX(AendDatum) AS d, MAX(ID) AS k FROM `%1`").arg(table));
    look.open();
    return look.field(0).asString() + u'|' + look.field(1).asString() + u'|' + look.field(2).asString();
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
    const QStringList recordPages{QStringLiteral("tabBauteil"), QStringLiteral("tabBestell"), QStringLiteral("tabCase"),
                                  QStringLiteral("tabKiste"),   QStringLiteral("tabAdr"),     QStringLiteral("tabTyp")};
    for (int i = 0; i < pgMain->count(); ++i) {
        QWidget* page = pgMain->widget(i);
        if (!recordPages.contains(page->objectName()))
            continue;
        page->addAction(action);
        page->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (ui::DBGrid* grid : page->findChildren<ui::DBGrid*>())
            grid->addAction(action);
    }
}

std::vector<db::Dataset*> TfrmMain::shownDatasets()
{
    return {&qAdr, &qCase, &qKiste, &qTyp, &qBauteil, &qBLager, &qBAdr, &qBestell, &qRAdr, &qRCase, &qRKiste};
}

bool TfrmMain::refreshDatasets(const QString& table)
{
    bool all = true;
    for (db::Dataset* dataset : shownDatasets()) {
        if (!dataset->active() || (!table.isEmpty() && tableOf(*dataset) != table))
            continue;
        if (!dataset->refresh())
            all = false;
        else if (dataset == &qTyp && TypTreeOpen)
            TypTreeOpen();
    }
    refillPickLists(table);
    return all;
}

void TfrmMain::Aktualisieren()
{
    uErrMessages::Enter(QStringLiteral("Aktualisieren"));
    refreshDatasets(QString());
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
        FSeenSignatures[table] = signatureOf(DB, table);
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
    for (const QString& table : shownTables()) {
        const QString signature = signatureOf(DB, table);
        QString& seen = FSeenSignatures[table];
        if (seen.isEmpty())
            seen = signature; // a dataset opened since the last look read it just now
        else if (signature != seen && refreshDatasets(table))
            seen = signature; // else looked at again next time, when the edit is over
    }
}
