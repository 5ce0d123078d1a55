#include "db/Transaction.h"

#include "db/Connection.h"
#include "db/Error.h"

#include <QRandomGenerator>
#include <QThread>
#include <exception>

namespace db {

namespace {

constexpr int Attempts = 5;
constexpr int FirstPauseMs = 10;

// Two workstations that collided would collide again if they tried again in step: each waits a random while,
// longer after every failure, which also gives a node that is not ready time to join.
void pauseBeforeAttempt(int retry)
{
    const int longest = FirstPauseMs << retry;
    QThread::msleep(unsigned(longest / 2 + QRandomGenerator::global()->bounded(longest / 2 + 1)));
}

} // namespace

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

int retryTransaction(const std::function<void()>& unit, const std::function<void()>& beforeRetry)
{
    for (int retry = 0;; ++retry) {
        try {
            unit();
            return retry;
        } catch (const Error& error) {
            if (!error.transient() || retry + 1 == Attempts)
                throw;
        }
        if (beforeRetry)
            beforeRetry();
        pauseBeforeAttempt(retry);
    }
}

} // namespace db
