/*
 * Resolves a scan against the database and puts the result into words. resolveScan fills a
 * ScanOutcome step by step: the record, then whether the bag was booked before, then a waiting
 * order, each step relying on the ones before it. An early return leaves the later members at
 * their defaults, with Search as the action when no record was found. lines() and the text helpers
 * only read the finished outcome and do not query again.
 */
#include "scan/ScanOutcome.h"

#include "db/Rows.h"
#include "scan/BookedBags.h"
#include "scan/Separators.h"

namespace scan {

namespace {

using db::Row;
using Kind = labels::OwnCode::Kind;

// NULL and blank cells both come out as an empty text, so callers need not tell them apart.
QString cell(const Row& row, std::size_t column)
{
    return row[column].isNull() ? QString() : row[column].toString().trimmed();
}

QString quoted(const QString& text)
{
    return QStringLiteral("„%1“").arg(text);
}

// The record of an own code, named; "" when there is none.
QString ownRecordText(db::Connection& DB, const labels::OwnCode& code)
{
    const db::Params key{{QStringLiteral("id"), code.id}};
    if (code.kind == Kind::Box) {
        const auto rows = db::queryRows(DB, QStringLiteral("SELECT Bezeichnung FROM kiste WHERE ID = :id"), key);
        return rows.empty() ? QString() : QStringLiteral("Kiste ") + quoted(cell(rows[0], 0));
    }
    if (code.kind == Kind::Component) {
        const auto rows = db::queryRows(DB, QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID = :id"), key);
        return rows.empty() ? QString() : QStringLiteral("Bauteil ") + quoted(cell(rows[0], 0));
    }
    // What is neither box nor component is looked up as a stock entry. The LEFT JOINs keep the row
    // when its component or box is gone: the entry is then still found, with an empty name between
    // the quotes.
    const auto rows = db::queryRows(DB,
                                    QStringLiteral("SELECT b.Bezeichnung, k.Bezeichnung, l.Menge FROM bauteillager l "
                                                   "LEFT JOIN bauteil b ON b.ID = l.Bauteil_ID LEFT JOIN kiste k ON "
                                                   "k.ID = l.Kiste_ID WHERE l.ID = :id"),
                                    key);
    if (rows.empty())
        return {};
    return QStringLiteral("Lagerplatz von %1 in Kiste %2, Menge %3")
        .arg(quoted(cell(rows[0], 0)), quoted(cell(rows[0], 1)))
        .arg(rows[0][2].toInt());
}

// Empty both when the component has no row and when its name is NULL or blank.
QString componentName(db::Connection& DB, int component)
{
    const auto rows = db::queryRows(DB, QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID = :id"),
                                    {{QStringLiteral("id"), component}});
    return rows.empty() ? QString() : cell(rows[0], 0);
}

// The order waiting for this component (offen, bestellt or geliefert), the one of the matched supplier entry
// first, then the oldest.
void findWaitingOrder(db::Connection& DB, ScanOutcome& outcome)
{
    // Reads outcome.record and match.supplierEntry, so both must be set before the call. With
    // supplier entry 8, order 15 for entry 8 comes before order 12 for entry 3; were neither for
    // entry 8, the lower ID 12 would come first. An order without a supplier entry compares as
    // NULL and sorts with the others. A NULL Status counts as 0, offen.
    const auto rows = db::queryRows(
        DB,
        QStringLiteral("SELECT ID, COALESCE(Status, 0), COALESCE(Menge, 0) FROM bestellen WHERE Bauteil_ID = :c AND "
                       "COALESCE(Status, 0) BETWEEN 0 AND 2 ORDER BY CASE WHEN BauteilAdr_ID = :a THEN 0 ELSE 1 END, "
                       "ID"),
        {{QStringLiteral("c"), outcome.record}, {QStringLiteral("a"), outcome.match.supplierEntry}});
    if (rows.empty())
        return;
    outcome.order = rows[0][0].toInt();
    outcome.orderState = rows[0][1].toInt();
    outcome.orderQuantity = rows[0][2].toInt();
}

// Covers the same states 0 to 2 that findWaitingOrder selects; any other number gives an empty
// text instead of reading past the array.
QString stateText(int state)
{
    static const char* const texts[] = {"offen", "bestellt", "geliefert"};
    return state >= 0 && state < 3 ? QString::fromLatin1(texts[state]) : QString();
}

QString actionText(const ScanOutcome& outcome)
{
    switch (outcome.action) {
    case ScanOutcome::Action::ShowBox:
        return QStringLiteral("Kiste zeigen");
    case ScanOutcome::Action::ShowStockEntry:
        return QStringLiteral("Lagerplatz zeigen (Entnehmen … / Zugang …)");
    case ScanOutcome::Action::ShowComponent:
        // The same action has two meanings: a supplier's bag is goods to be put into stock, while
        // the component's own label just opens its page.
        return outcome.scan.kind == Scan::Kind::Supplier ? QStringLiteral("Zugang in einen Lagerplatz des Bauteils")
                                                         : QStringLiteral("Bauteil zeigen");
    case ScanOutcome::Action::BookOrder:
        return QStringLiteral("Einbuchen in Bestellung %1").arg(outcome.order);
    case ScanOutcome::Action::AlreadyBooked:
        return QStringLiteral("keiner, ") + outcome.bookedBefore;
    case ScanOutcome::Action::Search:
        break;
    }
    return QStringLiteral("Suchen nach ") + quoted(outcome.searchText());
}

} // namespace

QString visibleText(const QString& text)
{
    QString visible = text;
    visible.replace(QChar(GS), QStringLiteral("␝"));
    visible.replace(QChar(RS), QStringLiteral("␞"));
    visible.replace(QChar(EOT), QStringLiteral("␄"));
    return visible;
}

// For a supplier code the manufacturer's number goes first and the supplier's number fills in when
// that is empty. Other scans give the whole text, with control characters made visible so that
// they can stand in a search field.
QString ScanOutcome::searchText() const
{
    if (scan.kind == Scan::Kind::Supplier)
        return !scan.supplier.mpn.isEmpty() ? scan.supplier.mpn : scan.supplier.supplierPart;
    return visibleText(scan.text).trimmed();
}

ScanOutcome resolveScan(db::Connection& DB, const Scan& scan)
{
    ScanOutcome outcome;
    outcome.scan = scan;
    if (scan.kind == Scan::Kind::Own) {
        outcome.recordText = ownRecordText(DB, scan.own);
        // An empty text is the sign that the code's record does not exist, so record stays 0 and
        // the action stays Search. A record without a name is still found, as its text at least
        // holds the kind and the quotes, such as "Kiste „“".
        if (outcome.recordText.isEmpty())
            return outcome;
        outcome.record = scan.own.id;
        outcome.action = scan.own.kind == Kind::Box          ? ScanOutcome::Action::ShowBox
                         : scan.own.kind == Kind::StockEntry ? ScanOutcome::Action::ShowStockEntry
                                                             : ScanOutcome::Action::ShowComponent;
        return outcome;
    }
    if (scan.kind != Scan::Kind::Supplier)
        return outcome;
    outcome.match = findComponent(DB, scan.supplier);
    // findComponent leaves candidates only when no lookup was unique, so this loop does nothing
    // for a code that was matched.
    for (const int candidate : outcome.match.candidates)
        outcome.candidateNames << quoted(componentName(DB, candidate));
    if (!outcome.match.component)
        return outcome;
    outcome.record = outcome.match.component;
    outcome.recordText = QStringLiteral("Bauteil ") + quoted(componentName(DB, outcome.record));
    // Asked before any order is looked for: a bag booked earlier returns with order still 0, so
    // lines() names no order and nothing invites a second booking. It is also asked only after a
    // component was found; without one the outcome remains a search.
    if (const auto before = bookedBefore(DB, scan.supplier.identity())) {
        outcome.bookedBefore = *before;
        outcome.action = ScanOutcome::Action::AlreadyBooked;
        return outcome;
    }
    findWaitingOrder(DB, outcome);
    // Order is 0 when no row was waiting, and the bag then goes to the component without an order.
    outcome.action = outcome.order ? ScanOutcome::Action::BookOrder : ScanOutcome::Action::ShowComponent;
    return outcome;
}

QStringList ScanOutcome::lines() const
{
    QStringList lines;
    switch (scan.kind) {
    case Scan::Kind::Own:
        lines << QStringLiteral("Art: eigener Code") << QStringLiteral("Code: ") + scan.own.text();
        break;
    case Scan::Kind::Supplier:
        lines << QStringLiteral("Art: Lieferanten-Code") << describedFields(scan.supplier);
        break;
    case Scan::Kind::Unknown:
        lines << QStringLiteral("Art: unbekannt") << QStringLiteral("Gelesen: ") + visibleText(scan.text);
        break;
    }
    if (found()) {
        QString foundLine = QStringLiteral("Gefunden: ") + recordText;
        // Own codes leave the rule empty, as they are found by their ID and not by a lookup.
        if (!match.rule.isEmpty())
            foundLine += QStringLiteral(" (über ") + match.rule + u')';
        lines << foundLine;
    } else if (scan.kind != Scan::Kind::Unknown) {
        lines << QStringLiteral("Gefunden: nichts");
    }
    // Appears together with "Gefunden: nichts": several components matched, but none was chosen.
    if (!candidateNames.isEmpty() && !found())
        lines << QStringLiteral("Mehrdeutig: ") + candidateNames.join(QStringLiteral(", "));
    if (order)
        lines
            << QStringLiteral("Bestellung: %1 (%2), Menge %3").arg(order).arg(stateText(orderState)).arg(orderQuantity);
    // Added for every kind of scan and last, so the output ends with the suggested action.
    lines << QStringLiteral("Vorschlag: ") + actionText(*this);
    return lines;
}

} // namespace scan
