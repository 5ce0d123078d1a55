// The order states on the order page: the status field's colour, the squares, the state filter, the grid's
// colours and the booking of a delivered order into stock.
#include "orders/OrderPage.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "orders/OrderStates.h"
#include "orders/StateSquare.h"
#include "orders/StockBooking.h"
#include "ui/CellPaint.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/SpeedButton.h"

#include <QPushButton>

namespace orders {

namespace {
const QString StatusField = QStringLiteral("Status");
const QColor Navy(0, 0, 128);
} // namespace

// Runs on every data change, so colour and button follow a state change before the order is saved.
void OrderPage::StateWork()
{
    QPalette colours = dbBestelltStatus->palette();
    colours.setColor(QPalette::Base, StatusColour(field(StatusField), palette().color(QPalette::Base)));
    dbBestelltStatus->setPalette(colours);
    btnBestellLagerBuch->setEnabled(key(QStringLiteral("Bauteil_ID")) > 0 && key(StatusField) == Delivered &&
                                    key(QStringLiteral("BauteilLager_ID")) > 0);
}

// Any state from any other, left pending for the record buttons; the stored state books nothing.
void OrderPage::panBestClick(StateSquare* Sender)
{
    uErrMessages::Enter(Sender->objectName() + QStringLiteral("Click"));
    makeEditable();
    writeLocked(StatusField, Sender->code());
    uErrMessages::Leave();
}

// With no order, or one without a state, there is no state to filter on: all orders are shown and the
// button goes up again.
void OrderPage::spBestelltFilterClick(QObject*)
{
    uErrMessages::Enter(QStringLiteral("spBestelltFilterClick"));
    const db::Field& status = field(StatusField);
    const QString expression = StatusField + QLatin1Char('=') + status.asString();
    if (FqBestell.isEmpty() || status.isNull()) {
        FqBestell.setFiltered(false);
        FqBestell.setFilter(expression);
        spBestelltFilter->setDown(false);
    } else if (spBestelltFilter->down()) {
        FqBestell.setFilter(expression);
        FqBestell.setFiltered(true);
    } else {
        FqBestell.setFiltered(false);
        FqBestell.setFilter(expression);
    }
    uErrMessages::Leave();
}

// While the grid paints a row, that row is the dataset's active record: the fields read here are its own.
void OrderPage::grdBestellDrawColumnCell(ui::DBGrid& Sender, ui::CellPaint& Cell)
{
    uErrMessages::Enter(QStringLiteral("grdBestellDrawColumnCell"));
    const QPalette& colours = Sender.palette();
    const QString name = Cell.field ? Cell.field->name() : QString();
    if (Cell.selected || Cell.focused) {
        Cell.brush = Navy;
        Cell.fontColor = colours.color(QPalette::Base);
    } else if (name.contains(QLatin1String("_ID"), Qt::CaseSensitive)) {
        Cell.brush = colours.color(field(QStringLiteral("ID")).isNull() ? QPalette::Base : QPalette::Button);
    } else if (name.compare(StatusField, Qt::CaseInsensitive) == 0) {
        Cell.brush = StatusColour(field(StatusField), colours.color(QPalette::Base));
    } else {
        Cell.brush = colours.color(QPalette::Base);
    }
    uErrMessages::Leave();
}

// Stock quantity and stored order are written together or not at all. When the order cannot be stored,
// its state goes back to what it was, so the booking can be tried again.
void OrderPage::btnBestellLagerBuchClick(QObject*)
{
    uErrMessages::Enter(QStringLiteral("btnBestellLagerBuchClick"));
    const int component = key(QStringLiteral("Bauteil_ID"));
    const QVariant previousState = field(StatusField).value();
    try {
        bookIntoStock(FqBestell.connection(), key(QStringLiteral("BauteilLager_ID")), key(QStringLiteral("Menge")),
                      [this] {
                          makeEditable();
                          writeLocked(StatusField, Stored);
                          FqBestell.post();
                      });
    } catch (...) {
        if (FqBestell.editing())
            writeLocked(StatusField, previousState);
        throw;
    }
    if (FqBLager.active() && FqBLager.fieldByName(QStringLiteral("Bauteil_ID")).asInteger() == component) {
        FqBLager.close();
        FqBLager.open();
    }
    uErrMessages::Leave();
}

} // namespace orders
