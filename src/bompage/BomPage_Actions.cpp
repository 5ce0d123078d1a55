// What the user does with a check: order the shortage, book a build out of stock, take a build back.
#include "bompage/BomPage.h"

#include "bom/BomCheck.h"
#include "bom/BuildBooking.h"
#include "bom/ShortageOrders.h"
#include "stockpage/ComponentMovement.h"
#include "ui/Dialogs.h"
#include "ui/StatusFeedback.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLocale>
#include <QSpinBox>
#include <QTableWidget>
#include <stdexcept>

namespace bompage {

namespace {

// The columns of grdBomEntnahme from left to right; the order has to match the four headers that
// createControls() sets.
enum WithdrawalColumn
{
    ComponentName,
    Box,
    InStock,
    Quantity
};

// The name cell carries the component's and the stock entry's IDs under these roles. withdrawals()
// reads them back from there, as the visible texts do not identify the entry to book.
constexpr int ComponentRole = Qt::UserRole;
constexpr int StockEntryRole = Qt::UserRole + 1;

// A cell the user can read but not edit; in the withdrawal grid only the quantity is created
// without it.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// With orders, the question and one line per order come first, then the components without a
// supplier. Without orders only the second part remains, and trimmed() removes the blank lines it
// starts with.
QString draftText(const bom::ShortageDraft& draft)
{
    QStringList lines;
    for (const bom::DraftOrder& order : draft.orders)
        lines << QStringLiteral("%1: %2 Stück, Bestell-Nr. %3")
                     .arg(order.componentName)
                     .arg(order.quantity)
                     .arg(order.orderNumber.isEmpty() ? QStringLiteral("-") : order.orderNumber);
    QString text = lines.isEmpty()
                       ? QString()
                       : QStringLiteral("Diese Bestellungen (Status offen) anlegen?\n\n") + lines.join(u'\n');
    if (!draft.withoutSupplier.isEmpty())
        text += QStringLiteral("\n\nOhne Lieferanten-Eintrag, nicht bestellt:\n") + draft.withoutSupplier.join(u'\n');
    return text.trimmed();
}

// A component's stock as the check counted it, over the entries that hold any.
qint64 checkedStock(const bom::BomCheck& check, int component)
{
    // The first line with the component gives the answer; the lines are not added up, so a
    // component used on two lines is not counted twice. A component on no line has 0.
    for (const bom::CheckLine& line : check.lines())
        if (line.match.component == component) {
            qint64 stock = 0;
            // Entries below zero count as 0: 5, -2 and 3 give 8, not 6.
            for (const bom::StockPlace& place : line.places)
                stock += std::max(0, place.quantity);
            return stock;
        }
    return 0;
}

} // namespace

void BomPage::orderShortage()
{
    if (!check())
        return;
    // The draft is only shown; orders are written by placeOrders() after the user has agreed.
    const bom::ShortageDraft draft = bom::draftShortageOrders(DB, *check());
    if (draft.orders.empty()) {
        ui::Dialogs::showMessage(draft.withoutSupplier.isEmpty() ? QStringLiteral("Nichts zu bestellen.")
                                                                 : draftText(draft));
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Fehlmengen bestellen"), draftText(draft), ui::MsgKind::Confirmation,
                                ui::mbYes | ui::mbNo) != ui::mbYes)
        return;
    // What was really placed can differ from the draft the user saw, so both are compared and the
    // difference is told below.
    const std::vector<bom::DraftOrder> placed = bom::placeOrders(DB, draft.orders);
    const QString changed = bom::placedDifference(draft.orders, placed);
    ui::StatusFeedback::show(QStringLiteral("%1 Bestellung(en) angelegt.").arg(placed.size()));
    // Counted anew before the message, so the page behind the box already shows the new orders.
    recount();
    if (!changed.isEmpty())
        ui::Dialogs::showMessage(QStringLiteral("Nicht alles wie angezeigt bestellt:\n") + changed);
    if (ordersChanged)
        ordersChanged();
}

void BomPage::bookBuild()
{
    if (!check())
        return;
    // Read from the grid, so the user's changed quantities are booked. An entry that is not a
    // quantity throws here, before any question is asked.
    const std::vector<bom::Withdrawal> plan = withdrawals();
    // Told before the question; the booking asks the database again at the moment it books.
    const QStringList refusals =
        bom::buildRefusals(*check(), plan, [this](int component) { return checkedStock(*check(), component); });
    if (!refusals.isEmpty()) {
        ui::Dialogs::showMessage(bom::refusalMessage(check()->boards(), refusals));
        return;
    }
    QStringList lines;
    // Rows with quantity 0 are left out of the question only; bookBuild() gets the whole plan.
    for (const bom::Withdrawal& w : plan)
        if (w.quantity > 0)
            lines << QStringLiteral("%1 aus %2: %3").arg(w.componentName, w.box).arg(w.quantity);
    if (lines.isEmpty()) {
        ui::Dialogs::showMessage(QStringLiteral("Nichts auszubuchen."));
        return;
    }
    // Only the last suffix is dropped: `regler.v2.csv` is recorded as `regler.v2`.
    const QString board = QFileInfo(check()->file().fileName).completeBaseName();
    if (ui::Dialogs::messageDlg(
            QStringLiteral("Als gebaut ausbuchen"),
            QStringLiteral("%1 Platine(n) „%2“ ausbuchen?\n\n%3").arg(check()->boards()).arg(board, lines.join(u'\n')),
            ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo) != ui::mbYes)
        return;
    try {
        bom::bookBuild(DB, *check(), board, plan);
    } catch (...) {
        // This also fills the withdrawal grid from a new plan, so quantities the user typed are
        // replaced. The error is then passed on to the guard around the button.
        recount(); // shows what the stock holds now
        throw;
    }
    ui::StatusFeedback::show(QStringLiteral("%1 Platine(n) „%2“ ausgebucht.").arg(check()->boards()).arg(board));
    recount();
    if (stockChanged)
        stockChanged();
}

void BomPage::undoSelectedBuild()
{
    // Builds already taken back carry 0 as their data, and an empty list gives 0 as well; both
    // stop here.
    const int build = cboBomBauten->currentData().toInt();
    if (build <= 0)
        return;
    if (ui::Dialogs::messageDlg(
            QStringLiteral("Bau zurücknehmen"),
            QStringLiteral("%1 zurücknehmen und alle Teile wieder einbuchen?").arg(cboBomBauten->currentText()),
            ui::MsgKind::Confirmation, ui::mbYes | ui::mbNo) != ui::mbYes)
        return;
    // Kept before the list is filled anew, after which the current text may belong to another
    // build.
    const QString undone = cboBomBauten->currentText();
    bom::undoBuild(DB, build);
    ui::StatusFeedback::show(QStringLiteral("Zurückgenommen: %1").arg(undone));
    recount();
    // recount() does nothing while no bill of materials is open, yet a build can be taken back
    // then too; without this call the list would still show it as not taken back.
    showBuilds();
    if (stockChanged)
        stockChanged();
}

void BomPage::bookLineMovement(bool takeOut)
{
    const int row = grdBom->currentRow();
    // The current row is -1 when no cell is selected. Grid row and line number are the same, since
    // showCheck() fills one row per line in order.
    if (!check() || row < 0 || row >= int(check()->lines().size()))
        return;
    const int component = check()->lines().at(std::size_t(row)).match.component;
    if (component <= 0) {
        ui::Dialogs::showMessage(QStringLiteral("Der Zeile ist kein Bauteil zugeordnet."));
        return;
    }
    if (stockBooking)
        stockBooking();
    using Direction = stockpage::MovementDialog::Direction;
    if (!stockpage::bookComponentMovement(DB, component, takeOut ? Direction::TakeOut : Direction::PutIn, this))
        return;
    recount();
    // recount() clears and refills the grid, so the line is made current again and the next
    // movement can follow at once.
    grdBom->setCurrentCell(row, 0);
    if (stockChanged)
        stockChanged();
}

// Plans anew from the check and overwrites the grid. As showCheck() calls this, each recount or
// new assignment discards quantities the user has typed.
void BomPage::showWithdrawals()
{
    const std::vector<bom::Withdrawal> plan = bom::planBuild(*check());
    grdBomEntnahme->setRowCount(int(plan.size()));
    for (int r = 0; r < int(plan.size()); ++r) {
        const bom::Withdrawal& w = plan[std::size_t(r)];
        auto* name = fixedItem(w.componentName);
        name->setData(ComponentRole, w.component);
        name->setData(StockEntryRole, w.stockEntry);
        grdBomEntnahme->setItem(r, ComponentName, name);
        grdBomEntnahme->setItem(r, Box, fixedItem(w.box));
        grdBomEntnahme->setItem(r, InStock, fixedItem(QString::number(w.inStock)));
        grdBomEntnahme->setItem(r, Quantity, new QTableWidgetItem(QString::number(w.quantity)));
    }
    grdBomEntnahme->resizeColumnsToContents();
}

// The way back from showWithdrawals(): one Withdrawal per grid row, in grid order. Quantity 0 is
// allowed and stays in the plan; an empty cell, `-1` or `1.5` throws with the row number counted
// from 1.
std::vector<bom::Withdrawal> BomPage::withdrawals() const
{
    std::vector<bom::Withdrawal> plan;
    for (int r = 0; r < grdBomEntnahme->rowCount(); ++r) {
        const QTableWidgetItem* name = grdBomEntnahme->item(r, ComponentName);
        bool ok = false;
        const int quantity = grdBomEntnahme->item(r, Quantity)->text().trimmed().toInt(&ok);
        if (!ok || quantity < 0)
            throw std::runtime_error(QStringLiteral("Entnahme „%1“ in Zeile %2 ist keine Stückzahl")
                                         .arg(grdBomEntnahme->item(r, Quantity)->text())
                                         .arg(r + 1)
                                         .toStdString());
        // Filled by position in the order of Withdrawal's members: the quantity comes before the
        // stock, the reverse of the grid's columns.
        plan.push_back({name->data(ComponentRole).toInt(), name->text(), name->data(StockEntryRole).toInt(),
                        grdBomEntnahme->item(r, Box)->text(), quantity,
                        grdBomEntnahme->item(r, InStock)->text().toInt()});
    }
    return plan;
}

// Clearing drops the user's choice, and the first build added becomes the current one. An entry
// reads like `Bau 7 vom …: 5 × regler`, with a suffix when it was taken back.
void BomPage::showBuilds()
{
    cboBomBauten->clear();
    for (const bom::RecordedBuild& build : bom::recordedBuilds(DB))
        cboBomBauten->addItem(
            QStringLiteral("Bau %1 vom %2: %3 × %4%5")
                .arg(build.id)
                .arg(QLocale(QLocale::German).toString(build.when, QStringLiteral("dd.MM.yyyy HH:mm")))
                .arg(build.boards)
                .arg(build.board, build.undone ? QStringLiteral(" (zurückgenommen)") : QString()),
            build.undone ? 0 : build.id);
}

} // namespace bompage
