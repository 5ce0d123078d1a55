/*
 * Defines the ledger table and writes its rows. Single changes and batches of first quantities
 * share one INSERT ... SELECT template, which copies keys and names from the live tables, so a
 * stock entry must still exist when its row is written. The table is made ahead of the change's
 * transaction, the rows are written within it, and a reference known only later is added through
 * the key that record returned.
 */
#include "stock/Ledger.h"

#include "db/Connection.h"
#include "db/Rows.h"
#include "stock/Workstation.h"

#include <QMutex>
#include <QSet>

namespace stock {

const std::vector<db::OwnTable>& ledgerTables()
{
    // Indexes "IF NOT EXISTS": two workstations may make the ledger at once.
    // AUTOINCREMENT: SQLite would give the key of a newest row that is gone to the next one.
    static const std::vector<db::OwnTable> tables = {
        {{"lagerbuch",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Zeit", "DATETIME"},
           {"BauteilLager_ID", "INTEGER"},
           {"Bauteil_ID", "INTEGER"},
           {"Kiste_ID", "INTEGER"},
           {"Bauteil", "VARCHAR(100)"},
           {"Kiste", "VARCHAR(100)"},
           {"Gehaeuse", "VARCHAR(100)"},
           {"Menge_alt", "INTEGER"},
           {"Menge_neu", "INTEGER"},
           {"Art", "VARCHAR(20)"},
           {"Beleg", "VARCHAR(50)"},
           {"Grund", "VARCHAR(250)"},
           {"Arbeitsplatz", "VARCHAR(100)"},
           {"Benutzer", "VARCHAR(100)"},
           {"Storno_ID", "INTEGER"}},
          {{"lagerbuch_BauteilLager_ID_IX",
            "CREATE INDEX IF NOT EXISTS lagerbuch_BauteilLager_ID_IX ON lagerbuch(BauteilLager_ID)"},
           {"lagerbuch_Bauteil_ID_IX", "CREATE INDEX IF NOT EXISTS lagerbuch_Bauteil_ID_IX ON lagerbuch(Bauteil_ID)"},
           {"lagerbuch_Kiste_ID_IX", "CREATE INDEX IF NOT EXISTS lagerbuch_Kiste_ID_IX ON lagerbuch(Kiste_ID)"},
           {"lagerbuch_Zeit_IX", "CREATE INDEX IF NOT EXISTS lagerbuch_Zeit_IX ON lagerbuch(Zeit)"}}},
         200},
    };
    return tables;
}

namespace {

// Registers the tables during static initialization. The list is a local static of ledgerTables,
// so it is built on this first call whatever the order in which other files initialize.
[[maybe_unused]] const bool LedgerRegistered = db::registerOwnTables(ledgerTables());

// The names as they are inside the change's transaction; the time is the database's. %2: the quantities, %3: the
// condition on the stock entries l.
const QString InsertOf = QStringLiteral(
    "INSERT INTO lagerbuch (Zeit, BauteilLager_ID, Bauteil_ID, Kiste_ID, Bauteil, Kiste, Gehaeuse, Menge_alt, "
    "Menge_neu, Art, Beleg, Grund, Arbeitsplatz, Benutzer) "
    "SELECT %1, l.ID, l.Bauteil_ID, l.Kiste_ID, b.Bezeichnung, k.Bezeichnung, c.Bezeichnung, %2, :art, "
    ":beleg, :grund, :platz, :benutzer FROM bauteillager l LEFT JOIN bauteil b ON b.ID = l.Bauteil_ID "
    "LEFT JOIN kiste k ON k.ID = l.Kiste_ID LEFT JOIN `case` c ON c.ID = l.Case_ID WHERE %3");
// Fills the quantities and the condition but puts "%1" back in its own place, so the time stays
// open until record knows which database it writes to. The arg call with several values replaces
// them in one pass and does not touch the "%1" it has just inserted. InsertOf has to stay defined
// above, as it is initialized first.
const QString Insert = InsertOf.arg(QStringLiteral("%1"), QStringLiteral(":alt, :neu"), QStringLiteral("l.ID = :id"));

// Stock entries per statement of recordFirstQuantities.
constexpr int EntriesPerStatement = 500;

// Builds one placeholder per entry: three entries give "IN (:k0,:k1,:k2)". The names must match
// those recordFirstQuantities binds. The old quantity is the literal 0 and the new one is read
// from the entry itself.
QString firstQuantitiesStatement(const db::Connection& DB, int entries)
{
    QStringList keys;
    for (int i = 0; i < entries; ++i)
        keys << QStringLiteral(":k%1").arg(i);
    return InsertOf.arg(databaseNow(DB), QStringLiteral("0, l.Menge"),
                        QStringLiteral("l.Menge IS NOT NULL AND l.ID IN (%1)").arg(keys.join(u',')));
}

// The values both kinds of insert have in common. Each text is cut to the length of its column in
// ledgerTables, so a long reason is shortened here and not left to the database; a changed column
// length has to be changed here too.
db::Params whoAndWhy(Kind kind, const QString& reference, const QString& reason)
{
    return {{QStringLiteral("art"), kindText(kind)},
            {QStringLiteral("beleg"), reference.left(50)},
            {QStringLiteral("grund"), reason.left(250)},
            {QStringLiteral("platz"), workstation().left(100)},
            {QStringLiteral("benutzer"), loginName().left(100)}};
}

} // namespace

// Returns an SQL expression, not a value: it has to be put into the statement's text, since a
// bound parameter would store the expression as a string.
QString databaseNow(const db::Connection& DB)
{
    return DB.isSqlite() ? QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                         : QStringLiteral("NOW()");
}

void ensureLedger(db::Connection& DB)
{
    // Per link and database: a new link may reach a database made since, and a connection made later in the same
    // place may reach another database.
    // Workstations of a test or a bench book from threads of their own.
    static QMutex guard;
    // Shared by all threads and touched only under the guard. Entries are not removed, so a link
    // counts as known until the program ends.
    static QSet<QString> known;
    const QString link = QStringLiteral("%1|%2|%3|%4|%5|%6")
                             .arg(quintptr(&DB))
                             .arg(DB.linkNumber())
                             .arg(DB.protocol, DB.hostName)
                             .arg(DB.port)
                             .arg(DB.database);
    {
        // The lock is released before the database is asked, so a slow connection does not hold up
        // threads on other links. Two threads may therefore both go on to create the tables.
        const QMutexLocker lock(&guard);
        if (known.contains(link))
            return;
    }
    db::createMissingTables(DB, ledgerTables());
    // The link is remembered only after the creation succeeded; when that throws, the next call
    // tries again.
    const QMutexLocker lock(&guard);
    known.insert(link);
}

// These texts are stored in "Art" and compared by the history's filter, so changing one would
// separate new rows from those already written. They have to fit the column's 20 characters.
QString kindText(Kind kind)
{
    switch (kind) {
    case Kind::Zugang:
        return QStringLiteral("Zugang");
    case Kind::Entnahme:
        return QStringLiteral("Entnahme");
    case Kind::Korrektur:
        return QStringLiteral("Korrektur");
    case Kind::Bestellung:
        return QStringLiteral("Bestellung");
    case Kind::Bau:
        return QStringLiteral("Bau");
    case Kind::BauZurueck:
        return QStringLiteral("Bau zurück");
    case Kind::Inventur:
        return QStringLiteral("Inventur");
    case Kind::Umlagerung:
        return QStringLiteral("Umlagerung");
    case Kind::Neu:
        return QStringLiteral("Neu");
    case Kind::Geloescht:
        return QStringLiteral("Gelöscht");
    case Kind::Import:
        return QStringLiteral("Import");
    case Kind::Storno:
        return QStringLiteral("Storno");
    }
    return {};
}

// The old and new quantity are taken from the caller and not compared with the entry's Menge. The
// row comes from a SELECT on the stock entry: when the entry is gone, nothing is inserted and the
// returned key is not that of a new row. A deletion therefore has to be recorded before the entry
// is removed. A missing component, box or package only leaves its name null, because of the LEFT
// JOINs.
qint64 record(db::Connection& DB, const Entry& entry)
{
    db::Params params{{QStringLiteral("alt"), entry.before}, {QStringLiteral("neu"), entry.after}};
    for (auto& param : whoAndWhy(entry.kind, entry.reference, entry.reason))
        params.push_back(std::move(param));
    params.emplace_back(QStringLiteral("id"), entry.stockEntry);
    DB.exec(Insert.arg(databaseNow(DB)), params);
    return DB.lastInsertId();
}

void recordFirstQuantities(db::Connection& DB, const std::vector<int>& stockEntries, Kind kind,
                           const QString& reference)
{
    const db::Params common = whoAndWhy(kind, reference, QString());
    // Works in slices to bound the number of parameters per statement: 1200 entries take three
    // statements with 500, 500 and 200 keys. An empty list runs none.
    for (std::size_t from = 0; from < stockEntries.size(); from += EntriesPerStatement) {
        const int count = int(std::min<std::size_t>(EntriesPerStatement, stockEntries.size() - from));
        // A fresh copy for each slice, so that the keys of the slice before are not bound again.
        db::Params params = common;
        for (int i = 0; i < count; ++i)
            params.emplace_back(QStringLiteral("k%1").arg(i), stockEntries[from + std::size_t(i)]);
        DB.exec(firstQuantitiesStatement(DB, count), params);
    }
}

// Cuts the reference to the same 50 characters as whoAndWhy does, and changes nothing else in the
// row.
void setReference(db::Connection& DB, qint64 row, const QString& reference)
{
    DB.exec(QStringLiteral("UPDATE lagerbuch SET Beleg = :beleg WHERE ID = :id"),
            {{QStringLiteral("beleg"), reference.left(50)}, {QStringLiteral("id"), row}});
}

} // namespace stock
