#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace tools {

// A table's row count and a SHA-256 over every value of every row in ID order, the same on SQLite and
// MySQL for the same data (the change date compared as a wall-clock date-time, whatever form SQLite keeps it
// in, at the precision both databases hold).
struct TableChecksum
{
    long long rows = 0;
    QByteArray sum;
};

struct TableComparison
{
    QString table;
    TableChecksum source;
    TableChecksum target;
    bool equal() const { return source.rows == target.rows && source.sum == target.sum; }
};

// Every table a copy writes: the nine, and the program's own that either database has.
std::vector<TableComparison> compareDatabases(db::Connection& source, db::Connection& target);

} // namespace tools
