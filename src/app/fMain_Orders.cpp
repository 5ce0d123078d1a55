// The order buttons of the component page and its sub-pages, entering the order page, and refilling the pick lists
// that are filled by hand (the order page's, the supplier sub-page's) after a refresh.
#include "app/fMain.h"

#include "core/uErrMessages.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "editing/SupplierSubPage.h"
#include "orders/OrderPage.h"
#include "ui/DBEdit.h"
#include "ui/Guard.h"
#include "ui/Page.h"
#include "ui/StatusFeedback.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

// The field's integer, 0 for null or a closed dataset: an order button stores 0 rather than null.
QVariant keyOf(db::Dataset& dataset, const char* name)
{
    return dataset.fieldByName(QString::fromUtf8(name)).asInteger();
}

// The fields every order button fills: the current component and its name.
std::vector<std::pair<QString, QVariant>> componentOrder(db::Dataset& qBauteil)
{
    return {{QStringLiteral("Bauteil_ID"), keyOf(qBauteil, "ID")},
            {QStringLiteral("Bezeichnung"), qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString()}};
}

} // namespace

void TfrmMain::wireOrders()
{
    // The page is the context: nothing reaches it once it is gone.
    connect(pgMain, &QTabWidget::currentChanged, tabBestell,
            ui::guarded(pgMain, [this] { tabBestell->pgMainChange(pgMain); }));
    const std::pair<QPushButton*, void (TfrmMain::*)()> buttons[] = {
        {tabBauteil->btnBestellBauteil1, &TfrmMain::btnBestellBauteil1Click},
        {tabBauteil->tabBLager->btnBestellBauteil2, &TfrmMain::btnBestellBauteil2Click},
        {tabBauteil->tabBAdr->btnBestellBauteil3, &TfrmMain::btnBestellBauteil3Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, button, ui::guarded(button, [this, handler] { (this->*handler)(); }));
}

// The lists of a page follow the datasets: refreshed after them, from what they now hold.
void TfrmMain::refillPickLists(const std::set<QString>& tables)
{
    for (ui::Page* page : FPages)
        page->refillPickLists(tables);
}

void TfrmMain::orderAndShow(const std::vector<std::pair<QString, QVariant>>& values)
{
    tabBestell->appendOrder(values);
    pgMain->setCurrentWidget(tabBestell);
    tabBestell->dbedBestellMenge->setFocus();
    ui::StatusFeedback::show(QStringLiteral("Bestellung angelegt: bitte die Menge eintragen."));
}

void TfrmMain::btnBestellBauteil1Click()
{
    uErrMessages::Enter(QStringLiteral("btnBestellBauteil1Click"));
    orderAndShow(componentOrder(qBauteil));
    uErrMessages::Leave();
}

void TfrmMain::btnBestellBauteil2Click()
{
    uErrMessages::Enter(QStringLiteral("btnBestellBauteil2Click"));
    auto values = componentOrder(qBauteil);
    values.insert(values.end(),
                  {{QStringLiteral("BauteilLager_ID"), keyOf(qBLager, "ID")}, {QStringLiteral("Status"), 0}});
    orderAndShow(values);
    uErrMessages::Leave();
}

void TfrmMain::btnBestellBauteil3Click()
{
    uErrMessages::Enter(QStringLiteral("btnBestellBauteil3Click"));
    auto values = componentOrder(qBauteil);
    values.insert(values.end(),
                  {{QStringLiteral("BauteilLager_ID"), keyOf(qBAdr, "BauteilLager_ID")},
                   {QStringLiteral("BauteilAdr_ID"), keyOf(qBAdr, "ID")},
                   {QStringLiteral("Lief1_Adr_ID"), keyOf(qBAdr, "Adr_ID")},
                   {QStringLiteral("Lief1_BestellNr"), qBAdr.fieldByName(QStringLiteral("BestellNr")).asString()},
                   {QStringLiteral("Status"), 0}});
    orderAndShow(values);
    uErrMessages::Leave();
}
