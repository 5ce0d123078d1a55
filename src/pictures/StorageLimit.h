#pragma once

#include <QtGlobal>

namespace db {
class Connection;
}

namespace pictures {

// How large a picture the database takes. A MySQL server refuses a statement larger than its
// max_allowed_packet and drops the connection, so a picture that would not fit is refused before anything
// is written. The server's value is asked once per link; SQLite sets no limit below what a picture can hold.
class StorageLimit
{
public:
    // Room left in a statement for what travels beside the picture: the SQL text and the row's other values.
    static constexpr qint64 StatementReserve = 64 * 1024;

    explicit StorageLimit(db::Connection& connection) : FConnection(connection) {}

    // Throws PictureError with a German message naming the limit and how to raise it.
    void check(qint64 pngBytes);

private:
    qint64 serverPacketLimit(); // 0: no limit

    db::Connection& FConnection;
    int FAskedOnLink = -1;
    qint64 FPacketLimit = 0;
};

} // namespace pictures
