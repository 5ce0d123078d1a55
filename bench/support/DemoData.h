#pragma once

#include "db/Connection.h"

#include <QString>
#include <QTemporaryDir>

namespace db {
class Connection;
}

namespace bench {

// How much demo data to make.
struct DemoSize
{
    int components = 100000;
    int typeFanOut = 4; // children per type, over five levels of the type tree
    int packages = 60;
    int boxes = 120;
    int suppliers = 25;
    int orders = 10000;
};

// Fills an empty Teilvorrat database (schema present, connection connected) with a workshop's worth of
// demo data: a five-level type tree, components with descriptions, one stock entry each, a supplier entry
// for every second one, packages, boxes, suppliers and orders. Deterministic: the same size gives the same data.
void generateDemoData(db::Connection& DB, const DemoSize& size = {});

// A new SQLite database file at `fileName` with the schema and the demo data.
void makeDemoSqlite(const QString& fileName, const DemoSize& size = {});

// A demo SQLite database in a temporary folder, with `DB` connected to it. The number of components may be
// given as the benchmark's first argument.
class DemoDatabase
{
public:
    DemoDatabase(int argc, char** argv);
    const QString& file() const { return FFile; }
    db::Connection DB;

private:
    QTemporaryDir FDir;
    QString FFile;
};

} // namespace bench
