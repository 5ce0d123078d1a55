// The BOM check page writes orders and stock: the order page and the stock sub-page show them at once.
#include "app/fMain.h"

#include "bompage/BomPage.h"

void TfrmMain::wireBom()
{
<<<<<<< HEAD
    tabStueckliste->ordersChanged = [this] { reopen(qBestell); };
    tabStueckliste->stockChanged = [this] { reopen(qBLager); };
    tabStueckliste->stockBooking = [this] { qBLager.checkBrowseMode(); };
=======
    tabStueckliste->ordersChanged = [this] { readAgain(qBestell); };
    tabStueckliste->stockChanged = [this] { readAgain(qBLager); };
>>>>>>> review28
}
