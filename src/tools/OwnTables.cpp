#include "tools/OwnTables.h"

#include "bom/BomTables.h"

namespace tools {

std::vector<CopyTable> ownTablesOf(db::Connection& source)
{
    std::vector<CopyTable> tables;
    for (const db::SchemaTable& table : bom::bomTables())
        if (bom::tableExists(source, QString::fromLatin1(table.name)))
            tables.emplace_back(table);
    return tables;
}

void createOwnTables(db::Connection& target, const std::vector<CopyTable>& tables)
{
    for (const db::SchemaTable& table : bom::bomTables())
        for (const CopyTable& wanted : tables)
            if (wanted.name() == QString::fromLatin1(table.name) && !bom::tableExists(target, wanted.name()))
                target.exec(bom::createStatement(table, target.isSqlite()));
}

} // namespace tools
