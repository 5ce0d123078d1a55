/*
 * Shows what one scan resolved to and offers the actions that fit it. The constructor derives the
 * buttons from the outcome's kind, action and record; the two booking buttons lead through book()
 * to bookScan(), and tell() writes the result into the status line and switches them off. Showing
 * the component, searching and a finished booking are passed on as signals, so the owner of the
 * window does the rest. The outcome is not resolved again while the window is open, so bookScan()
 * has to check the database anew.
 */
#include "scanpage/ScanResultDialog.h"

#include "db/Rows.h"
#include "scan/BookedBags.h"
#include "scanpage/ScanBooking.h"
#include "stock/StockBookings.h"
#include "ui/Guard.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanpage {

namespace {

using Action = scan::ScanOutcome::Action;

// The next scan may be typed into this window by a scanner without the F2 prefix: its blanks and its Enter must
// press no button. The buttons take the mouse and their Alt keys.
void clickedOnly(QPushButton* button)
{
    // Enter would press an auto-default button of a dialog, a blank the button that has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
}

// Only the actions that apply to the scan are offered: nullptr for the others.
QPushButton* button(QDialogButtonBox* box, const QString& name, const QString& text, bool offered)
{
    if (!offered)
        return nullptr;
    QPushButton* b = box->addButton(text, QDialogButtonBox::ActionRole);
    b->setObjectName(name);
    clickedOnly(b);
    return b;
}

template <typename F> void onClick(QPushButton* button, QObject* receiver, F handler)
{
    // button() gives nullptr for an action that is not offered; there is nothing to connect then.
    if (button)
        QObject::connect(button, &QPushButton::clicked, receiver, ui::guarded(receiver, handler));
}

} // namespace

// The outcome is moved into FOutcome, so the body must read the member: the parameter is used up.
ScanResultDialog::ScanResultDialog(db::Connection& DB, scan::ScanOutcome outcome, QWidget* parent)
    : QDialog(parent), FDB(DB), FOutcome(std::move(outcome)), FResult(new QLabel(this)), FStatus(new QLabel(this)),
      FStockEntries(new QComboBox(this))
{
    setObjectName(QStringLiteral("dlgScan"));
    setWindowTitle(QStringLiteral("Scan"));
    FResult->setObjectName(QStringLiteral("lblScanErgebnis"));
    FResult->setText(FOutcome.lines().join(u'\n'));
    FResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FStatus->setObjectName(QStringLiteral("lblScanStatus"));
    FStatus->setWordWrap(true);
    FStockEntries->setObjectName(QStringLiteral("cboLagerplatz"));
    const bool supplier = FOutcome.scan.kind == scan::Scan::Kind::Supplier;
    // A supplier code whose component is known but which has no order to book into: the user picks
    // the stock entry, so the list and "Zugang" appear together.
    const bool arrival = supplier && FOutcome.action == Action::ShowComponent;
    FStockEntries->setVisible(arrival);

    auto* buttons = new QDialogButtonBox(this);
    FBook = button(buttons, QStringLiteral("btnEinbuchen"), QStringLiteral("&Einbuchen"),
                   FOutcome.action == Action::BookOrder);
    FArrival = button(buttons, QStringLiteral("btnZugang"), QStringLiteral("&Zugang"), arrival);
    QPushButton* show =
        button(buttons, QStringLiteral("btnZeigen"), QStringLiteral("Bauteil &zeigen"), supplier && FOutcome.found());
    // Searching is offered for any kind of scan that found nothing, showing only for a supplier
    // code that found its component. An own code that was found gets neither, just "Schließen".
    QPushButton* find = button(buttons, QStringLiteral("btnSuchen"), QStringLiteral("&Suchen"), !FOutcome.found());
    QPushButton* close = buttons->addButton(QStringLiteral("Schließen"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnSchliessen"));
    clickedOnly(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FResult);
    layout->addWidget(FStockEntries);
    layout->addWidget(FStatus);
    layout->addWidget(buttons);

    onClick(FBook, this, [this] { btnEinbuchenClick(); });
    onClick(FArrival, this, [this] { btnZugangClick(); });
    onClick(show, this, [this] { emit showComponent(FOutcome.record); });
    onClick(find, this, [this] { emit search(FOutcome.searchText()); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Must follow the creation of FArrival, which fillStockEntries() enables or disables. Without
    // `arrival` that pointer is null.
    if (arrival)
        fillStockEntries();
}

// The component's stock entries, each by its box, package and quantity.
void ScanResultDialog::fillStockEntries()
{
    // LEFT JOIN keeps an entry that has no box or package; an inner join would drop it from the
    // choice. `case` is a reserved word in SQL and needs its quotes.
    db::forEachRow(FDB,
                   QStringLiteral("SELECT l.ID, k.Bezeichnung, c.Bezeichnung, l.Menge FROM bauteillager l LEFT JOIN "
                                  "kiste k ON k.ID = l.Kiste_ID LEFT JOIN `case` c ON c.ID = l.Case_ID WHERE "
                                  "l.Bauteil_ID = :id ORDER BY l.ID"),
                   db::keyParam(FOutcome.record), [&](const db::Row& row) {
                       FStockEntries->addItem(QStringLiteral("Lagereintrag %1: %2, %3, Menge %4")
                                                  .arg(row[0].toInt())
                                                  .arg(row[1].toString(), row[2].toString())
                                                  .arg(row[3].toLongLong()),
                                              row[0].toInt());
                   });
    // Without an entry the button stays visible but disabled, and the status line says why.
    FArrival->setEnabled(FStockEntries->count() > 0); // offered: a "Zugang" is what this scan is for
    if (FStockEntries->count() == 0)
        FStatus->setText(QStringLiteral("Das Bauteil hat keinen Lagereintrag: erst einen anlegen."));
}

void ScanResultDialog::btnEinbuchenClick()
{
    // 0, because the order names the stock entry itself.
    book(0);
}

void ScanResultDialog::btnZugangClick()
{
    // The ID stored with the list's item, not its position. An empty list would give 0, which
    // bookAsArrival() refuses.
    book(FStockEntries->currentData().toInt());
}

// A refusal is said in the window, where the user looks: it is no fault of the program.
void ScanResultDialog::book(int stockEntry)
{
    // Other exceptions, such as a failed database, go on to the ui::guarded() wrapper around the
    // click. tell() is not reached then, so the buttons stay enabled and the user can try again.
    try {
        tell(bookScan(FDB, FOutcome, stockEntry).text());
    } catch (const scan::AlreadyBooked& refused) {
        tell(QStringLiteral("Abgelehnt: ") + refused.message());
    } catch (const stock::Refused& refused) {
        tell(QStringLiteral("Abgelehnt: ") + refused.message());
    }
}

void ScanResultDialog::tell(const QString& text)
{
    FStatus->setText(text);
    // Either pointer may be null: for a scan with an order FArrival is, for an arrival FBook.
    for (QPushButton* button : {FBook, FArrival}) // a bag is booked once
        if (button)
            button->setEnabled(false);
    // The prefix tells a refusal from a booking: it has to match the one book() puts in front, or
    // a refusal would be reported as booked.
    if (!text.startsWith(QLatin1String("Abgelehnt")))
        emit booked(text);
}

} // namespace scanpage
