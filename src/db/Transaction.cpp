#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/Error.h"

namespace db {

Transaction::Transaction(Connection& connection) : FConnection(connection)
{
    FConnection.exec(FConnection.isSqlite() ? QStringLiteral("BEGIN") : QStringLiteral("START TRANSACTION"));
}

Transaction::~Transaction()
{
    if (!FOpen)
        return;
    try {
        FConnection.exec(QStringLiteral("ROLLBACK"));
    } catch (const Error&) { // a broken connection: the server drops the open transaction itself
    }
}

void Transaction::commit()
{
    FConnection.exec(QStringLiteral("COMMIT"));
    FOpen = false;
}

} // namespace db
