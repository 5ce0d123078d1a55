/*
 * Ties the picture controls of the component, package and stock pages to their data and to one
 * modal viewer. createPages runs the wiring once the pages exist, because the holders take the
 * pages' panels, buttons and image controls. The window's destructor releases the holders before
 * it deletes the pages.
 */
#include "app/fBild.h"
#include "app/fMain.h"
#include "editing/CasePage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "pictures/OwnerPicture.h"
#include "pictures/StockCasePicture.h"

// The three picture places of the pages, their menus and the viewer they open.
void TfrmMain::wirePictures()
{
    picBauteil = std::make_unique<pictures::OwnerPicture>(
        pictures::OwnerPictureParts{qBauteil, dsFoto, QStringLiteral("bauteil"), QString(), tabBauteil->Panel10,
                                    tabBauteil->btnBauteilBild, tabBauteil->imgBauteil, stBar});
    picCase = std::make_unique<pictures::OwnerPicture>(
        pictures::OwnerPictureParts{qCase, dsFoto1, QStringLiteral("case"), QStringLiteral("1"), tabCase->Panel15,
                                    tabCase->btnCaseBild, tabCase->imgCase, stBar});
    // resetRememberedKeys writes to this object without a null check, so it must be built before
    // that runs.
    picCaseBauteil = std::make_unique<pictures::StockCasePicture>(dsBLager, tabBauteil->tabBLager->Panel18,
                                                                  tabBauteil->tabBLager->imgCaseBauteil);
    // ShowPicture returns only when the user has closed the viewer.
    const auto openViewer = [this](const QPixmap& picture) { TfrmBild::ShowPicture(this, picture); };
    picBauteil->openViewer = openViewer;
    picCase->openViewer = openViewer;
    picCaseBauteil->openViewer = openViewer;
}

// They hold the window's data sources: gone before them.
void TfrmMain::releasePictures()
{
    picBauteil.reset();
    picCase.reset();
    picCaseBauteil.reset();
}
