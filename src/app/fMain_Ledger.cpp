// The page "Lagerbuch": the component page shows a component's history there, and a taking back there changes
// what the stock sub-page shows.
#include "app/fMain.h"

#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "stockpage/LedgerPage.h"

void TfrmMain::wireLedger()
{
    tabLagerbuch->stockChanged = [this] { qBLager.refresh(); };
    tabLagerbuch->ordersChanged = [this] { qBestell.refresh(); };
    tabBauteil->tabBLager->showHistory = [this](const QString& component) {
        tabLagerbuch->showComponent(component);
        pgMain->setCurrentWidget(tabLagerbuch);
    };
}
