#pragma once

#include "db/Connection.h"
#include "db/SchemaTables.h"

#include <functional>

namespace tools {

// One table of the program's schema as the copy tool reads and writes it: the program's columns in schema
// order (others a database may have are left out), `ID` first.
class CopyTable
{
public:
    explicit CopyTable(const db::SchemaTable& schema) : FSchema(schema) {}

    QString name() const { return QString::fromLatin1(FSchema.name); }
    // In backquotes, which both engines read as a name: `case` is a keyword.
    QString quotedName() const { return QStringLiteral("`%1`").arg(name()); }
    QStringList columns() const;
    int columnCount() const { return int(FSchema.columns.size()); }

    // How precisely a database keeps the change date.
    enum class Precision
    {
        Milliseconds, // SQLite's text, a server's DATETIME(3) and finer
        Seconds       // a server's DATETIME
    };

    // Streams every row in ID order as values ready for either engine: the change date as a wall-clock
    // date-time at the given precision, cut (SQLite keeps it as text or a day number), every other value as
    // stored. A change date that is no date throws CopyFailure naming the row.
    void read(db::Connection& DB, Precision changeDate,
              const std::function<void(const std::vector<QVariant>&)>& row) const;
    long long rowCount(db::Connection& DB) const;
    Precision changeDatePrecision(db::Connection& DB) const;

private:
    const db::SchemaTable& FSchema;
};

// The nine tables in the order the schema names them.
std::vector<CopyTable> copyTables();

} // namespace tools
