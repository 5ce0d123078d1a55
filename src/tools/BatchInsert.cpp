#include "tools/BatchInsert.h"

#include "db/Error.h"
#include "tools/CopyFailure.h"

namespace tools {

namespace {

// Well below the smallest max_allowed_packet of a server (1 MB up to MySQL 5.7); a single larger row, a
// picture, goes alone.
constexpr qint64 BytesPerStatement = 512 * 1024;

qint64 payload(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().size() * 3;
    case QMetaType::QByteArray:
        return value.toByteArray().size();
    default:
        return 8;
    }
}

qint64 payload(const std::vector<QVariant>& row)
{
    qint64 bytes = 0;
    for (const QVariant& value : row)
        bytes += payload(value);
    return bytes;
}

const QString Savepoint = QStringLiteral("copy_batch");

} // namespace

BatchInsert::BatchInsert(db::Connection& target, const CopyTable& table, int rowsPerStatement)
    : FTarget(target), FTable(table), FRowsPerStatement(std::size_t(std::max(1, rowsPerStatement))),
      FStatements(FRowsPerStatement + 1)
{
    const qsizetype parameters = qsizetype(FRowsPerStatement) * table.columnCount();
    FNames.reserve(parameters);
    for (qsizetype i = 0; i < parameters; ++i)
        FNames << QStringLiteral("v%1").arg(i);
}

void BatchInsert::add(const std::vector<QVariant>& row)
{
    const qint64 bytes = payload(row);
    if (!FRows.empty() && FBytes + bytes > BytesPerStatement)
        flush();
    FRows.push_back(row);
    FBytes += bytes;
    if (FRows.size() >= FRowsPerStatement || FBytes >= BytesPerStatement)
        flush();
}

void BatchInsert::finish()
{
    if (!FRows.empty())
        flush();
}

void BatchInsert::flush()
{
    if (FRows.size() == 1)
        insertAlone();
    else
        insertTogether();
    FRows.clear();
    FBytes = 0;
}

void BatchInsert::insertAlone()
{
    try {
        insert(0, 1);
    } catch (const db::Error& error) {
        failWriting(error, FTable.name(), FRows.front().front().toString());
    }
}

// Several rows in one statement, under a savepoint: when the statement fails, the rows are tried one by one
// to name the row that fails, but only while the transaction still stands. A conflict with another workstation
// is no row's fault: the whole copy is tried again.
void BatchInsert::insertTogether()
{
    savepoint(QStringLiteral("SAVEPOINT "));
    try {
        insert(0, FRows.size());
    } catch (const db::Error& error) {
        if (error.transient())
            failWriting(error, FTable.name(), rowRange());
        findFailingRow(error.message());
    }
    savepoint(QStringLiteral("RELEASE SAVEPOINT "));
}

// A Galera node may find the copy's transaction in conflict here too (the statement is new on the link): the whole
// copy is tried again, as after a conflict of the rows' statement.
void BatchInsert::savepoint(const QString& command)
{
    try {
        FTarget.exec(command + Savepoint);
    } catch (const db::Error& error) {
        failWriting(error, FTable.name(), rowRange());
    }
}

void BatchInsert::insert(std::size_t first, std::size_t count)
{
    FParams.clear();
    int name = 0;
    for (std::size_t r = first; r < first + count; ++r)
        for (const QVariant& value : FRows[r])
            FParams.emplace_back(FNames[name++], value);
    FTarget.exec(statement(count), FParams);
}

QString BatchInsert::rowRange() const
{
    return QStringLiteral("%1 bis %2").arg(FRows.front().front().toString(), FRows.back().front().toString());
}

void BatchInsert::findFailingRow(const QString& reason)
{
    const QString rows = rowRange();
    try {
        // Fails when the server has ended the whole transaction (a deadlock, a lost connection): rows tried
        // now would each be kept on their own.
        FTarget.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + Savepoint);
    } catch (const db::Error&) {
        throw CopyFailure(FTable.name(), rows, reason);
    }
    for (std::size_t r = 0; r < FRows.size(); ++r) {
        try {
            insert(r, 1);
        } catch (const db::Error& error) {
            failWriting(error, FTable.name(), FRows[r].front().toString());
        }
    }
    // Every row went in alone: name the statement's rows.
    throw CopyFailure(FTable.name(), rows, reason);
}

const QString& BatchInsert::statement(std::size_t rows)
{
    QString& sql = FStatements[rows];
    if (sql.isEmpty()) {
        const int columns = FTable.columnCount();
        QStringList tuples;
        for (std::size_t r = 0; r < rows; ++r) {
            QStringList placeholders;
            for (int c = 0; c < columns; ++c)
                placeholders << u':' + FNames[qsizetype(r) * columns + c];
            tuples << u'(' + placeholders.join(u',') + u')';
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                  .arg(FTable.quotedName(), FTable.columns().join(QStringLiteral(", ")), tuples.join(u','));
    }
    return sql;
}

} // namespace tools
