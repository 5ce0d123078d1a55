#pragma once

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

} // namespace db
