// The import on the project's three-node Galera cluster: another node's booking between the confirmed dry run and
// the import refuses it; the import made anew is written once, and the same file on another node changes nothing.

#include "db/Rows.h"
#include "import/ColumnMapping.h"
#include "import/ImportError.h"
#include "import/Importer.h"
#include "import/SpreadsheetFile.h"
#include "stock/Ledger.h"
#include "support/Databases.h"
#include "support/GaleraCluster.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Runs one import through two connections to different nodes that share a database, so that stock
// changes on one node between dry run and writing on the other. The dry run's result is handed to
// the writing call, which refuses with ImportOutdated if the stock no longer fits it. A new dry
// run then lets the same sheet be written, and the other node is asked for the outcome.
TEST(ImportOnGalera, AnotherNodesBookingRefusesTheConfirmedImportAndTheSameFileThereChangesNothing)
{
    GaleraCluster cluster;
    TestDatabase database(Engine::Mysql);
    db::Connection here, there;
    cluster.configure(here, 0, database.database());
    cluster.configure(there, 1, database.database());
    here.connect();
    there.connect();
    here.exec("INSERT INTO bauteil (Bezeichnung) VALUES ('NE555')");
    const int component = int(here.lastInsertId());
    here.exec("INSERT INTO kiste (Bezeichnung) VALUES ('K')");
    const int box = int(here.lastInsertId());
    here.exec("INSERT INTO bauteillager (Bauteil_ID, Kiste_ID, Menge) VALUES (:c, :k, 4)",
              {{"c", component}, {"k", box}});
    stock::ensureLedger(here);

    QTemporaryDir dir;
    QFile file(dir.filePath("liste.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Bauteil;Kiste;Menge\r\nNE555;K;9\r\nLM358;K;1\r\n");
    // Closing writes out the buffered text before the importer opens the file by its name.
    file.close();
    const import::Sheet sheet = import::readSpreadsheet(file.fileName());
    const auto columns = import::mapColumns(import::sheetHeaders(sheet));

    const import::ImportResult seen = import::importSheet(here, sheet, columns, false);
    // Moves NE555 from 4 to 5 after the dry run saw 4, which makes its result outdated.
    there.exec("UPDATE bauteillager SET Menge = 5");
    EXPECT_THROW(import::importSheet(here, sheet, columns, true, &seen), import::ImportOutdated);
    // LM358 would be a second component; still finding one shows that the refused import left no
    // part of itself behind.
    EXPECT_EQ(db::queryValue(there, "SELECT COUNT(*) FROM bauteil").toInt(), 1);

    const import::ImportResult again = import::importSheet(here, sheet, columns, false);
    ASSERT_TRUE(import::importSheet(here, sheet, columns, true, &again).written);
    // The sheet's quantity replaces the stock: 9 for NE555 and 1 for LM358 make 10. Adding to the
    // 5 would give 15.
    EXPECT_EQ(db::queryValue(there, "SELECT SUM(Menge) FROM bauteillager").toInt(), 10);
    // One ledger entry for each of the two stock rows changed, and none from the refused attempt.
    EXPECT_EQ(db::queryValue(there, "SELECT COUNT(*) FROM lagerbuch WHERE Art = 'Import'").toInt(), 2);
    EXPECT_TRUE(import::importSheet(there, sheet, columns, false).changesNothing());
}

} // namespace
