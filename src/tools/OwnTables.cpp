/*
 * Matches the registered own tables against those a database really has, so that callers read,
 * empty or compare only tables that exist, while createOwnTables adds to a target what it lacks.
 */
#include "tools/OwnTables.h"

#include "db/OwnTables.h"
#include "tools/SchemaCheck.h"

namespace tools {

std::vector<CopyTable> ownTablesOf(db::Connection& DB)
{
    std::vector<CopyTable> tables;
    for (const db::OwnTable* table : db::ownTables())
        if (db::tableExists(DB, QString::fromLatin1(table->schema.name)))
            tables.emplace_back(table->schema);
    return tables;
}

std::vector<CopyTable> allTablesOf(db::Connection& DB)
{
    std::vector<CopyTable> tables = copyTables();
    for (const CopyTable& table : ownTablesOf(DB)) // CopyTable holds a reference: appended, not assigned
        tables.push_back(table);
    return tables;
}

// The outer loop runs over the registry, so tables are made in its order, referred-to tables
// first, whatever the order of `tables`.
void createOwnTables(db::Connection& target, const std::vector<CopyTable>& tables)
{
    for (const db::OwnTable* table : db::ownTables())
        for (const CopyTable& wanted : tables)
            if (wanted.name() == QString::fromLatin1(table->schema.name) && !db::tableExists(target, wanted.name()))
                for (const QString& statement : db::createStatements(table->schema, target.isSqlite()))
                    runSchemaStatement(target, statement);
}

} // namespace tools
