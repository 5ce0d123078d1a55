// "Etiketten drucken …": from the menu for the page shown, and from the context menus of the grids of boxes,
// components and stock entries, for the rows selected there.

#include "app/ConfigurationFile.h"
#include "app/fMain.h"

#include "core/uErrMessages.h"
#include "editing/BoxPage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "labelpage/LabelPrintDialog.h"
#include "ui/DBGrid.h"
#include "ui/Guard.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace {

using Kind = labels::OwnCode::Kind;

// The keys of the rows selected in a grid; the current row when none is.
QList<int> selectedKeys(ui::DBGrid& grid)
{
    db::Dataset* dataset = grid.dataSource() ? grid.dataSource()->dataset() : nullptr;
    if (!dataset || !dataset->active() || dataset->isEmpty())
        return {};
    QList<int> keys;
    const QModelIndexList rows = grid.selectionModel() ? grid.selectionModel()->selectedRows() : QModelIndexList();
    for (const QModelIndex& row : rows) {
        const db::Dataset::RowScope scope(*dataset, row.row());
        keys << dataset->fieldByName(QStringLiteral("ID")).asInteger();
    }
    if (keys.isEmpty())
        keys << dataset->fieldByName(QStringLiteral("ID")).asInteger();
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

void TfrmMain::wireLabels()
{
    QAction* menuEntry = mnDatei->addAction(QStringLiteral("&Etiketten drucken …"));
    menuEntry->setObjectName(QStringLiteral("mnEtiketten"));
    connect(menuEntry, &QAction::triggered, this, ui::guarded(this, [this] { printLabelsOfCurrentPage(); }));
    const std::pair<ui::DBGrid*, Kind> grids[] = {{tabKiste->grdKiste, Kind::Box},
                                                  {tabBauteil->grdBauteil, Kind::Component},
                                                  {tabBauteil->tabBLager->grdBLager, Kind::StockEntry}};
    for (const auto& [grid, kind] : grids) {
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection); // labels for several rows at once
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* action = new QAction(QStringLiteral("Etiketten drucken …"), grid);
        action->setObjectName(QStringLiteral("mnEtiketten_") + grid->objectName());
        connect(action, &QAction::triggered, this,
                ui::guarded(this, [this, grid = grid, kind = kind] { openLabelDialog(kind, selectedKeys(*grid)); }));
        grid->addAction(action);
    }
}

// The page shown decides, whatever control has the focus (the menu may have taken it): its boxes, or on the component
// page its stock entries when their sub-page is shown, else its components.
void TfrmMain::printLabelsOfCurrentPage()
{
    if (pgMain->currentWidget() == tabKiste) {
        openLabelDialog(Kind::Box, selectedKeys(*tabKiste->grdKiste));
    } else if (pgMain->currentWidget() == tabBauteil) {
        if (tabBauteil->pgBauteil->currentWidget() == tabBauteil->tabBLager)
            openLabelDialog(Kind::StockEntry, selectedKeys(*tabBauteil->tabBLager->grdBLager));
        else
            openLabelDialog(Kind::Component, selectedKeys(*tabBauteil->grdBauteil));
    }
}

void TfrmMain::openLabelDialog(labels::OwnCode::Kind kind, const QList<int>& ids)
{
    if (ids.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("openLabelDialog"));
    auto* dialog = new labelpage::LabelPrintDialog(DB, {kind, ids}, configurationFileName(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open(); // modal to the window, without a loop of its own
    uErrMessages::Leave();
}
