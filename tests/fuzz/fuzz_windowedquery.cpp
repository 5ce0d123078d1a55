#include "FuzzFile.h"

#include "db/WindowedQuery.h"

// Any text: what is taken as a windowed query is made of parts of the text, and the statement built from its
// parts is taken again with the same parts, so a window reads what the query reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto query = db::WindowedQuery::parse(sql);
    if (!query)
        return 0;
    for (const QString& part : {query->columns, query->table, query->condition, query->order})
        if (!sql.contains(part))
            fuzz::fail("a part is not in the text");
    if (query->columns.isEmpty() || query->table.isEmpty())
        fuzz::fail("a windowed query without columns or table");
    const auto again = db::WindowedQuery::parse(query->select(query->columns, {}, query->order));
    if (!again)
        fuzz::fail("the statement built from the parts is refused");
    const QString condition = query->condition.isEmpty() ? QString() : u'(' + query->condition + u')';
    if (again->columns != query->columns || again->table != query->table || again->condition != condition ||
        again->order != query->order)
        fuzz::fail("the statement built from the parts reads other parts");
    return 0;
}
