/*
 * Remembers which bags have been booked into stock, so that none is booked twice. A bag is known
 * by the hash of its identity, which bookedBefore looks up and rememberBag inserts. The look gives
 * a message with time and workstation, while the unique index decides when two workstations book
 * the same bag at once.
 */
#include "scan/BookedBags.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Rows.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSet>

namespace scan {

namespace {

// Runs during static initialisation for its side effect alone. The table list is a static inside
// its function, so it is built by this call whatever the order of initialisation.
[[maybe_unused]] const bool Registered = db::registerOwnTables(bookedBagTables());

// The engines' numbers for a key that is already in a unique index: MySQL's ER_DUP_ENTRY, SQLite's
// SQLITE_CONSTRAINT_UNIQUE.
constexpr int MysqlDuplicate = 1062;
constexpr int SqliteUniqueConstraint = 2067;

// SHA-256 in hex is 64 characters for an identity of any length, just what the column Kennung
// holds.
QString hashOf(const QString& identity)
{
    return QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// An SQL expression, not a value: it is put into the statement's text, as a bound parameter would
// be stored as a plain string.
QString now(const db::Connection& DB)
{
    return DB.isSqlite() ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                         : QStringLiteral("NOW()");
}

// Accepts a real date value or text in the form now() produces for SQLite; what cannot be read as
// a time is shown unchanged.
QString timeText(const QVariant& value)
{
    QDateTime time = value.toDateTime();
    if (!time.isValid())
        time = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return time.isValid() ? time.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : value.toString();
}

} // namespace

const std::vector<db::OwnTable>& bookedBagTables()
{
    static const std::vector<db::OwnTable> tables = {
        {{"scan_buchung",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Kennung", "VARCHAR(64) NOT NULL"},
           {"Code", "VARCHAR(250)"},
           {"Bestellen_ID", "INTEGER"},
           {"BauteilLager_ID", "INTEGER"},
           {"Menge", "INTEGER"},
           {"Zeit", "REAL"},
           {"Arbeitsplatz", "VARCHAR(100)"}},
          // "IF NOT EXISTS": two workstations may make the table at once.
          {{"scan_buchung_Kennung_IX",
            "CREATE UNIQUE INDEX IF NOT EXISTS scan_buchung_Kennung_IX ON scan_buchung(Kennung)"}}},
         300},
    };
    return tables;
}

// Has to run before the first rememberBag, which does not create the table itself.
void ensureBookedBags(db::Connection& DB)
{
    db::createMissingTables(DB, bookedBagTables());
}

std::optional<QString> bookedBefore(db::Connection& DB, const QString& identity)
{
    // A missing table means nothing has been booked yet; querying it would fail instead.
    if (!db::tableExists(DB, QStringLiteral("scan_buchung")))
        return std::nullopt;
    const std::vector<db::Row> rows =
        db::queryRows(DB, QStringLiteral("SELECT Zeit, Arbeitsplatz FROM scan_buchung WHERE Kennung = :k"),
                      {{QStringLiteral("k"), hashOf(identity)}});
    if (rows.empty())
        return std::nullopt;
    return QStringLiteral("schon eingebucht am %1 an %2").arg(timeText(rows[0][0]), rows[0][1].toString());
}

void rememberBag(db::Connection& DB, const BookedBag& bag)
{
    if (const auto before = bookedBefore(DB, bag.identity))
        throw AlreadyBooked(*before);
    try {
        // The code is cut to its column's 250 characters, and an order of 0 is stored as NULL.
        DB.exec(QStringLiteral("INSERT INTO scan_buchung (Kennung, Code, Bestellen_ID, BauteilLager_ID, Menge, Zeit, "
                               "Arbeitsplatz) VALUES (:k, :c, :o, :l, :m, %1, :w)")
                    .arg(now(DB)),
                {{QStringLiteral("k"), hashOf(bag.identity)},
                 {QStringLiteral("c"), bag.code.left(250)},
                 {QStringLiteral("o"), bag.order ? QVariant(bag.order) : QVariant()},
                 {QStringLiteral("l"), bag.stockEntry},
                 {QStringLiteral("m"), bag.quantity},
                 {QStringLiteral("w"), bag.workstation}});
    } catch (const db::Error& error) {
        // Another workstation's booking of the bag committed between the look and the insert.
        if (error.number() == MysqlDuplicate || error.number() == SqliteUniqueConstraint)
            throw AlreadyBooked(QStringLiteral("schon eingebucht, eben an einem anderen Arbeitsplatz"));
        throw;
    }
}

} // namespace scan
