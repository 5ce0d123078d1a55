// The BOM check page writes orders and stock: the order page and the stock sub-page show them at once.
#include "app/fMain.h"

#include "bompage/BomPage.h"

void TfrmMain::wireBom()
{
    tabStueckliste->ordersChanged = [this] { readAgain(qBestell); };
    tabStueckliste->stockChanged = [this] { readAgain(qBLager); };
    tabStueckliste->stockBooking = [this] { qBLager.checkBrowseMode(); };
}
