// Importing the demo workshop's inventory list (CSV) into an empty SQLite database, and again into the filled one
// (nothing to change), each as teilvorrat-import does it (the dry run, then the import in one transaction), against
// SQLite's own shell reading the same file into one table with .import. Goals: the first import within 3x of the
// shell, the second within 2x.
//
//   bench_import [components]     (default 100000; about 4 list rows for every 3 components)

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "import/ColumnMapping.h"
#include "import/Importer.h"
#include "import/InventoryList.h"
#include "import/SpreadsheetFile.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/OffscreenApplication.h"
#include "support/SqliteShell.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// As the tool: the dry run, then the import that must do just what it said.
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

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    bench::DemoDatabase demo(argc, argv);
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("bestand.csv"));
    const int rows = import::writeInventoryList(demo.DB, list);

    db::Connection empty;
    empty.protocol = QStringLiteral("sqlite-3");
    empty.database = dir.filePath(QStringLiteral("leer.sq3"));
    empty.sqlHourGlass = false;
    db::CreateTables(empty); // makes the file and leaves the connection closed
    empty.connect();

    const double shell = shellImportMs(dir, list);
    const double first = importMs(empty, list);
    const double second = importMs(empty, list);
    std::printf("%d list rows: sqlite3 .import %.0f ms\n", rows, shell);
    std::printf("import into the empty database: %.0f ms, ratio %.1f (goal <= 3)\n", first, first / shell);
    std::printf("again, nothing to change: %.0f ms, ratio %.1f (goal <= 2)\n", second, second / shell);
    return 0;
}
