#include "support/DemoData.h"

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

namespace {

QString stamp(int i)
{
    return QDateTime(QDate(2010, 1, 1), QTime(8, 0))
        .addSecs(qint64(i) * 97)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariant dateValue(db::Connection& DB, int i)
{
    // SQLite keeps ISO text in its REAL column; MySQL takes a DATETIME.
    return DB.isSqlite() ? QVariant(stamp(i))
                         : QVariant(QDateTime::fromString(stamp(i), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

std::vector<int> makeTypes(db::Connection& DB, int fanOut)
{
    const QString insert =
        QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung, Text, AendDatum) VALUES (:parent, :name, :text, :d)");
    std::vector<int> level = {0};
    int n = 0;
    for (int depth = 1; depth <= 5; ++depth) {
        std::vector<int> next;
        for (int parent : level)
            for (int k = 1; k <= fanOut; ++k) {
                DB.exec(insert, {{"parent", parent},
                                 {"name", QStringLiteral("Typ %1.%2").arg(depth).arg(++n)},
                                 {"text", QStringLiteral("Ebene %1").arg(depth)},
                                 {"d", dateValue(DB, n)}});
                next.push_back(int(DB.lastInsertId()));
            }
        level = next;
    }
    return level; // the leaves
}

void makeReferences(db::Connection& DB, const DemoSize& size)
{
    for (int i = 1; i <= size.packages; ++i)
        DB.exec(
            QStringLiteral(
                "INSERT INTO `case` (Bezeichnung, Pins, Raster, Text, SMD, AendDatum) VALUES (:b, :p, :r, :t, :s, :d)"),
            {{"b", QStringLiteral("Gehäuse %1").arg(i)},
             {"p", 2 + i % 40},
             {"r", 1.27 * (1 + i % 2)},
             {"t", QStringLiteral("Bauform %1").arg(i)},
             {"s", i % 2},
             {"d", dateValue(DB, i)}});
    for (int i = 1; i <= size.boxes; ++i)
        DB.exec(QStringLiteral("INSERT INTO kiste (Bezeichnung, Nummer, PosX, PosY, Lagerort, Groesse, AendDatum) "
                               "VALUES (:b, :n, :x, :y, :l, :g, :d)"),
                {{"b", QStringLiteral("Kiste %1").arg(i)},
                 {"n", i},
                 {"x", i % 10},
                 {"y", i / 10},
                 {"l", QStringLiteral("Regal %1").arg(i % 7)},
                 {"g", QStringLiteral("klein")},
                 {"d", dateValue(DB, i)}});
    for (int i = 1; i <= size.suppliers; ++i)
        DB.exec(QStringLiteral(
                    "INSERT INTO adr (Bezeichnung, Firma, Ort, Internet, AendDatum) VALUES (:b, :f, :o, :w, :d)"),
                {{"b", QStringLiteral("Lieferant %1").arg(i)},
                 {"f", QStringLiteral("Elektronik %1 GmbH").arg(i)},
                 {"o", QStringLiteral("Musterstadt")},
                 {"w", QStringLiteral("https://lieferant%1.example").arg(i)},
                 {"d", dateValue(DB, i)}});
}

void makeComponents(db::Connection& DB, const DemoSize& size, const std::vector<int>& leaves)
{
    for (int i = 1; i <= size.components; ++i) {
        // Names not in key order, so sorting by name has work to do.
        const int scrambled = int((qint64(i) * 7919) % (size.components + 1));
        DB.exec(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Bezeichnung, Beschreibung, Handbuch, Library, "
                               "AendDatum) VALUES (:t, :b, :s, :h, :l, :d)"),
                {{"t", leaves[std::size_t(i) % leaves.size()]},
                 {"b", QStringLiteral("BT%1-%2").arg(scrambled, 6, 10, QLatin1Char('0')).arg(i)},
                 {"s", QStringLiteral("Bauteil Nummer %1, Standardausführung").arg(i)},
                 {"h", QStringLiteral("/daten/handbuch/bt%1.pdf").arg(i)},
                 {"l", QStringLiteral("lib%1").arg(i % 30)},
                 {"d", dateValue(DB, i)}});
        const int component = int(DB.lastInsertId());
        DB.exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Bezeichnung, SMD, Menge, "
                               "Lagernr, AendDatum) VALUES (:b, :c, :k, :n, :s, :m, :l, :d)"),
                {{"b", component},
                 {"c", 1 + i % size.packages},
                 {"k", 1 + i % size.boxes},
                 {"n", QStringLiteral("Lager %1").arg(i)},
                 {"s", i % 2},
                 {"m", i % 500},
                 {"l", QStringLiteral("L%1").arg(i)},
                 {"d", dateValue(DB, i)}});
        const int stock = int(DB.lastInsertId());
        if (i % 2 == 0)
            DB.exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr, AendDatum) "
                                   "VALUES (:b, :a, :l, :n, :d)"),
                    {{"b", component},
                     {"a", 1 + i % size.suppliers},
                     {"l", stock},
                     {"n", QStringLiteral("B-%1").arg(i)},
                     {"d", dateValue(DB, i)}});
    }
}

void makeOrders(db::Connection& DB, const DemoSize& size)
{
    for (int i = 1; i <= size.orders; ++i) {
        const int component = 1 + (i * 13) % size.components;
        // Every order names a stock entry, a supplier entry (one exists for every second component) and two
        // suppliers, so the order grid has all five names to look up.
        DB.exec(QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Bezeichnung, Menge, "
                               "Status, Lief1_Adr_ID, Lief1_EPreis, Lief2_Adr_ID, AendDatum) "
                               "VALUES (:b, :l, :r, :n, :m, :s, :a, :p, :a2, :d)"),
                {{"b", component},
                 {"l", component},
                 {"r", 1 + i % std::max(1, size.components / 2)},
                 {"n", QStringLiteral("Bestellung %1").arg(i)},
                 {"m", 1 + i % 100},
                 {"s", i % 4},
                 {"a", 1 + i % size.suppliers},
                 {"p", 0.05 * (i % 300)},
                 {"a2", 1 + (i + 7) % size.suppliers},
                 {"d", dateValue(DB, i)}});
    }
}

} // namespace

void generateDemoData(db::Connection& DB, const DemoSize& size)
{
    // One transaction: without it SQLite syncs every row to disk.
    DB.exec(QStringLiteral("BEGIN"));
    const std::vector<int> leaves = makeTypes(DB, size.typeFanOut);
    makeReferences(DB, size);
    makeComponents(DB, size, leaves);
    makeOrders(DB, size);
    DB.exec(QStringLiteral("COMMIT"));
}

void makeDemoSqlite(const QString& fileName, const DemoSize& size)
{
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = fileName;
    db::CreateTables(DB);
    DB.connect();
    generateDemoData(DB, size);
    DB.disconnect();
}

DemoDatabase::DemoDatabase(int argc, char** argv) : FFile(FDir.filePath(QStringLiteral("bench.sq3")))
{
    DemoSize size;
    if (argc > 1)
        size.components = QString::fromLocal8Bit(argv[1]).toInt();
    std::printf("generating %d components ...\n", size.components);
    makeDemoSqlite(FFile, size);
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = FFile;
    DB.sqlHourGlass = false;
    DB.connect();
}

} // namespace bench
