#pragma once

#include <functional>

namespace db {

class Connection;

// Several statements on a connection as one unit, all or nothing: begun when made, rolled back when it ends
// without commit(), also by an exception. Outside of one, every statement commits by itself.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& FConnection;
    bool FOpen = true;
};

// Runs `unit`, a transaction the program starts by itself (it makes and commits its own db::Transaction), again
// when the server rolled it back for a reason a second attempt can overcome: a deadlock or a lost Galera
// certification conflict, a lock wait timeout, a node not ready (db::Error::transient()). `beforeRetry` puts back
// what a failed attempt changed outside the database. After the last attempt, and for any other error at once,
// the error is thrown on. Returns how many times it tried again. A user's own save is not run through this: it is
// reported, with the input kept.
int retryTransaction(const std::function<void()>& unit, const std::function<void()>& beforeRetry = {});

} // namespace db
