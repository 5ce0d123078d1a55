#include "db/NameSearch.h"

#include "db/Connection.h"

namespace db {

void createNameIndex(Connection& DB)
{
    if (DB.isSqlite())
        DB.exec(
            QStringLiteral("CREATE INDEX IF NOT EXISTS bauteil_Bezeichnung_NC ON bauteil(Bezeichnung COLLATE NOCASE)"));
}

// SQLite's index takes "bc547" and "BC547" alike, so the key decides between them; MariaDB's name index is unique
// under its case-blind collation, and a second column there would make it sort every row instead of reading the
// index in order.
const char* componentNameOrder(const Connection& DB)
{
    return DB.isSqlite() ? "Bezeichnung COLLATE NOCASE, ID" : "Bezeichnung";
}

QString firstComponentsSql(const Connection& DB, const QString& condition, int limit)
{
    return QStringLiteral("SELECT ID, Bezeichnung FROM bauteil %1 ORDER BY %2 LIMIT %3")
        .arg(condition, QLatin1String(componentNameOrder(DB)))
        .arg(limit);
}

QString likeText(const QString& typed)
{
    QString text = typed;
    return text.replace(u'!', QStringLiteral("!!"))
        .replace(u'%', QStringLiteral("!%"))
        .replace(u'_', QStringLiteral("!_"));
}

} // namespace db
