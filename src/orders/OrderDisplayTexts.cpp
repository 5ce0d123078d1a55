/*
 * Supplies readable text for fields of an order that hold keys or a state number. install() hooks
 * a static handler onto each field, and the dataset then calls it with the field as Sender. The
 * key handlers clear the text, stop at key 0 and otherwise query the name through the dataset's
 * own connection; they hold no state between calls.
 */
#include "orders/OrderDisplayTexts.h"

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "orders/OrderSql.h"
#include "orders/OrderStates.h"
#include "recordkit/DeletedRecords.h"

#include <QStringList>

namespace orders {

namespace {

// The columns from `first` on of the row of `sql` for the field's key, joined by " / "; a missing row gives
// the separators alone.
QString joinedColumns(db::Field& key, const QString& sql, int first, int last)
{
    // `sql` must take the key as its one parameter, and its columns are counted from 0: first 1
    // and last 2 skip column 0 and join the next two, as in "A / B".
    const db::QueryRows rows(key.dataset().connection(), sql, db::keyParam(key.asInteger()));
    QStringList parts;
    for (int column = first; column <= last; ++column)
        parts << rows.asString(0, column);
    return parts.join(QStringLiteral(" / "));
}

} // namespace

void OrderDisplayTexts::install(db::Dataset& qBestell)
{
    qBestell.fieldByName(QStringLiteral("Bauteil_ID")).onGetText = qBestellBauteil_IDGetText;
    qBestell.fieldByName(QStringLiteral("BauteilLager_ID")).onGetText = qBestellBauteilLager_IDGetText;
    qBestell.fieldByName(QStringLiteral("BauteilAdr_ID")).onGetText = qBestellBauteilAdr_IDGetText;
    qBestell.fieldByName(QStringLiteral("Lief1_Adr_ID")).onGetText = qBestellLief1_Adr_IDGetText;
    // The second supplier shares the first one's handler, which works because it reads the key
    // from Sender and not from a fixed field.
    qBestell.fieldByName(QStringLiteral("Lief2_Adr_ID")).onGetText = qBestellLief1_Adr_IDGetText;
    qBestell.fieldByName(QStringLiteral("Status")).onGetText = qBestellStatusGetText;
}

void OrderDisplayTexts::qBestellBauteil_IDGetText(db::Field& Sender, QString& Text, bool)
{
    Text.clear();
    // Key 0 stands for nothing chosen: the text stays empty and no query runs. The return comes
    // before Enter, so Enter and Leave stay paired.
    if (Sender.asInteger() == 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBestellBauteil_IDGetText"));
    const db::QueryRows rows(Sender.dataset().connection(), OrderSql::ComponentName, db::keyParam(Sender.asInteger()));
    Text = rows.count() ? rows.asString(0, 0) : recordkit::deletedComponentText(); // the order outlives its part
    uErrMessages::Leave();
}

void OrderDisplayTexts::qBestellBauteilLager_IDGetText(db::Field& Sender, QString& Text, bool)
{
    Text.clear();
    if (Sender.asInteger() == 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBestellBauteilLager_IDGetText"));
    Text = joinedColumns(Sender, OrderSql::StockEntryName, 1, 2);
    uErrMessages::Leave();
}

void OrderDisplayTexts::qBestellBauteilAdr_IDGetText(db::Field& Sender, QString& Text, bool)
{
    Text.clear();
    if (Sender.asInteger() == 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBestellBauteilAdr_IDGetText"));
    // Three columns are joined, so an entry that no longer exists shows as two separators with
    // nothing between them.
    Text = joinedColumns(Sender, OrderSql::SupplierEntryName, 1, 3);
    uErrMessages::Leave();
}

void OrderDisplayTexts::qBestellLief1_Adr_IDGetText(db::Field& Sender, QString& Text, bool)
{
    Text.clear();
    if (Sender.asInteger() == 0)
        return;
    uErrMessages::Enter(QStringLiteral("qBestellLief1_Adr_IDGetText"));
    // First and last are the same column, so no separator appears and an address that is gone
    // leaves the text empty.
    Text = joinedColumns(Sender, OrderSql::AddressName, 0, 0);
    uErrMessages::Leave();
}

// There is no early return for 0 here, because 0 is a real state: the one a new order starts with.
void OrderDisplayTexts::qBestellStatusGetText(db::Field& Sender, QString& Text, bool)
{
    uErrMessages::Enter(QStringLiteral("qBestellStatusGetText"));
    Text = StatusText(Sender);
    uErrMessages::Leave();
}

} // namespace orders
