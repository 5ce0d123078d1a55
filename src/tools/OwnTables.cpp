/*
 * Finds which tables of bom::bomTables() a database has, appends them to the inventory's tables,
 * and creates missing ones in a target. The lists keep the order of bomTables(), which writing and
 * emptying depend on.
 */
#include "tools/OwnTables.h"

#include "bom/BomTables.h"
#include "tools/SchemaCheck.h"

namespace tools {

std::vector<CopyTable> ownTablesOf(db::Connection& DB)
{
    std::vector<CopyTable> tables;
    for (const db::SchemaTable& table : bom::bomTables())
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
    // The outer loop follows bomTables(), so tables are made in that order however `tables` is
    // sorted.
    for (const db::SchemaTable& table : bom::bomTables())
        for (const CopyTable& wanted : tables)
            if (wanted.name() == QString::fromLatin1(table.name) && !bom::tableExists(target, wanted.name()))
                runSchemaStatement(target, bom::createStatement(table, target.isSqlite()));
}

} // namespace tools
