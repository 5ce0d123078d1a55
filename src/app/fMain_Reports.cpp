// The print button of every record page, the component's datasheet buttons and the address's web button.
#include "app/fMain.h"

#include "editing/AddressPage.h"
#include "editing/ComponentPage.h"
#include "editing/RecordButtons.h"
#include "editing/RecordPanel.h"
#include "reports/DocumentLinks.h"
#include "reports/PrintButtons.h"
#include "ui/Guard.h"
#include "ui/SpeedButton.h"

#include <QAbstractButton>

// Works on pages that exist already: the loop searches this window's children once, so a record
// panel created later would have no working print button.
void TfrmMain::wireReports()
{
    // The query is looked up when a sender is passed in, not here, so recordButtons is read at the
    // time of the click.
    FPrintButtons =
        std::make_unique<reports::PrintButtons>([this](QObject* sender) { return recordButtons->FindQuery(sender); });
    for (editing::RecordPanel* panel : findChildren<editing::RecordPanel*>()) {
        QAbstractButton* print = panel->button(editing::RecordPanel::Print);
        // The button goes along as the sender, because the lookup above finds the query by it.
        connect(print, &QAbstractButton::clicked, print,
                ui::guarded(print, [this, print] { FPrintButtons->spPrintClick(print); }));
    }
    FDocumentLinks = std::make_unique<reports::DocumentLinks>(qBauteil, qAdr);
    tabBauteil->spHandbuch->onClick = [this] { FDocumentLinks->spHandbuchClick(); };
    tabBauteil->spHandbuchExec->onClick = [this] { FDocumentLinks->spHandbuchExecClick(); };
    tabAdr->spInternet->onClick = [this] { FDocumentLinks->spInternetClick(); };
}
