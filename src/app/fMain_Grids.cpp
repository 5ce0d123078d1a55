// Sorting by title click and saving as CSV on every grid, and the shared cell painter of the component-related
// grids.
#include "app/fMain.h"

#include "core/ProgramFile.h"
#include "core/ProgramFolders.h"
#include "reports/GridCsvSaving.h"
#include "ui/DBGrid.h"
#include "ui/GridPainting.h"
#include "ui/GridSorting.h"
#include "ui/Page.h"

void TfrmMain::wireGrids()
{
    FCsvSaving =
        std::make_unique<reports::GridCsvSaving>(core::ProgramFolders::path(core::ProgramFolders::Kind::PrintOuts));
    for (ui::DBGrid* grid : findChildren<ui::DBGrid*>()) {
        grid->onTitleClick = ui::grdTitleClick;
        FCsvSaving->attach(*grid);
    }
    FGridPainting = std::make_unique<ui::GridPainting>(qBauteil);
    for (ui::Page* page : FPages)
        for (ui::DBGrid* grid : page->componentGrids())
            FGridPainting->paint(*grid);
}
