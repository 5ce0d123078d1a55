/*
 * Reproduces the lookups behind grid rows, either through the dataset's own fields or as SQL text
 * for another client. forEachScreenRow positions a dataset on sample rows; askOrderNames then
 * triggers the lookups, while orderNameQueries and TypePathQueries::forKey write them out. Both
 * text builders leave out keys of 0 or less.
 */
#include "support/ScreenLookups.h"

#include "orders/OrderSql.h"

#include <QSet>

namespace bench {

namespace {

const QString TypeRowSql = QStringLiteral("SELECT ID_ID, BEZEICHNUNG FROM tree_typ WHERE ID=%1;\n");

struct OrderLookup
{
    const char* key;
    QString sql;
};

// Made on first use: the statements are constants of another file.
const std::vector<OrderLookup>& orderLookups()
{
    static const std::vector<OrderLookup> lookups = {{"Bauteil_ID", orders::OrderSql::ComponentName},
                                                     {"BauteilLager_ID", orders::OrderSql::StockEntryName},
                                                     {"BauteilAdr_ID", orders::OrderSql::SupplierEntryName},
                                                     {"Lief1_Adr_ID", orders::OrderSql::AddressName},
                                                     {"Lief2_Adr_ID", orders::OrderSql::AddressName}};
    return lookups;
}

class ParentReader : public db::RowSink
{
public:
    explicit ParentReader(QHash<int, int>& parents) : FParents(parents) {}
    void columns(const std::vector<db::ResultColumn>&) override {}
    // Relies on the column order of the SELECT in TypePathQueries: ID, then its parent. A NULL
    // parent becomes 0, which ends the walk in forKey.
    void row(const std::vector<QVariant>& values) override { FParents.insert(values[0].toInt(), values[1].toInt()); }

private:
    QHash<int, int>& FParents;
};

} // namespace

void forEachScreenRow(db::Dataset& rows, int screens, int rowsOnScreen, const std::function<void()>& visit)
{
    for (int screen = 0; screen < screens; ++screen)
        for (int row = 0; row < rowsOnScreen; ++row) {
            // With 1000 rows and 4 screens, the screens start at rows 0, 250, 500 and 750. They
            // stay apart as long as this step is at least rowsOnScreen.
            db::Dataset::RowScope scope(rows, (rows.recordCount() / screens) * screen + row);
            visit();
        }
}

TypePathQueries::TypePathQueries(db::Connection& DB)
{
    ParentReader reader(FParent);
    DB.query(QStringLiteral("SELECT ID, ID_ID FROM tree_typ"), {}, reader);
}

// The same walk as the grid's type text: up the parents until the root, each type at most once.
QString TypePathQueries::forKey(int typeKey) const
{
    QString sql;
    QSet<int> walked;
    // With 3 as parent of 7 and 0 as parent of 3, key 7 gives the queries for 7 and 3. A key
    // missing from FParent also yields 0; `walked` ends a cycle in the data.
    for (int key = typeKey; key > 0 && !walked.contains(key); key = FParent.value(key)) {
        walked.insert(key);
        sql += TypeRowSql.arg(key);
    }
    return sql;
}

void askOrderNames(db::Dataset& qBestell)
{
    for (const OrderLookup& lookup : orderLookups())
        qBestell.fieldByName(QString::fromUtf8(lookup.key)).displayText();
}

QString orderNameQueries(db::Dataset& qBestell)
{
    QString sql;
    for (const OrderLookup& lookup : orderLookups()) {
        const int key = qBestell.fieldByName(QString::fromUtf8(lookup.key)).asInteger();
        if (key <= 0) // shown empty without a query
            continue;
        // replace() changes a string in place, so it works on a copy and leaves the shared
        // statement its :id for the next row.
        sql += QString(lookup.sql).replace(QStringLiteral(":id"), QString::number(key)) + QStringLiteral(";\n");
    }
    return sql;
}

} // namespace bench
