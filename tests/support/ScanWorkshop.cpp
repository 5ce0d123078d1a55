/*
 * Fills the test database with a box, two components in stock, a supplier entry and a delivered
 * order, and keeps their IDs in the fixture. Rows go in parents first: a stock entry needs the IDs
 * of its component, package and box, the order those of the stock and supplier entries. The second
 * fixture puts scripted dialogs on top and takes them away before the base teardown runs.
 */
#include "support/ScanWorkshop.h"

namespace testsupport {

// `sql` must be an INSERT: the ID returned is the last one the connection gave out.
int ScanWorkshop::insert(const QString& sql, const db::Params& params)
{
    DB().exec(sql, params);
    return int(DB().lastInsertId());
}

void ScanWorkshop::SetUp()
{
    EngineTest::SetUp();
    box = insert(QStringLiteral("INSERT INTO kiste (Bezeichnung, Nummer, Lagerort, PosX, PosY) VALUES ('Box 1', 7, "
                                "'Regal A', 3, 2)"));
    package = insert(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('0805')"));
    const int digiKey = insert(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Digi-Key')"));
    resistor = insert(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('R 10k 0805')"));
    capacitor = insert(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('C 100n 0805')"));
    const QString stock = QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (:b, "
                                         ":c, :k, :m)");
    resistorStock = insert(stock, {{QStringLiteral("b"), resistor},
                                   {QStringLiteral("c"), package},
                                   {QStringLiteral("k"), box},
                                   {QStringLiteral("m"), 250}});
    capacitorStock = insert(stock, {{QStringLiteral("b"), capacitor},
                                    {QStringLiteral("c"), package},
                                    {QStringLiteral("k"), box},
                                    {QStringLiteral("m"), 40}});
    supplierEntry =
        insert(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) "
                              "VALUES (:b, :a, :l, '311-10.0KCRCT-ND')"),
               {{QStringLiteral("b"), resistor}, {QStringLiteral("a"), digiKey}, {QStringLiteral("l"), resistorStock}});
    // The order number is written out both here and in the supplier entry above; change them
    // together.
    order = insert(QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Bezeichnung, "
                                  "Menge, Status, Lief1_Adr_ID, Lief1_BestellNr) VALUES (:b, :l, :s, 'R 10k 0805', "
                                  "100, 2, :a, '311-10.0KCRCT-ND')"),
                   {{QStringLiteral("b"), resistor},
                    {QStringLiteral("l"), resistorStock},
                    {QStringLiteral("s"), supplierEntry},
                    {QStringLiteral("a"), digiKey}});
}

// For SQLite the connection's database name is the file itself. For the server it is just the
// schema, so user, host and port come from the TV_MYSQL_ variables.
QString ScanWorkshop::address()
{
    if (isSqlite())
        return database().database();
    return QStringLiteral("mysql://%1@%2:%3/%4")
        .arg(qEnvironmentVariable("TV_MYSQL_USER"), qEnvironmentVariable("TV_MYSQL_HOST"),
             qEnvironmentVariable("TV_MYSQL_PORT"), database().database());
}

void ScanWorkshopWithDialogs::SetUp()
{
    ScanWorkshop::SetUp();
    // Not owned here: the provider belongs to ui::Dialogs, so `dialogs` must not be used after
    // uninstall().
    dialogs = &ScriptedDialogs::install();
}

void ScanWorkshopWithDialogs::TearDown()
{
    ScriptedDialogs::uninstall();
    ScanWorkshop::TearDown();
}

} // namespace testsupport
