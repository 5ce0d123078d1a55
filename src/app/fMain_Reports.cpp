// The print button of every record page, the component's datasheet buttons and the address's web button.
#include "app/fMain.h"

#include "desktop/DocumentLinks.h"
#include "editing/AddressPage.h"
#include "editing/ComponentPage.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "reports/PrintButtons.h"
#include "ui/Guard.h"
#include "ui/SpeedButton.h"

#include <QAbstractButton>

// The pages and their record panels must exist before this runs: findChildren sees only panels
// already made, and tabBauteil and tabAdr are dereferenced at once. A panel added later would have
// a print button that does nothing.
void TfrmMain::wireReports()
{
    // The lookup reads recordActions when it is called, not here.
    FPrintButtons =
        std::make_unique<reports::PrintButtons>([this](QObject* sender) { return recordActions->FindQuery(sender); });
    for (recordkit::RecordPanel* panel : findChildren<recordkit::RecordPanel*>()) {
        QAbstractButton* print = panel->button(recordkit::RecordPanel::Print);
        // The button is also the connection's context object, so the connection ends with it.
        connect(print, &QAbstractButton::clicked, print,
                ui::guarded(print, [this, print] { FPrintButtons->spPrintClick(print); }));
    }
    FDocumentLinks = std::make_unique<desktop::DocumentLinks>(qBauteil, qAdr);
    tabBauteil->spHandbuch->onClick = [this] { FDocumentLinks->spHandbuchClick(); };
    tabBauteil->spHandbuchExec->onClick = [this] { FDocumentLinks->spHandbuchExecClick(); };
    tabAdr->spInternet->onClick = [this] { FDocumentLinks->spInternetClick(); };
}
