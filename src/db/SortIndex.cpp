/*
 * Finds or makes the index that lets an engine read a table in the order of one column, and words
 * the matching ORDER BY. sortIndex asks the engine's catalogue first and creates an index only
 * when none that fits starts with the column. What it learns goes into the SortIndex, from which
 * order() builds its text without another query. Index and ORDER BY must agree in collation, so
 * noCase is decided once and used for both.
 */
#include "db/SortIndex.h"

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "db/Rows.h"

namespace db {

namespace {

QString quotedName(const QString& name)
{
    QString inner = name;
    return u'`' + inner.replace(u'`', QStringLiteral("``")) + u'`';
}

QString indexName(const QString& table, const QString& column)
{
    QString name = QStringLiteral("tv_sort_%1_%2").arg(table, column);
    // Every character but ASCII letters, digits and the underscore becomes an underscore: table
    // "lager" with column "Preis/Stück" gives tv_sort_lager_Preis_St_ck.
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            c = u'_';
    return name;
}

bool isText(FieldKind kind)
{
    return kind == FieldKind::Text || kind == FieldKind::Memo;
}

// An index whose first column is the column, compared as the order compares it.
bool sqliteHasIndex(Connection& DB, const QString& table, const QString& column, bool noCase)
{
    // seqno 0 is the index's first column, the only place from which it can serve this order. The
    // collation must match as well: a BINARY index does not count when noCase is set. No row gives
    // a null value, hence false.
    return !queryValue(DB,
                       QStringLiteral("SELECT 1 FROM sqlite_master m, pragma_index_xinfo(m.name) x "
                                      "WHERE m.type = 'index' AND m.tbl_name = :t COLLATE NOCASE AND x.seqno = 0 "
                                      "AND x.name = :c COLLATE NOCASE AND x.coll = :coll COLLATE NOCASE"),
                       {{QStringLiteral("t"), table},
                        {QStringLiteral("c"), column},
                        {QStringLiteral("coll"), noCase ? QStringLiteral("NOCASE") : QStringLiteral("BINARY")}})
                .isNull();
}

// MariaDB's text and blob columns take an index only of a prefix, which cannot serve an order.
bool mariadbIndexable(Connection& DB, const QString& table, const QString& column)
{
    // DATA_TYPE is the bare type name, so the endings catch tinytext to longtext and tinyblob to
    // longblob. A column that is not found gives an empty type and counts as not indexable.
    const QString type = queryValue(DB,
                                    QStringLiteral("SELECT DATA_TYPE FROM information_schema.COLUMNS "
                                                   "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t "
                                                   "AND COLUMN_NAME = :c"),
                                    {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}})
                             .toString()
                             .toLower();
    return !type.isEmpty() && !type.endsWith(QLatin1String("text")) && !type.endsWith(QLatin1String("blob"));
}

enum class Found
{
    // The order of the values counts: mariadbIndex keeps the larger one with std::max.
    None,
    Index,
    UniqueIndex // of this column alone: no two rows tie
};

Found mariadbIndex(Connection& DB, const QString& table, const QString& column)
{
    // One row for each index that starts with the column: whether it admits duplicates, and how
    // many columns it has. A unique index over two columns gives 0 and 2 and counts only as Index,
    // since its first column may repeat.
    const std::vector<Row> rows = queryRows(
        DB,
        QStringLiteral("SELECT s.NON_UNIQUE, (SELECT MAX(o.SEQ_IN_INDEX) FROM information_schema.STATISTICS o "
                       "WHERE o.TABLE_SCHEMA = s.TABLE_SCHEMA AND o.TABLE_NAME = s.TABLE_NAME "
                       "AND o.INDEX_NAME = s.INDEX_NAME) FROM information_schema.STATISTICS s "
                       "WHERE s.TABLE_SCHEMA = DATABASE() AND s.TABLE_NAME = :t AND s.COLUMN_NAME = :c "
                       "AND s.SEQ_IN_INDEX = 1"),
        {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}});
    Found found = Found::None;
    // A UniqueIndex once found is not lowered by a later ordinary index, so the order of the rows
    // does not matter.
    for (const Row& row : rows)
        found = row[0].toInt() == 0 && row[1].toInt() == 1 ? Found::UniqueIndex : std::max(found, Found::Index);
    return found;
}

void makeIndex(Connection& DB, const QString& table, const QString& column, bool noCase)
{
    const QString sql = QStringLiteral("CREATE INDEX %1 ON %2(%3%4)")
                            .arg(quotedName(indexName(table, column)), quotedName(table), quotedName(column),
                                 noCase ? QStringLiteral(" COLLATE NOCASE") : QString());
    const QString what = table + u'.' + column;
    try {
        DB.exec(sql);
        uErrMessages::WriteLog(QStringLiteral("Sortierindex angelegt: ") + what);
    } catch (const Error& error) {
        // Sorting still works, only without the index: the engine sorts the rows.
        uErrMessages::WriteLog(QStringLiteral("Sortierindex für %1 nicht angelegt: %2").arg(what, error.message()));
    }
}

} // namespace

SortIndex sortIndex(Connection& DB, const QString& table, const QString& column, FieldKind kind)
{
    SortIndex index{column, DB.isSqlite() && isText(kind)};
    if (column.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) { // the table's own order
        index.primaryKey = true;
        return index;
    }
    Found found = Found::None;
    if (DB.isSqlite()) {
        if (sqliteHasIndex(DB, table, column, index.noCase))
            found = Found::Index;
        else
            makeIndex(DB, table, column, index.noCase);
    } else if ((found = mariadbIndex(DB, table, column)) == Found::None && mariadbIndexable(DB, table, column)) {
        makeIndex(DB, table, column, false);
    }
    // An index made just now leaves `found` at None and the SQLite branch reports Index at best,
    // so only an existing MariaDB index can set this.
    index.unique = found == Found::UniqueIndex;
    return index;
}

QString SortIndex::order(bool descending) const
{
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    if (primaryKey)
        return QStringLiteral("`ID`") + direction;
    // Column and key take the same direction, so that one index, read forwards or backwards, can
    // give the whole order. A text column Name on SQLite, descending, becomes `Name` COLLATE
    // NOCASE DESC, `ID` DESC.
    QString order = quotedName(column) + (noCase ? QStringLiteral(" COLLATE NOCASE") : QString()) + direction;
    if (!unique)
        order += QStringLiteral(", `ID`") + direction;
    return order;
}

} // namespace db
