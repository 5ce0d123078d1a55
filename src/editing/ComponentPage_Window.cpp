// What the main window asks of the component page and its stock and supplier sub-pages.
#include "editing/ComponentPage.h"

#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/StockSubPage.h"
#include "editing/SupplierSubPage.h"
#include "recordkit/RecordPanel.h"

namespace editing {

// The lookup lists are shown by the stock and supplier sub-pages' combos and display texts.
std::vector<db::Dataset*> ComponentPage::shownDatasets()
{
    return {&FqBauteil, &FqBLager, &FqBAdr, FData.dsRAdr.dataset(), FData.dsRCase.dataset(), FData.dsRKiste.dataset()};
}

std::vector<db::Dataset*> ComponentPage::datasets()
{
    std::vector<db::Dataset*> all = shownDatasets();
    all.push_back(&FData.qFoto); // read by the component's picture as the component changes
    return all;
}

ui::Page::RecordContainers ComponentPage::recordContainers()
{
    return {{panTopBauteil->objectName(), &FqBauteil},          {objectName(), &FqBauteil},
            {tabBLager->panTopBLager->objectName(), &FqBLager}, {tabBLager->objectName(), &FqBLager},
            {tabBAdr->panTopBAdr->objectName(), &FqBAdr},       {tabBAdr->objectName(), &FqBAdr}};
}

std::vector<ui::DBGrid*> ComponentPage::componentGrids()
{
    return {grdBauteil, tabBLager->grdBLager, tabBAdr->grdBLager1};
}

void ComponentPage::openAtConnect()
{
    FqBauteil.open();
}

void ComponentPage::refillPickLists(const std::set<QString>& tables)
{
    tabBAdr->refreshLists(tables);
}

} // namespace editing
