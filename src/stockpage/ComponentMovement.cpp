/*
 * Books a withdrawal or an addition for a component by letting the user choose among its stock
 * entries. componentEntries reads the choices, the movement dialog asks for entry, quantity and
 * reason, and the stock code books. The caller gets the chosen entry with its quantity after the
 * booking.
 */
#include "stockpage/ComponentMovement.h"

#include "db/Rows.h"
#include "stock/StockBookings.h"
#include "ui/Dialogs.h"

#include <algorithm>

namespace stockpage {

namespace {

// Box and package are outer joins, so an entry lacking either is still offered. The table name
// case is quoted because it is an SQL keyword.
const QString EntriesOfComponent =
    QStringLiteral("SELECT l.ID, b.Bezeichnung, k.Bezeichnung, c.Bezeichnung, l.Menge FROM bauteillager l "
                   "JOIN bauteil b ON b.ID = l.Bauteil_ID LEFT JOIN kiste k ON k.ID = l.Kiste_ID "
                   "LEFT JOIN `case` c ON c.ID = l.Case_ID WHERE l.Bauteil_ID = :id ORDER BY k.Bezeichnung, l.ID");

} // namespace

std::vector<MovementEntry> componentEntries(db::Connection& DB, int component)
{
    std::vector<MovementEntry> entries;
    db::forEachRow(DB, EntriesOfComponent, db::keyParam(component), [&](const db::Row& row) {
        QString text = QStringLiteral("%1 in %2").arg(row[1].toString(), row[2].toString());
        if (!row[3].toString().isEmpty())
            text += QStringLiteral(", ") + row[3].toString();
        entries.push_back({row[0].toInt(), text, row[4].toLongLong()});
    });
    return entries;
}

std::optional<MovementEntry> bookComponentMovement(db::Connection& DB, int component,
                                                   MovementDialog::Direction direction, QWidget* parent)
{
    const std::vector<MovementEntry> entries = componentEntries(DB, component);
    if (entries.empty()) {
        ui::Dialogs::showMessage(QStringLiteral("Das Bauteil hat keinen Lagereintrag."));
        return std::nullopt;
    }
    MovementDialog dialog(direction, entries, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int entry = dialog.stockEntry();
    const stock::Booked booked = direction == MovementDialog::Direction::TakeOut
                                     ? stock::takeOut(DB, entry, dialog.quantity(), dialog.reason())
                                     : stock::putIn(DB, entry, dialog.quantity(), dialog.reason());
    // booked.after replaces the quantity read before the dialog opened, as stock may have moved
    // meanwhile. The dereference relies on the dialog returning one of the entries it was given.
    MovementEntry result = *std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.id == entry; });
    result.inStock = booked.after;
    return result;
}

} // namespace stockpage
