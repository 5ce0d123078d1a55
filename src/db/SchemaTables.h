#pragma once

#include <QString>
#include <vector>

namespace db {

// The schema as data: the nine tables in creation order with their columns (SQLite types) and the
// index statements that follow each table. sql/mysql-schema.sql states the same tables for MySQL.
struct SchemaColumn
{
    const char* name;
    const char* sqliteType;
};

struct SchemaIndex
{
    const char* name;
    const char* statement;
};

struct SchemaTable
{
    const char* name;
    std::vector<SchemaColumn> columns;
    std::vector<SchemaIndex> indexes; // in creation order
};

const std::vector<SchemaTable>& schemaTables();

} // namespace db
