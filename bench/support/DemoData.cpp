/*
 * Takes the component count from the command line and builds a temporary SQLite demo database of
 * that size, connected and with its name index.
 */
#include "support/DemoData.h"

#include "db/NameSearch.h"

#include <cstdio>

namespace bench {

DemoSize benchSize(int argc, char** argv)
{
    DemoSize size;
    // An argument that is not a number gives 0 components.
    size.components = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : BenchComponents;
    std::printf("generating %d components ...\n", size.components);
    return size;
}

DemoDatabase::DemoDatabase(int argc, char** argv) : FFile(FDir.filePath(QStringLiteral("bench.sq3")))
{
    makeDemoSqlite(FFile, benchSize(argc, argv));
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = FFile;
    DB.sqlHourGlass = false;
    DB.connect();
    db::createNameIndex(DB); // as the program's first start leaves the file
}

} // namespace bench
