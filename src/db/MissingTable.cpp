#include "db/MissingTable.h"

#include "db/Connection.h"
#include "db/Error.h"

namespace db {

namespace {

constexpr int MysqlNoSuchTable = 1146;

class Nothing : public RowSink
{
public:
    void columns(const std::vector<ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override {}
};

} // namespace

void ensureTable(Connection& DB, const QString& table, const QString& create)
{
    if (DB.isSqlite()) { // a question to the file's own catalogue
        DB.exec(create);
        return;
    }
    try {
        Nothing rows;
        DB.query(QStringLiteral("SELECT 1 FROM `%1` WHERE 1 = 0").arg(table), {}, rows);
    } catch (const Error& error) {
        if (error.number() != MysqlNoSuchTable)
            throw;
        DB.exec(create);
    }
}

} // namespace db
