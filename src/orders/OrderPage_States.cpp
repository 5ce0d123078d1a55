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
#include "ui/Dialogs.h"
#include "ui/SpeedButton.h"
#include "ui/StatusFeedback.h"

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
// button goes up again. A filter moves the dataset to browsing, which would store or drop the order being
// edited: while one is, the button goes back and the user is told to save or abort first.
void OrderPage::spBestelltFilterClick(QObject*)
{
    uErrMessages::Enter(QStringLiteral("spBestelltFilterClick"));
    if (FqBestell.editing()) {
        spBestelltFilter->setDown(!spBestelltFilter->down());
        ui::Dialogs::showMessage(QStringLiteral("Die Bestellung wird gerade bearbeitet: erst speichern oder "
                                                "verwerfen, dann filtern."));
        uErrMessages::Leave();
        return;
    }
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

// Stock quantity and stored order are written together or not at all. When the booking fails, the page shows
// what the database holds, with the user's input back in place and the state it had, so the booking can be
// tried again; when another workstation changed the order first, it shows the order as now stored.
void OrderPage::btnBestellLagerBuchClick(QObject*)
{
    uErrMessages::Enter(QStringLiteral("btnBestellLagerBuchClick"));
    const int component = key(QStringLiteral("Bauteil_ID"));
    const PendingOrder before = pendingOrder();
    const Booking booking{before.state == db::DatasetState::Insert ? 0 : key(QStringLiteral("ID")),
                          before.read.empty() ? QVariant() : before.read[std::size_t(field(StatusField).index())],
                          key(QStringLiteral("BauteilLager_ID")), key(QStringLiteral("Menge")), component};
    bool posted = false;
    try {
        bookIntoStock(
            FqBestell.connection(), booking,
            [this, &posted] {
                makeEditable();
                writeLocked(StatusField, Stored);
                FqBestell.post();
                posted = true;
                return key(QStringLiteral("ID"));
            },
            [this, &before, &posted] {
                restore(before, posted, true);
                posted = false;
            });
    } catch (const OrderChangedMeanwhile&) {
        showStored(booking.order);
        throw;
    } catch (...) {
        restoreAfterFailure(before, posted);
        throw;
    }
    if (FqBLager.active() && FqBLager.fieldByName(QStringLiteral("Bauteil_ID")).asInteger() == component) {
        FqBLager.close();
        FqBLager.open();
    }
    ui::StatusFeedback::show(QStringLiteral("Eingelagert: %1 Stück.").arg(booking.quantity));
    uErrMessages::Leave();
}

OrderPage::PendingOrder OrderPage::pendingOrder() const
{
    const db::DatasetState state = FqBestell.state();
    std::vector<QVariant> values = orderValues();
    std::vector<QVariant> read = state == db::DatasetState::Edit     ? FReadOrder
                                 : state == db::DatasetState::Insert ? std::vector<QVariant>()
                                                                     : values;
    return {state, key(QStringLiteral("ID")), std::move(values), std::move(read)};
}

std::vector<QVariant> OrderPage::orderValues() const
{
    std::vector<QVariant> values;
    for (int i = 0; i < FqBestell.fieldCount(); ++i)
        values.push_back(FqBestell.field(i).value());
    return values;
}

// Before the order was written, or when its write failed, the row is as read: only the state goes back. A write
// that went through in a transaction that then failed left the row showing what the database never kept (and a
// new order a key it never gave): the orders are read again and the input written anew. Before the booking runs
// `again`, the order read again must still be as the user saw it: a cluster gives up a transaction when another
// node wrote the same row, and the booking would then store the user's input over the other's and book what the
// order no longer says.
void OrderPage::restore(const PendingOrder& before, bool posted, bool again)
{
    if (!posted) {
        if (FqBestell.editing())
            writeLocked(StatusField, before.values[std::size_t(field(StatusField).index())]);
        return;
    }
    showStored(before.state == db::DatasetState::Insert ? 0 : before.id);
    if (again && before.state != db::DatasetState::Insert && orderValues() != before.read)
        throw OrderChangedMeanwhile();
    if (before.state == db::DatasetState::Insert)
        FqBestell.append();
    else if (before.state == db::DatasetState::Edit && key(QStringLiteral("ID")) == before.id)
        FqBestell.edit();
    else
        return;
    for (int i = 0; i < FqBestell.fieldCount(); ++i) {
        const db::Field& f = FqBestell.field(i);
        const QVariant& value = before.values[std::size_t(i)];
        if (f.name().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 && f.value() != value)
            writeLocked(f.name(), value);
    }
}

// The error of the booking is the one to report, also when the database cannot be read again now.
void OrderPage::restoreAfterFailure(const PendingOrder& before, bool posted)
{
    try {
        restore(before, posted);
    } catch (const std::exception&) {
        if (FqBestell.active() && !FqBestell.editing())
            FqBestell.close(); // rather nothing than a row the database may not hold
    }
}

// The orders as the database holds them now, on the order `id` when it is there.
void OrderPage::showStored(int id)
{
    if (FqBestell.editing())
        FqBestell.cancel();
    FqBestell.close();
    FqBestell.open();
    if (id > 0)
        FqBestell.locate(QStringLiteral("ID"), id);
}

} // namespace orders
