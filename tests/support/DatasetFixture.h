#pragma once

// Helpers for dataset tests on both engines: packages (`case`) inserted behind the dataset's back,
// their names as a dataset shows them, and single values read straight from the database.

#include "db/Dataset.h"
#include "support/Databases.h"

#include <memory>

namespace testsupport {

class DatasetFixture : public EngineTest
{
protected:
    // "SELECT * FROM `case` ORDER BY ID", fields made from the result.
    std::unique_ptr<db::Dataset> packages(bool readOnly = false);
    void insertPackage(const QString& name, const QVariant& pins = {});
    // The field's asString for every row in view, in view order.
    static QStringList column(const db::Dataset& dataset, const QString& field);
    // The first column of the first row of a query.
    QVariant scalar(const QString& sql, const db::Params& params = {});
};

} // namespace testsupport
