#pragma once

#include "db/Connection.h"
#include "demo/DemoWorkshop.h"

#include <QString>
#include <QTemporaryDir>

namespace bench {

// The benchmarks measure the demo workshop of the program's own generator, grown to this many components.
constexpr int BenchComponents = 100000;

using demo::DemoSize;
using demo::generateDemoData;
using demo::makeDemoSqlite;

// The benchmark size, or the number of components given as the benchmark's first argument.
DemoSize benchSize(int argc, char** argv);

// A demo SQLite database in a temporary folder, with `DB` connected to it.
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
