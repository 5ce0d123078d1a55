#include "stock/StockChange.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"

namespace stock {

namespace {

// Menge is a 32-bit number: a server refuses more, and the program cannot read more from a file.
const QString Add = QStringLiteral("UPDATE bauteillager SET Menge = COALESCE(Menge, 0) + :q WHERE ID = :id AND "
                                   "COALESCE(Menge, 0) <= %1 - :q")
                        .arg(MostPieces);
// The condition keeps a stock entry from going below zero, whoever took parts meanwhile.
const QString TakeOut = QStringLiteral("UPDATE bauteillager SET Menge = Menge + :q WHERE ID = :id AND Menge >= -:q");
const QString OfComponent = QStringLiteral(" AND Bauteil_ID = :c");
// Matches the entry and locks it for this transaction, so the quantity read next is the one this change replaces.
const QString Claim = QStringLiteral("UPDATE bauteillager SET Menge = Menge WHERE ID = :id");
const QString Set = QStringLiteral("UPDATE bauteillager SET Menge = :q WHERE ID = :id");
const QString Quantity = QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id");
const QString EntriesOfComponent = QStringLiteral("SELECT ID FROM bauteillager WHERE Bauteil_ID = :id ORDER BY ID");
const QString DeleteEntry = QStringLiteral("DELETE FROM bauteillager WHERE ID = :id");

const QString MengeField = QStringLiteral("Menge");

// A locking read on a server: the newest quantity, not that of a snapshot an earlier read of the transaction took
// (an UPDATE that leaves a row as it is gives the transaction no version of it to read).
qint64 quantityOf(db::Connection& DB, int stockEntry)
{
    const QString sql = DB.isSqlite() ? Quantity : Quantity + QStringLiteral(" FOR UPDATE");
    return db::queryValue(DB, sql, db::keyParam(stockEntry)).toLongLong();
}

void writeTypedQuantity(db::Dataset& entry)
{
    const db::Field& menge = entry.fieldByName(MengeField);
    const QVariant typed = menge.value();
    const QVariant read = menge.oldValue();
    const db::Field& id = entry.fieldByName(QStringLiteral("ID"));
    // An entry deleted meanwhile and saved again ("Meine Version speichern") is a new one under another key: its
    // quantity is written even where the user left it as read.
    const bool madeAgain = entry.state() != db::DatasetState::Insert && id.value() != id.oldValue();
    if (!madeAgain && typed.isNull() == read.isNull() && typed == read)
        return;
    const int key = id.asInteger();
    const Kind kind = entry.state() == db::DatasetState::Insert || madeAgain ? Kind::Neu : Kind::Korrektur;
    if (!setQuantity(entry.connection(), key, typed, kind))
        throw db::Error(QStringLiteral("Lagereintrag %1 nicht gefunden: Menge nicht gespeichert").arg(key));
}

} // namespace

std::optional<Booked> addQuantity(db::Connection& DB, const Movement& movement)
{
    QString sql = movement.quantity < 0 ? TakeOut : Add;
    db::Params params{{QStringLiteral("q"), movement.quantity}, {QStringLiteral("id"), movement.stockEntry}};
    if (movement.component) {
        sql += OfComponent;
        params.emplace_back(QStringLiteral("c"), movement.component);
    }
    if (DB.exec(sql, params) != 1)
        return std::nullopt;
    Booked booked;
    booked.after = quantityOf(DB, movement.stockEntry);
    booked.before = booked.after - movement.quantity;
    booked.ledgerRow = record(
        DB, {movement.stockEntry, booked.before, booked.after, movement.kind, movement.reference, movement.reason});
    return booked;
}

std::optional<Booked> setQuantity(db::Connection& DB, int stockEntry, const QVariant& quantity, Kind kind,
                                  const QString& reason)
{
    if (DB.exec(Claim, db::keyParam(stockEntry)) != 1)
        return std::nullopt;
    Booked booked;
    booked.before = quantityOf(DB, stockEntry);
    booked.after = quantity.toLongLong();
    DB.exec(Set, {{QStringLiteral("q"), quantity}, {QStringLiteral("id"), stockEntry}});
    booked.ledgerRow = record(DB, {stockEntry, booked.before, booked.after, kind, QString(), reason});
    return booked;
}

void recordDeletion(db::Connection& DB, int stockEntry)
{
    if (const qint64 held = quantityOf(DB, stockEntry))
        record(DB, {stockEntry, held, 0, Kind::Geloescht, QString(), QString()});
}

void deleteEntriesOf(db::Connection& DB, int component)
{
    for (const db::Row& row : db::queryRows(DB, EntriesOfComponent, db::keyParam(component))) {
        recordDeletion(DB, row[0].toInt());
        DB.exec(DeleteEntry, db::keyParam(row[0].toInt()));
    }
}

void bindStockEntries(db::Dataset& stockEntries)
{
    stockEntries.fieldByName(MengeField).writtenApart = true;
    stockEntries.writeDependants = writeTypedQuantity;
    stockEntries.deleteDependants = [](db::Dataset& entry) {
        recordDeletion(entry.connection(), entry.fieldByName(QStringLiteral("ID")).asInteger());
    };
}

} // namespace stock
