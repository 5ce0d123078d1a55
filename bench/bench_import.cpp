// Importing the demo workshop's inventory list (CSV) into an empty database, and again into the filled one
// (nothing to change), each as teilvorrat-import does it (the dry run, then the import in one transaction): on
// SQLite against its own shell reading the same file into one table with .import, on a throwaway MariaDB server
// (scripts/mariadb.sh) against the `mariadb` client's LOAD DATA LOCAL INFILE of the file into one table. Goals:
// the first import within 3x of the shell, the second within 2x.
//
//   bench_import [components] [port]     (default 100000 components, about 4 list rows for every 3; port 34198)

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "import/ColumnMapping.h"
#include "import/Importer.h"
#include "import/InventoryList.h"
#include "import/SpreadsheetFile.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/MariaDemo.h"
#include "support/OffscreenApplication.h"
#include "support/SqliteShell.h"
#include "tools/LocalTimeZone.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// As the tool: the file read, the dry run, then the import that must do just what it said.
double importMs(db::Connection& DB, const QString& fileName)
{
    return bench::bestMs(1, [&] {
        const import::Sheet sheet = import::readSpreadsheet(fileName);
        const auto columns = import::mapColumns(import::sheetHeaders(sheet));
        const import::ImportResult dryRun = import::importSheet(DB, sheet, columns, false);
        if (!dryRun.changesNothing())
            import::importSheet(DB, sheet, columns, true, &dryRun);
    });
}

double shellImportMs(const QTemporaryDir& dir, const QString& list)
{
    const QString script = dir.filePath(QStringLiteral("import.sql"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral(".mode csv\n.separator ;\n.import '%1' bestand\n").arg(list).toUtf8());
    file.close();
    return bench::runSqliteScript(dir.filePath(QStringLiteral("shell.sq3")), script);
}

void report(const char* engine, const char* reference, double shell, double first, double second)
{
    std::printf("%s: %s %.0f ms\n", engine, reference, shell);
    std::printf("  import into the empty database: %.0f ms, ratio %.1f (goal <= 3)\n", first, first / shell);
    std::printf("  again, nothing to change: %.0f ms, ratio %.1f (goal <= 2)\n", second, second / shell);
    std::fflush(stdout);
}

void sqliteRun(const QTemporaryDir& dir, const QString& list)
{
    db::Connection empty;
    empty.protocol = QStringLiteral("sqlite-3");
    empty.database = dir.filePath(QStringLiteral("leer.sq3"));
    empty.sqlHourGlass = false;
    db::CreateTables(empty); // makes the file and leaves the connection closed
    empty.connect();
    const double shell = shellImportMs(dir, list);
    const double first = importMs(empty, list);
    const double second = importMs(empty, list);
    report("SQLite", "sqlite3 .import", shell, first, second);
}

// The client reads the file into a table of one text column per list column, as the shell does.
double loadDataMs(const bench::MariaDemo& server, const QString& list)
{
    QStringList columns;
    for (import::Column column : import::inventoryColumns())
        columns << QStringLiteral("`%1` TEXT").arg(import::columnName(column));
    server.clientMs(QStringLiteral("CREATE TABLE bestand (%1)").arg(columns.join(u',')));
    return server.clientMs(QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE bestand CHARACTER SET utf8mb4 "
                                          "FIELDS TERMINATED BY ';' OPTIONALLY ENCLOSED BY '\"' "
                                          "LINES TERMINATED BY '\\r\\n' IGNORE 1 LINES")
                               .arg(list));
}

void mariadbRun(const QString& list, int port)
{
    bench::MariaDemo server({}, port); // the catalogue once: the server's own demo is not measured
    db::Connection empty;
    empty.protocol = server.DB.protocol;
    empty.hostName = server.DB.hostName;
    empty.port = server.DB.port;
    empty.user = server.DB.user;
    empty.password = server.DB.password;
    empty.database = server.makeEmptyDatabase();
    empty.sqlHourGlass = false;
    empty.connect();
    const double client = loadDataMs(server, list);
    const double first = importMs(empty, list);
    const double second = importMs(empty, list);
    report("MariaDB", "mariadb LOAD DATA LOCAL INFILE", client, first, second);
    empty.disconnect();
}

} // namespace

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone(); // as teilvorrat-import does
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    const int port = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 34198;
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("bestand.csv"));
    int rows = 0;
    {
        bench::DemoDatabase demo(argc, argv);
        rows = import::writeInventoryList(demo.DB, list);
    }
    std::printf("%d list rows\n", rows);
    sqliteRun(dir, list);
    mariadbRun(list, port);
    return 0;
}
