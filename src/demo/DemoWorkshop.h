#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace demo {

struct DemoSize
{
    int components = 0; // 0: the catalogue once (a few hundred); more repeat it as numbered variants
    int orders = 0;     // 0: a tenth of the components, at least 24, so every order state shows several times
};

// Fills an empty Teilvorrat database (schema present, connection connected) with an electronics workshop: a
// type tree, components with descriptions and datasheet names, a stock entry each in a box and a package, one
// or two supplier entries each, invented suppliers, packages with drawn pictures, pictures for some components,
// and orders in every state. Deterministic: the same size gives the same data. One transaction: it is all there
// or nothing is.
void generateDemoData(db::Connection& DB, const DemoSize& size = {});

// A new SQLite database file at `fileName` with the schema and the demo data.
void makeDemoSqlite(const QString& fileName, const DemoSize& size = {});

} // namespace demo
