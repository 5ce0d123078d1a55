#include "tools/OwnTables.h"

#include "bom/BomTables.h"
#include "db/KeyTable.h"
#include "tools/SchemaCheck.h"

namespace tools {

namespace {

// The program's own tables beside the nine: the BOM check's and the record of the keys given on SQLite.
const std::vector<db::SchemaTable>& registeredTables()
{
    static const std::vector<db::SchemaTable> tables = [] {
        std::vector<db::SchemaTable> all = bom::bomTables();
        all.push_back(db::keyTable());
        return all;
    }();
    return tables;
}

} // namespace

std::vector<CopyTable> ownTablesOf(db::Connection& DB)
{
    std::vector<CopyTable> tables;
    for (const db::SchemaTable& table : registeredTables())
        if (bom::tableExists(DB, QString::fromLatin1(table.name)))
            tables.emplace_back(table);
    return tables;
}

std::vector<CopyTable> allTablesOf(db::Connection& DB)
{
    std::vector<CopyTable> tables = copyTables();
    for (const CopyTable& table : ownTablesOf(DB)) // CopyTable holds a reference: appended, not assigned
        tables.push_back(table);
    return tables;
}

void createOwnTables(db::Connection& target, const std::vector<CopyTable>& tables)
{
    for (const db::SchemaTable& table : registeredTables())
        for (const CopyTable& wanted : tables)
            if (wanted.name() == QString::fromLatin1(table.name) && !bom::tableExists(target, wanted.name()))
                runSchemaStatement(target, bom::createStatement(table, target.isSqlite()));
}

} // namespace tools
