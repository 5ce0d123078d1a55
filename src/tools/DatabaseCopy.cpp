#include "tools/DatabaseCopy.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "tools/BatchInsert.h"
#include "tools/CopyFailure.h"
#include "tools/CopyProgress.h"
#include "tools/SchemaCheck.h"

#include <stdexcept>

namespace tools {

namespace {

// A server takes many rows per statement and saves a round trip each; SQLite runs one prepared row
// statement fastest inside a transaction.
constexpr int RowsPerServerStatement = 500;

void prepareServerSession(db::Connection& target)
{
    // Strict: a value that does not fit fails instead of being cut. An ID 0 is kept, not replaced by a new key.
    target.exec(QStringLiteral("SET SESSION sql_mode = CONCAT_WS(',', @@SESSION.sql_mode, 'STRICT_ALL_TABLES', "
                               "'NO_AUTO_VALUE_ON_ZERO')"));
}

// The source's rows arrive one by one while the target writes them: a target that waits (a lock, a full batch)
// must not make the source server give up sending after its default minute.
void prepareServerSource(db::Connection& source)
{
    source.exec(QStringLiteral("SET SESSION net_write_timeout = 3600"));
}

void copyTable(db::Connection& source, db::Connection& target, const CopyTable& table, bool replace,
               CopyProgress& progress)
{
    try {
        progress.tableStarted(table.name(), table.rowCount(source));
        if (replace)
            target.exec(QStringLiteral("DELETE FROM %1").arg(table.quotedName()));
        BatchInsert insert(target, table, target.isSqlite() ? 1 : RowsPerServerStatement);
        long long done = 0;
        table.read(source, table.changeDatePrecision(target), [&](const std::vector<QVariant>& row) {
            insert.add(row);
            progress.rowsCopied(++done);
        });
        insert.finish();
        progress.tableFinished();
    } catch (const db::Error& error) { // reading the source or emptying the target
        throw CopyFailure(table.name(), QString(), error.message());
    }
}

} // namespace

void copyDatabase(db::Connection& source, db::Connection& target, bool replace, CopyProgress& progress)
{
    if (const QStringList filled = tablesWithRows(target); !filled.isEmpty() && !replace)
        throw std::runtime_error(QStringLiteral("Das Ziel enthält schon Daten (%1). Nichts kopiert; --replace "
                                                "ersetzt sie.")
                                     .arg(filled.join(QStringLiteral(", ")))
                                     .toStdString());
    if (!target.isSqlite())
        prepareServerSession(target);
    if (!source.isSqlite())
        prepareServerSource(source);
    db::Transaction transaction(target);
    for (const CopyTable& table : copyTables())
        copyTable(source, target, table, replace, progress);
    transaction.commit();
}

} // namespace tools
