#include "tools/DatabaseCopy.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/KeyTable.h"
#include "db/Transaction.h"
#include "tools/BatchInsert.h"
#include "tools/CopyFailure.h"
#include "tools/CopyProgress.h"
#include "tools/OwnTables.h"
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

// Backwards through the tables a copy writes: the program's own tables before the inventory's rows they refer to,
// bom_bau_posten before its bom_bau.
void emptyTarget(db::Connection& target, const std::vector<CopyTable>& tables)
{
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        try {
            target.exec(QStringLiteral("DELETE FROM %1").arg(table->quotedName()));
        } catch (const db::Error& error) {
            failWriting(error, table->name());
        }
    }
}

void copyTable(db::Connection& source, db::Connection& target, const CopyTable& table, CopyProgress& progress)
{
    try {
        progress.tableStarted(table.name(), table.rowCount(source));
        BatchInsert insert(target, table, target.isSqlite() ? 1 : RowsPerServerStatement);
        long long done = 0;
        table.read(source, table.changeDatePrecision(target), [&](const std::vector<QVariant>& row) {
            insert.add(row);
            progress.rowsCopied(++done);
        });
        insert.finish();
        progress.tableFinished();
    } catch (const TransientWriteFailure&) {
        throw;
    } catch (const db::Error& error) { // reading the source, or the target's catalogue
        throw CopyFailure(table.name(), QString(), error.message());
    }
}

// A key the source gave to a row deleted since is given by the target no more than by the source: a server target
// continues above the keys an SQLite source recorded.
void keepDeletedKeysUnused(db::Connection& source, db::Connection& target, const std::vector<CopyTable>& tables)
{
    if (!source.isSqlite() || target.isSqlite())
        return;
    for (const CopyTable& table : tables) {
        try {
            db::keepKeysFrom(target, table.name(), db::nextFreeKey(source, table.name()));
        } catch (const db::Error& error) {
            failWriting(error, table.name());
        }
    }
}

} // namespace

void copyDatabase(db::Connection& source, db::Connection& target, bool replace, CopyProgress& progress)
{
    if (const QStringList filled = tablesWithRows(target); !filled.isEmpty() && !replace)
        throw std::runtime_error(QStringLiteral("Das Ziel enthält schon Daten (%1). Nichts kopiert; --replace "
                                                "leert zuerst alle Tabellen des Ziels.")
                                     .arg(filled.join(QStringLiteral(", ")))
                                     .toStdString());
    if (!target.isSqlite())
        prepareServerSession(target);
    if (!source.isSqlite())
        prepareServerSource(source);
    createOwnTables(target, ownTablesOf(source));
    const std::vector<CopyTable> written = allTablesOf(source);
    // The target's own tables that the source lacks are emptied as well: their rows refer to the records replaced.
    const std::vector<CopyTable> emptied = allTablesOf(target);
    // One attempt is one transaction over the whole copy, and a conflict rolls all of it back: the next attempt
    // empties the target again and reads the source from its first row (the same rows, read in one snapshot).
    try {
        db::retryTransaction(
            [&] {
                db::Transaction transaction(target);
                if (replace)
                    emptyTarget(target, emptied);
                for (const CopyTable& table : written)
                    copyTable(source, target, table, progress);
                transaction.commit();
            },
            [&] { progress.copyRestarted(); });
    } catch (const db::Error& error) {
        if (!error.transient())
            throw;
        throw CopyFailure(error.message()); // still in conflict at the last attempt; nothing was kept
    }
    keepDeletedKeysUnused(source, target, written);
}

} // namespace tools
