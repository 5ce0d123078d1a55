#pragma once

namespace db {
class Connection;
}

namespace tools {

// A database read as of one moment, for as long as this object lives: the copy and the comparison after it
// see the same rows even while other workstations write. A server gives a consistent snapshot (InnoDB);
// SQLite holds one read transaction, which keeps writers waiting until it ends. Nothing is written through it.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(db::Connection& DB);
    ~ReadSnapshot(); // ends the read; a failure to end it is left to the connection's close
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    db::Connection& FDB;
};

} // namespace tools
