// The page "Lagerbuch": the component page shows a component's history there, and a taking back there changes
// what the stock sub-page shows.
#include "app/fMain.h"

#include "db/OwnTables.h"
#include "editing/BoxPage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "reports/GridCsvSaving.h"
#include "stock/MinimumStock.h"
#include "stockpage/LedgerPage.h"
#include "ui/DBGrid.h"
#include "ui/GridSorting.h"

void TfrmMain::wireLedger()
{
    // Its letter is one the component's sub-pages ("Lager / Gehäuse", "Adresse") and the menus do not need.
    pgMain->setTabText(pgMain->indexOf(tabLagerbuch), QStringLiteral("Lagerbu&ch"));
    tabLagerbuch->stockChanged = [this] { readAgain(qBLager); };
    tabLagerbuch->ordersChanged = [this] { readAgain(qBestell); };
    tabLagerbuch->gridOpened = [this](ui::DBGrid& grid) {
        grid.onTitleClick = ui::grdTitleClick;
        FCsvSaving->attach(grid);
    };
    tabBauteil->tabBLager->showHistory = [this](const QString& component) {
        tabLagerbuch->showComponent(component);
        pgMain->setCurrentWidget(tabLagerbuch);
    };
    tabKiste->showHistory = [this](const QString& box) {
        tabLagerbuch->showBox(box);
        pgMain->setCurrentWidget(tabLagerbuch);
    };
}

// At the start, in the status bar (the log's newest line): how many components lack stock by their minimum. Asks
// only a database that keeps minimums, so connecting makes no table.
void TfrmMain::reportBelowMinimum()
{
    if (!db::tableExists(DB, QStringLiteral("mindestbestand")))
        return;
    if (const std::size_t below = stock::belowMinimum(DB).size())
        Log(QStringLiteral("%1 Bauteil(e) unter dem Mindestbestand: „Nachbestellen“ auf der Seite „Lagerbuch“")
                .arg(below));
}
