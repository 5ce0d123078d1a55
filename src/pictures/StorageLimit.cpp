/*
 * Turns down an encoded picture that is too big for one database statement, comparing its byte
 * count plus a reserve with a limit cached per connection link.
 */
#include "pictures/StorageLimit.h"

#include "db/Connection.h"
#include "db/Rows.h"
#include "pictures/PictureError.h"

namespace pictures {

void StorageLimit::check(qint64 pngBytes)
{
    const qint64 packet = serverPacketLimit();
    // With a limit of 1048576 and the reserve of 65536, 983040 bytes still pass and 983041 throw.
    if (packet == 0 || pngBytes + StatementReserve <= packet)
        return;
    throw PictureError(QStringLiteral("Bild zu groß für den Datenbankserver: %1 Byte als PNG, er nimmt höchstens %2 "
                                      "Byte je Anweisung (max_allowed_packet). Nichts gespeichert. Erhöhen: "
                                      "max_allowed_packet=64M unter [mysqld] in der Server-Konfiguration, Server "
                                      "neu starten.")
                           .arg(pngBytes)
                           .arg(packet));
}

qint64 StorageLimit::serverPacketLimit()
{
    if (FConnection.isSqlite())
        return 0;
    // The link number is stored after the query, so a query that throws leaves the next check to
    // ask again.
    if (FAskedOnLink != FConnection.linkNumber()) {
        FPacketLimit = db::queryValue(FConnection, QStringLiteral("SELECT @@max_allowed_packet")).toLongLong();
        FAskedOnLink = FConnection.linkNumber();
    }
    return FPacketLimit;
}

} // namespace pictures
