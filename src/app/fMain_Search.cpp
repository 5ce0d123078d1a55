// The search page and the quick search meet the component page.
#include "app/fMain.h"

#include "core/uErrMessages.h"
#include "editing/ComponentPage.h"
#include "search/QuickSearch.h"
#include "search/SearchPage.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QLineEdit>
#include <QTabWidget>

void TfrmMain::wireSearch()
{
    tabSuche->grdSuche->onDblClick = [this](ui::DBGrid&) { grdSucheDblClick(); };
    // A movement booked on the search page: a stock entry edited on the component page is saved first, and shows
    // the new quantity after.
    tabSuche->stockBooking = [this] { qBLager.checkBrowseMode(); };
    tabSuche->stockChanged = [this] { qBLager.refresh(); };
    FQuickSearch = std::make_unique<search::QuickSearch>(qBauteil);
    QLineEdit* edSchnellsuche = tabBauteil->edSchnellsuche;
    connect(edSchnellsuche, &QLineEdit::textChanged, edSchnellsuche,
            ui::guarded(edSchnellsuche, [this](const QString& text) { FQuickSearch->edSchnellsucheChange(text); }));
}

// The type filter goes off first, so the component can be shown whatever its type; a hit deleted since the
// search is not found, and then nothing else happens.
void TfrmMain::grdSucheDblClick()
{
    uErrMessages::Enter(QStringLiteral("grdSucheDblClick"));
    showComponent(qSuch.active() && !qSuch.isEmpty() ? qSuch.fieldByName(QStringLiteral("ID")).asInteger() : 0);
    uErrMessages::Leave();
}
