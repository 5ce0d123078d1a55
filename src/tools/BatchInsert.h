#pragma once

#include "db/Connection.h"
#include "tools/CopyTable.h"

namespace tools {

// Writes rows into a table with their IDs, several rows per INSERT (one prepared statement per row count,
// kept by the connection). A failed statement is repeated row by row to name the row that fails. Runs inside
// the caller's transaction. A failure a new attempt may overcome is thrown as TransientWriteFailure, any other as
// CopyFailure.
class BatchInsert
{
public:
    BatchInsert(db::Connection& target, const CopyTable& table, int rowsPerStatement);

    void add(const std::vector<QVariant>& row); // writes when a statement's worth has gathered
    void finish();                              // writes what is left

private:
    void flush();
    void insertAlone();
    void insertTogether();
    void savepoint(const QString& command); // SAVEPOINT or RELEASE SAVEPOINT of the rows written together
    void insert(std::size_t first, std::size_t count);
    [[noreturn]] void findFailingRow(const QString& reason);
    QString rowRange() const; // "12 bis 40", the IDs of the rows gathered
    const QString& statement(std::size_t rows);

    db::Connection& FTarget;
    const CopyTable& FTable;
    std::size_t FRowsPerStatement;
    std::vector<std::vector<QVariant>> FRows;
    qint64 FBytes = 0;
    QStringList FNames;               // the parameter names v0, v1, ... by position
    std::vector<QString> FStatements; // by row count
    db::Params FParams;
};

} // namespace tools
