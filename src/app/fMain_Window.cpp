// What the main window adds to its pages: the question about input not saved yet at closing, the keys of the
// record pages, a letter for every tab, a size that fits the screen, and the first steps on an empty database.
#include "app/CloseGuard.h"
#include "app/EmptyDatabaseHint.h"
#include "app/Mnemonics.h"
#include "app/PendingEdits.h"
#include "app/RecordShortcuts.h"
#include "app/ScreenFit.h"
#include "app/fMain.h"
#include "recordkit/RecordPanel.h"
#include "ui/StatusFeedback.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>

void TfrmMain::wireWindow()
{
    // Records are edited on the pages with record buttons: their panels name the data sources.
    std::vector<db::DataSource*> edited;
    for (recordkit::RecordPanel* panel : pgMain->findChildren<recordkit::RecordPanel*>())
        edited.push_back(&panel->dataSource());
    pendingEdits = new PendingEdits(*pgMain, edited);
    FCloseGuard = std::make_unique<CloseGuard>(*pendingEdits, this);
    new RecordShortcuts(*this);
    // The sub-pages of the first pages choose their letters first: the component's sub-pages are used most.
    QList<QTabWidget*> inner = pgMain->findChildren<QTabWidget*>();
    const auto pageIndex = [this](QWidget* w) {
        while (w && w->parentWidget() && w->parentWidget()->parentWidget() != pgMain)
            w = w->parentWidget();
        return pgMain->indexOf(w);
    };
    std::stable_sort(inner.begin(), inner.end(),
                     [&](QTabWidget* a, QTabWidget* b) { return pageIndex(a) < pageIndex(b); });
    QList<QTabWidget*> tabWidgets{pgMain};
    tabWidgets += inner;
    QSet<QChar> menuLetters;
    for (const QAction* menu : menuBar()->actions())
        menuLetters.insert(mnemonicOf(menu->text()));
    giveMnemonics(tabWidgets, menuLetters);
    new ScreenFit(*this);
    new EmptyDatabaseHint(*this);
    ui::StatusFeedback::setStatusBar(stBar);
    wireDatabase();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (FCloseGuard->mayClose())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}
