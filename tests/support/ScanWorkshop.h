#pragma once

// A small workshop for the label and scan tests, on both engines: a box with two components in stock, a Digi-Key
// supplier entry with its order number, and a delivered order waiting to be stored.

#include "support/Databases.h"
#include "support/ScriptedDialogs.h"

namespace testsupport {

class ScanWorkshop : public EngineTest
{
protected:
    void SetUp() override;

    // The database as the command-line tools take it: the SQLite file, or mysql://USER@HOST:PORT/DATABASE.
    QString address();
    int insert(const QString& sql, const db::Params& params = {});

    int box = 0;
    int package = 0;
    int resistor = 0;      // "R 10k 0805", Digi-Key's 311-10.0KCRCT-ND
    int capacitor = 0;     // "C 100n 0805"
    int resistorStock = 0; // 250 in the box
    int capacitorStock = 0;
    int supplierEntry = 0;
    int order = 0; // 100 of the resistor, delivered (Status 2), into resistorStock
};

// The workshop with scripted answers for the questions its dialogs ask.
class ScanWorkshopWithDialogs : public ScanWorkshop
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedDialogs* dialogs = nullptr;
};

} // namespace testsupport
