#include "stock/StockChange.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"

namespace stock {

namespace {

const QString Add = QStringLiteral("UPDATE bauteillager SET Menge = COALESCE(Menge, 0) + :q WHERE ID = :id");
// The condition keeps a stock entry from going below zero, whoever took parts meanwhile.
const QString TakeOut = QStringLiteral("UPDATE bauteillager SET Menge = Menge + :q WHERE ID = :id AND Menge >= -:q");
const QString OfComponent = QStringLiteral(" AND Bauteil_ID = :c");
// Matches the entry and locks it for this transaction, so the quantity read next is the one this change replaces.
const QString Claim = QStringLiteral("UPDATE bauteillager SET Menge = Menge WHERE ID = :id");
const QString Set = QStringLiteral("UPDATE bauteillager SET Menge = :q WHERE ID = :id");
const QString Quantity = QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id");

qint64 quantityOf(db::Connection& DB, int stockEntry)
{
    return db::queryValue(DB, Quantity, db::keyParam(stockEntry)).toLongLong();
}

const QString MengeField = QStringLiteral("Menge");

void writeTypedQuantity(db::Dataset& entry)
{
    const db::Field& menge = entry.fieldByName(MengeField);
    const QVariant typed = menge.value();
    if (typed == menge.oldValue() && typed.isNull() == menge.oldValue().isNull())
        return;
    const int key = entry.fieldByName(QStringLiteral("ID")).asInteger();
    if (!setQuantity(entry.connection(), key, typed))
        throw db::Error(QStringLiteral("Lagereintrag %1 nicht gefunden: Menge nicht gespeichert").arg(key));
}

} // namespace

std::optional<Quantities> addQuantity(db::Connection& DB, int stockEntry, int component, qint64 quantity)
{
    QString sql = quantity < 0 ? TakeOut : Add;
    db::Params params{{QStringLiteral("q"), quantity}, {QStringLiteral("id"), stockEntry}};
    if (component) {
        sql += OfComponent;
        params.emplace_back(QStringLiteral("c"), component);
    }
    if (DB.exec(sql, params) != 1)
        return std::nullopt;
    const qint64 after = quantityOf(DB, stockEntry);
    return Quantities{after - quantity, after};
}

std::optional<Quantities> setQuantity(db::Connection& DB, int stockEntry, const QVariant& quantity)
{
    if (DB.exec(Claim, db::keyParam(stockEntry)) != 1)
        return std::nullopt;
    const qint64 before = quantityOf(DB, stockEntry);
    DB.exec(Set, {{QStringLiteral("q"), quantity}, {QStringLiteral("id"), stockEntry}});
    return Quantities{before, quantity.toLongLong()};
}

void writeQuantityApart(db::Dataset& stockEntries)
{
    stockEntries.fieldByName(MengeField).writtenApart = true;
    stockEntries.writeDependants = writeTypedQuantity;
}

} // namespace stock
