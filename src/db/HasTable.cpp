/*
 * Looks a table up by name in the database's own catalogue, where any row that reaches the sink
 * means the table exists.
 */
#include "db/HasTable.h"

#include "db/Connection.h"

namespace db {

namespace {

class Found : public RowSink
{
public:
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override { found = true; }
    bool found = false;
};

} // namespace

bool hasTable(Connection& DB, const QString& table)
{
    Found found;
    // DATABASE() keeps a table of the same name in another schema from counting.
    DB.query(DB.isSqlite() ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :t")
                           : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                            "DATABASE() AND table_name = :t"),
             {{QStringLiteral("t"), table}}, found);
    return found.found;
}

} // namespace db
