// What the main window adds to its pages: the question about input not saved yet at closing, the keys of the
// record pages, a letter for every tab, and a size that fits the screen.
#include "app/CloseGuard.h"
#include "app/Mnemonics.h"
#include "app/PendingEdits.h"
#include "app/RecordShortcuts.h"
#include "app/ScreenFit.h"
#include "app/fMain.h"
#include "ui/StatusFeedback.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <algorithm>

void TfrmMain::wireWindow()
{
    pendingEdits =
        new PendingEdits(*pgMain, {&dsBauteil, &dsBLager, &dsBAdr, &dsBestell, &dsCase, &dsKiste, &dsAdr, &dsTyp});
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
    giveMnemonics(tabWidgets);
    new ScreenFit(*this);
    ui::StatusFeedback::setStatusBar(stBar);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (FCloseGuard->mayClose())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}
