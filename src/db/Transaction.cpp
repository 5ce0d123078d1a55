#include "db/Transaction.h"

#include "db/Connection.h"

#include <exception>

namespace db {

Transaction::Transaction(Connection& connection) : FConnection(connection)
{
    FConnection.startTransaction();
}

Transaction::~Transaction()
{
    if (!FOpen)
        return;
    try {
        FConnection.rollback();
    } catch (const std::exception&) { // the error that ended the unit is the one to report; a lost link
                                      // drops the open transaction on the server anyway
    }
}

void Transaction::commit()
{
    FConnection.commit();
    FOpen = false;
}

} // namespace db
