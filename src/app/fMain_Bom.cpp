// The BOM check page writes orders and stock: the order page and the stock sub-page show them at once.
#include "app/fMain.h"

#include "bompage/BomPage.h"

namespace {

void reopen(db::Dataset& dataset)
{
    if (!dataset.active())
        return;
    dataset.close();
    dataset.open();
}

} // namespace

void TfrmMain::wireBom()
{
    tabStueckliste->ordersChanged = [this] { reopen(qBestell); };
    tabStueckliste->stockChanged = [this] { reopen(qBLager); };
    tabStueckliste->stockBooking = [this] { qBLager.checkBrowseMode(); };
}
