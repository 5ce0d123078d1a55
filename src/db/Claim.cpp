#include "db/Claim.h"

#include "db/Connection.h"
#include "db/MissingTable.h"

namespace db {

void ensureClaimTable(Connection& DB)
{
    if (!DB.isSqlite())
        ensureTable(DB, QStringLiteral("tv_sperre"),
                    QStringLiteral("CREATE TABLE IF NOT EXISTS tv_sperre (Name VARCHAR(100) NOT NULL PRIMARY KEY, "
                                   "Zaehler INT) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
}

// The counter changes the row, so that a cluster certifies the write: a row left as it was is not replicated.
void claim(Connection& DB, const QString& name)
{
    if (DB.isSqlite())
        return;
    DB.exec(QStringLiteral("INSERT INTO tv_sperre (Name, Zaehler) VALUES (:n, 1) "
                           "ON DUPLICATE KEY UPDATE Zaehler = Zaehler + 1"),
            {{QStringLiteral("n"), name}});
}

} // namespace db
