/*
 * Writes the booking of a scanned bag. bookScan() checks that the scan names a component and that
 * the bag is new, then takes one of two ways: into the waiting order, through
 * orders::bookIntoStock(), or as an arrival into a chosen stock entry, in a transaction of its
 * own. Both fill a ScanBooked first, remember the bag from it next to the stock change, and return
 * it for the message. Refusals leave as exceptions.
 */
#include "scanpage/ScanBooking.h"

#include "db/Connection.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "orders/OrderStates.h"
#include "orders/StockBooking.h"
#include "scan/BookedBags.h"
#include "stock/StockBookings.h"
#include "stock/Workstation.h"

namespace scanpage {

namespace {

using Action = scan::ScanOutcome::Action;

// A piece of SQL, not a value: it goes into the statement with arg(), since a bound parameter
// would be stored as this very text. SQLite's 'now' is UTC, hence 'localtime', to go with NOW(),
// which gives the time of the session's zone.
QString now(const db::Connection& DB)
{
    return DB.isSqlite() ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                         : QStringLiteral("NOW()");
}

// Needs `booked` filled in already: order, stock entry and quantity are copied from it as they
// stand. The identity is what bookScan() searches by; the visible text shows the separators as
// signs.
scan::BookedBag bagOf(const scan::ScanOutcome& outcome, const ScanBooked& booked)
{
    return {outcome.scan.supplier.identity(),
            scan::visibleText(outcome.scan.text),
            booked.order,
            booked.stockEntry,
            booked.quantity,
            stock::workstation()};
}

// Comes before either way of booking, as both use outcome.record as the component's ID and the
// supplier fields as the bag's data.
void requireSupplierCode(const scan::ScanOutcome& outcome)
{
    if (outcome.scan.kind != scan::Scan::Kind::Supplier || !outcome.found())
        throw stock::Refused(QStringLiteral("Nichts gebucht: der Scan nennt kein Bauteil des Teilvorrats"));
}

// The order was waiting when the scan was read; the scan window may have stayed open while another workstation stored
// it (or changed it otherwise) on its page. Said without the order page's "shown as stored now": this window shows
// no order.
[[noreturn]] void refuseOrderChanged(int order)
{
    throw stock::Refused(QStringLiteral("Nichts gebucht: die Bestellung %1 wurde inzwischen an einem anderen "
                                        "Arbeitsplatz geändert (eingelagert, gelöscht oder anders gespeichert)")
                             .arg(order));
}

ScanBooked bookIntoOrder(db::Connection& DB, const scan::ScanOutcome& outcome)
{
    // COALESCE makes an order without a quantity one of 0, so no bag counts as a part of it.
    const std::vector<db::Row> rows = db::queryRows(
        DB, QStringLiteral("SELECT Status, COALESCE(Menge, 0), BauteilLager_ID FROM bestellen WHERE ID = :id"),
        db::keyParam(outcome.order));
    if (rows.empty())
        throw stock::NotFound(QStringLiteral("Bestellung %1 nicht gefunden: nichts gebucht").arg(outcome.order));
    // Booked only as long as it is waiting: the claim below holds the state read here, whichever it is.
    if (const int state = rows[0][0].toInt(); state < 0 || state >= orders::Stored)
        refuseOrderChanged(outcome.order);
    const qint64 ordered = rows[0][1].toLongLong();
    ScanBooked booked;
    booked.order = outcome.order;
    booked.stockEntry = rows[0][2].toInt();
    if (booked.stockEntry <= 0) // an order typed in by hand may name none: a refusal, not a fault
        throw stock::Refused(
            QStringLiteral("Nichts gebucht: die Bestellung %1 nennt keinen Lagereintrag").arg(outcome.order));
    // With 100 ordered, a bag of 40 is a part delivery, a bag of 100 or 120 closes the order with
    // its own quantity, and a code without a quantity counts as the full 100.
    booked.quantity = outcome.scan.supplier.quantity > 0 ? outcome.scan.supplier.quantity : ordered;
    booked.partDelivery = booked.quantity < ordered;
    const orders::Booking booking{outcome.order, rows[0][0], booked.stockEntry, int(booked.quantity), outcome.record};
    try {
        orders::bookIntoStock(
            DB, booking,
            [&] {
                scan::rememberBag(DB, bagOf(outcome, booked));
                // A part delivery leaves the rest ordered; the whole order is stored.
                const QString store =
                    booked.partDelivery
                        ? QStringLiteral("UPDATE bestellen SET Menge = Menge - :q, AendDatum = %1 WHERE "
                                         "ID = :id")
                        : QStringLiteral("UPDATE bestellen SET Status = 3, AendDatum = %1 WHERE ID = :id");
                // A part delivery leaves the status alone, so the order can take the next bag: 100
                // less 40 leaves 60, and a bag of 60 then closes it. The database does the
                // subtraction on the stored value.
                DB.exec(store.arg(now(DB)),
                        {{QStringLiteral("q"), booked.quantity}, {QStringLiteral("id"), booked.order}});
                return booked.order;
            },
            {});
    } catch (const orders::OrderChangedMeanwhile&) {
        // Does not return, so `booked` is handed out only after a booking that went through.
        refuseOrderChanged(outcome.order);
    }
    return booked;
}

ScanBooked bookAsArrival(db::Connection& DB, const scan::ScanOutcome& outcome, int stockEntry)
{
    if (stockEntry <= 0)
        throw stock::Refused(QStringLiteral("Nichts gebucht: kein Lagereintrag für den Zugang gewählt"));
    ScanBooked booked;
    booked.stockEntry = stockEntry;
    booked.quantity = outcome.scan.supplier.quantity;
    // Unlike an order, an arrival has no other quantity to fall back on.
    if (booked.quantity <= 0)
        throw stock::Refused(QStringLiteral("Nichts gebucht: der Code nennt keine Menge"));
    // Kept ahead of the transaction: should it have to create a table, MySQL would commit whatever
    // is open at that point.
    stock::ensureLedger(DB);
    // `booked` is complete by now and only read inside, so a repeated run of the block starts from
    // the same values.
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        scan::rememberBag(DB, bagOf(outcome, booked));
        const scan::SupplierCode& code = outcome.scan.supplier;
        // Both texts go into one arg() call, so a '%2' inside the first is not taken for a
        // placeholder. simplified() closes the gap an empty supplier leaves.
        const QString reason = QStringLiteral("Scan %1 %2")
                                   .arg(code.supplier, code.supplierPart.isEmpty() ? code.mpn : code.supplierPart)
                                   .simplified()
                                   .left(250);
        const stock::Movement movement{stockEntry,          outcome.record,         booked.quantity,
                                       stock::Kind::Zugang, QStringLiteral("Scan"), reason};
        // False means that the entry is not the component's. The throw leaves before commit(), so
        // the bag remembered above must go with it.
        if (!stock::addQuantity(DB, movement))
            throw stock::Refused(
                QStringLiteral("Lagereintrag %1 gehört nicht zum gescannten Bauteil: nichts gebucht").arg(stockEntry));
        transaction.commit();
    });
    return booked;
}

} // namespace

QString ScanBooked::text() const
{
    if (!order)
        return QStringLiteral("%1 Stück als Zugang in Lagereintrag %2 gebucht").arg(quantity).arg(stockEntry);
    return QStringLiteral("%1 Stück in Bestellung %2 eingebucht%3")
        .arg(quantity)
        .arg(order)
        .arg(partDelivery ? QStringLiteral(" (Teillieferung, der Rest bleibt bestellt)") : QString());
}

ScanBooked bookScan(db::Connection& DB, const scan::ScanOutcome& outcome, int stockEntry)
{
    requireSupplierCode(outcome);
    if (const auto before = scan::bookedBefore(DB, outcome.scan.supplier.identity()))
        throw scan::AlreadyBooked(*before);
    scan::ensureBookedBags(DB);
    // stockEntry counts only for an arrival; a waiting order names its own.
    return outcome.action == Action::BookOrder ? bookIntoOrder(DB, outcome) : bookAsArrival(DB, outcome, stockEntry);
}

} // namespace scanpage
