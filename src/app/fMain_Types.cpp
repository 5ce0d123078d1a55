// The type tree meets the component page: choosing a component's type and filtering the components by type.
#include "app/fMain.h"

#include "app/fTypAuswahl.h"
#include "core/uErrMessages.h"
#include "editing/ComponentPage.h"
#include "editing/TypePage.h"
#include "ui/SpeedButton.h"
#include "ui/TypeTreeView.h"

namespace {
const QString tree_typ_ID = QStringLiteral("tree_typ_ID");
}

void TfrmMain::wireTypes()
{
    tabBauteil->spBauteilTyp->onClick = [this] { spBauteilTypClick(); };
    tabBauteil->spFilterTyp->onClick = [this] { spFilterTypClick(); };
}

// The component is not posted: the chosen type waits for the record buttons like any other change.
void TfrmMain::spBauteilTypClick()
{
    uErrMessages::Enter(QStringLiteral("spBauteilTypClick"));
    auto frmTypAuswahl = std::make_unique<TfrmTypAuswahl>(this);
    frmTypAuswahl->tvTyp->copyFrom(*tabTyp->tvTyp);
    db::Field& type = qBauteil.fieldByName(tree_typ_ID);
    if (QTreeWidgetItem* node = frmTypAuswahl->tvTyp->findNodeByKey(type.asInteger()))
        frmTypAuswahl->tvTyp->selectNode(node);
    const int chosen = frmTypAuswahl->exec() == QDialog::Accepted ? frmTypAuswahl->SelectedTypID : 0;
    if (chosen > 0 && chosen != type.asInteger()) {
        if (!qBauteil.editing())
            qBauteil.edit();
        type.readOnly = false;
        type.setAsInteger(chosen);
        type.readOnly = true;
    }
    uErrMessages::Leave();
}

// Only components of exactly the current component's type remain while the button is down; subtypes are
// not included. A component without a type gives an empty value, which matches no component.
void TfrmMain::spFilterTypClick()
{
    uErrMessages::Enter(QStringLiteral("spFilterTypClick"));
    // One reading of the list either way: the expression is taken while it does not filter.
    const QString expression = tree_typ_ID + QLatin1Char('=') + qBauteil.fieldByName(tree_typ_ID).asString();
    if (tabBauteil->spFilterTyp->down()) {
        qBauteil.setFilter(expression);
        qBauteil.setFiltered(true);
    } else {
        qBauteil.setFiltered(false);
        qBauteil.setFilter(expression);
    }
    uErrMessages::Leave();
}
