/*
 * Takes a stock count from its list to its booking. beginCount copies the entries of one box or of
 * all into inventur_posten, enterCounted stores the counted number beside the quantity the
 * database holds at that moment, and bookCount applies the differences through addQuantity. A
 * count is in progress while its Gebucht is null, and entering, adding and booking are refused
 * after that. The difference is taken from BeiZaehlung, not from Soll, so stock may go on moving
 * during a count.
 */
#include "stock/StockCount.h"

#include "db/Connection.h"
#include "db/KeyTable.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "stock/StockBookings.h"
#include "stock/Workstation.h"

namespace stock {

const std::vector<db::OwnTable>& countTables()
{
    static const std::vector<db::OwnTable> tables = {
        {{"inventur",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Kiste_ID", "INTEGER"}, // 0: every box
           {"Begonnen", "DATETIME"},
           {"Gebucht", "DATETIME"}, // null while in progress
           {"Arbeitsplatz", "VARCHAR(100)"},
           {"Benutzer", "VARCHAR(100)"},
           {"Eintraege", "INTEGER"},
           {"Differenzen", "INTEGER"}},
          {}},
         220},
        {{"inventur_posten",
          {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
           {"Inventur_ID", "INTEGER"},
           {"BauteilLager_ID", "INTEGER"},
           {"Soll", "INTEGER"},
           {"Gezaehlt", "INTEGER"},
           {"BeiZaehlung", "INTEGER"}},
          {{"inventur_posten_Inventur_ID_IX",
            "CREATE INDEX IF NOT EXISTS inventur_posten_Inventur_ID_IX ON inventur_posten(Inventur_ID)"}}},
         230},
    };
    return tables;
}

namespace {

[[maybe_unused]] const bool CountRegistered = db::registerOwnTables(countTables());

// The count tables are made before the transaction begins, since creating them inside the unit
// would commit its work halfway on MySQL.
template <typename Unit> auto inTransaction(db::Connection& DB, Unit unit)
{
    ensureCountTables(DB);
    return inOwnTransaction(DB, unit);
}

// Null stands for both an unknown and a booked count, so the message names both. Called inside the
// transaction that then writes.
void requireInProgress(db::Connection& DB, int count)
{
    if (db::queryValue(DB, QStringLiteral("SELECT ID FROM inventur WHERE ID = :id AND Gebucht IS NULL"),
                       db::keyParam(count))
            .isNull())
        throw NotFound(QStringLiteral("Inventur %1 ist unbekannt oder schon gebucht").arg(count));
}

} // namespace

void ensureCountTables(db::Connection& DB)
{
    db::createMissingTables(DB, countTables());
}

int beginCount(db::Connection& DB, int box)
{
    // With box 7, an open count of box 7 or of every box stands in the way, so boxes 7 and 8 can
    // be counted side by side. With box 0, any open count does.
    return inTransaction(DB, [&] {
        // A count of every box shares its entries with each box's: both would book the same difference.
        if (!db::queryValue(DB,
                            QStringLiteral("SELECT ID FROM inventur WHERE Gebucht IS NULL AND (Kiste_ID = :k OR "
                                           "Kiste_ID = 0 OR :k = 0)"),
                            {{QStringLiteral("k"), box}})
                 .isNull())
            throw Refused(box == 0 ? QStringLiteral("Für eine der Kisten läuft schon eine Inventur")
                                   : QStringLiteral("Für diese Kiste läuft schon eine Inventur"));
        // databaseNow is placed in the SQL text as an expression, while the names are bound as
        // parameters. They are cut to 100 characters, the width of their columns.
        DB.exec(QStringLiteral("INSERT INTO inventur (Kiste_ID, Begonnen, Arbeitsplatz, Benutzer) VALUES (:k, %1, "
                               ":platz, :benutzer)")
                    .arg(databaseNow(DB)),
                {{QStringLiteral("k"), box},
                 {QStringLiteral("platz"), workstation().left(100)},
                 {QStringLiteral("benutzer"), loginName().left(100)}});
        // Read before the next INSERT, which would replace the last key.
        const int count = int(DB.lastInsertId());
        // Fixes Soll for the whole list in one statement, with an empty quantity as 0. For box 0
        // the condition holds for every row, so entries without a box are listed too.
        DB.exec(QStringLiteral("INSERT INTO inventur_posten (Inventur_ID, BauteilLager_ID, Soll) SELECT :n, ID, "
                               "COALESCE(Menge, 0) FROM bauteillager WHERE :k = 0 OR Kiste_ID = :k ORDER BY ID"),
                {{QStringLiteral("n"), count}, {QStringLiteral("k"), box}});
        return count;
    });
}

// The outer joins keep a line whose stock entry has been deleted since; its names are then empty.
std::vector<CountLine> countLines(db::Connection& DB, int count)
{
    ensureCountTables(DB);
    std::vector<CountLine> lines;
    db::forEachRow(
        DB,
        QStringLiteral("SELECT p.BauteilLager_ID, b.Bezeichnung, k.Bezeichnung, c.Bezeichnung, p.Soll, p.Gezaehlt, "
                       "p.BeiZaehlung FROM inventur_posten p LEFT JOIN bauteillager l ON l.ID = p.BauteilLager_ID "
                       "LEFT JOIN bauteil b ON b.ID = l.Bauteil_ID LEFT JOIN kiste k ON k.ID = l.Kiste_ID "
                       "LEFT JOIN `case` c ON c.ID = l.Case_ID WHERE p.Inventur_ID = :id "
                       "ORDER BY k.Bezeichnung, b.Bezeichnung, p.BauteilLager_ID"),
        db::keyParam(count), [&lines](const db::Row& row) {
            // The counted number stays a QVariant, so that null, not counted yet, differs from a
            // counted 0.
            lines.push_back({row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toString(),
                             row[4].toLongLong(), row[5], row[6].toLongLong()});
        });
    return lines;
}

std::vector<std::pair<int, QString>> countsInProgress(db::Connection& DB)
{
    ensureCountTables(DB);
    std::vector<std::pair<int, QString>> counts;
    db::forEachRow(DB,
                   QStringLiteral("SELECT i.ID, k.Bezeichnung, i.Kiste_ID FROM inventur i LEFT JOIN kiste k ON k.ID = "
                                  "i.Kiste_ID WHERE i.Gebucht IS NULL ORDER BY i.ID"),
                   {}, [&counts](const db::Row& row) {
                       // Kiste_ID 0 stands for every box and not for a row in kiste, so the name
                       // comes from here.
                       counts.emplace_back(row[0].toInt(),
                                           row[2].toInt() == 0 ? QStringLiteral("alle Kisten") : row[1].toString());
                   });
    return counts;
}

// Entering a number again replaces both it and the quantity noted with it, so the last counting
// applies. 0 is a valid result: the entry was found empty.
void enterCounted(db::Connection& DB, int count, int stockEntry, qint64 counted)
{
    if (counted < 0)
        throw Refused(QStringLiteral("Eine gezählte Menge ist nicht kleiner als 0"));
    inTransaction(DB, [&] {
        requireInProgress(DB, count);
        // The quantity of this moment: what is booked from now on is not part of this counting.
        const int changed = int(DB.exec(
            QStringLiteral("UPDATE inventur_posten SET Gezaehlt = :g, BeiZaehlung = (SELECT COALESCE(Menge, 0) FROM "
                           "bauteillager WHERE ID = :l) WHERE Inventur_ID = :n AND BauteilLager_ID = :l"),
            {{QStringLiteral("g"), counted}, {QStringLiteral("l"), stockEntry}, {QStringLiteral("n"), count}}));
        // No row matches when the entry isn't on this count's list, for instance because it was
        // made after the count began.
        if (changed != 1)
            throw NotFound(QStringLiteral("Lagereintrag %1 steht nicht in der Zählliste der Inventur %2")
                               .arg(stockEntry)
                               .arg(count));
        // The value is not used, but inOwnTransaction keeps the unit's result in a variable, so
        // the unit can't return void.
        return changed;
    });
}

// Works in two transactions: the first makes an empty entry and puts it on the list, the second
// enters its number. The stock stays 0 until the count is booked: for 25 found pieces, Gezaehlt is
// 25 and BeiZaehlung 0, so bookCount adds 25.
int addFoundEntry(db::Connection& DB, int count, int component, int package, int box, qint64 counted)
{
    const int entry = inTransaction(DB, [&] {
        requireInProgress(DB, count);
        // A key of its own: a deleted entry's ledger rows and orders never come to name the new one.
        const int added = int(db::insertRow(DB, QStringLiteral("bauteillager"),
                                            {{QStringLiteral("Bauteil_ID"), component},
                                             {QStringLiteral("Case_ID"), package ? QVariant(package) : QVariant()},
                                             {QStringLiteral("Kiste_ID"), box},
                                             {QStringLiteral("SMD"), 0},
                                             {QStringLiteral("Menge"), 0}}));
        // Gezaehlt is left null, so the line counts as not counted until enterCounted fills it.
        DB.exec(QStringLiteral("INSERT INTO inventur_posten (Inventur_ID, BauteilLager_ID, Soll) VALUES (:n, :l, 0)"),
                {{QStringLiteral("n"), count}, {QStringLiteral("l"), added}});
        return added;
    });
    enterCounted(DB, count, entry, counted);
    return entry;
}

CountResult bookCount(db::Connection& DB, int count)
{
    // One refused line undoes everything, the closing included, so the count stays open and can be
    // booked again later.
    return inTransaction(DB, [&] {
        // Closed first, and only while open: a second booking, here or elsewhere, books nothing.
        if (DB.exec(QStringLiteral("UPDATE inventur SET Gebucht = %1 WHERE ID = :id AND Gebucht IS NULL")
                        .arg(databaseNow(DB)),
                    db::keyParam(count)) != 1)
            throw Refused(QStringLiteral("Inventur %1 ist unbekannt oder schon gebucht").arg(count));
        CountResult result;
        const QString reference = QStringLiteral("Inventur %1").arg(count);
        for (const db::Row& row :
             db::queryRows(DB,
                           QStringLiteral("SELECT BauteilLager_ID, Gezaehlt - BeiZaehlung FROM inventur_posten WHERE "
                                          "Inventur_ID = :id AND Gezaehlt IS NOT NULL ORDER BY ID"),
                           db::keyParam(count))) {
            // Includes lines without a difference; those never counted are left out by the query,
            // and their stock stays as it is.
            ++result.counted;
            // Say the database held 45 at the counting and 43 were found: the difference is -2. If
            // 10 were taken out since, the entry goes from 35 to 33, not back to 43.
            const qint64 difference = row[1].toLongLong();
            if (difference == 0)
                continue;
            // Relative to this moment's quantity: movements since the counting stay.
            if (!addQuantity(DB, {row[0].toInt(), 0, difference, Kind::Inventur, reference, QString()}))
                throw Refused(QStringLiteral("Inventur %1 nicht gebucht: Lagereintrag %2 hat inzwischen weniger als "
                                             "%3 Stück oder ist gelöscht")
                                  .arg(count)
                                  .arg(row[0].toInt())
                                  .arg(-difference));
            ++result.differences;
        }
        // Written last, as the totals are known only after the loop.
        DB.exec(QStringLiteral("UPDATE inventur SET Eintraege = :e, Differenzen = :d WHERE ID = :id"),
                {{QStringLiteral("e"), result.counted},
                 {QStringLiteral("d"), result.differences},
                 {QStringLiteral("id"), count}});
        return result;
    });
}

} // namespace stock
