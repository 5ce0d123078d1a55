/*
 * Produces the repeatable work of the lookup benchmarks: positions in a dataset, and the point
 * queries a screen row causes. The name queries exist in two forms, run through the dataset's
 * fields or written out as SQL text, and both forms walk the same lookup table, so they cover the
 * same columns in the same order. The type path text needs no query per level, because the parent
 * links are read into memory beforehand.
 */
#include "support/ScreenLookups.h"

#include "db/Rows.h"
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
    // Each key names the dataset column that holds the id, and its statement expects that id as
    // :id. The two supplier columns share one statement.
    static const std::vector<OrderLookup> lookups = {{"Bauteil_ID", orders::OrderSql::ComponentName},
                                                     {"BauteilLager_ID", orders::OrderSql::StockEntryName},
                                                     {"BauteilAdr_ID", orders::OrderSql::SupplierEntryName},
                                                     {"Lief1_Adr_ID", orders::OrderSql::AddressName},
                                                     {"Lief2_Adr_ID", orders::OrderSql::AddressName}};
    return lookups;
}

} // namespace

void forEachScreenRow(db::Dataset& rows, int screens, int rowsOnScreen, const std::function<void()>& visit)
{
    for (int screen = 0; screen < screens; ++screen)
        for (int row = 0; row < rowsOnScreen; ++row) {
            // Integer division gives the distance between screens: 1000 records and 4 screens
            // start at rows 0, 250, 500 and 750. With fewer records than screens the distance is 0
            // and each screen starts at row 0.
            db::Dataset::RowScope scope(rows, (rows.recordCount() / screens) * screen + row);
            visit();
        }
}

TypePathQueries::TypePathQueries(db::Connection& DB)
{
    db::forEachRow(DB, QStringLiteral("SELECT ID, ID_ID FROM tree_typ"), {},
                   [this](const db::Row& row) { FParent.insert(row[0].toInt(), row[1].toInt()); });
}

// The same walk as the grid's type text: up the parents until the root, each type at most once.
QString TypePathQueries::forKey(int typeKey) const
{
    QString sql;
    QSet<int> walked;
    // A key missing from the hash yields 0, which ends the walk like a root does. With parents
    // 7→3→0, key 7 gives the statements for 7 and 3.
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
        // The copy is needed because replace() changes the string in place and the table is shared
        // by later calls.
        sql += QString(lookup.sql).replace(QStringLiteral(":id"), QString::number(key)) + QStringLiteral(";\n");
    }
    return sql;
}

} // namespace bench
