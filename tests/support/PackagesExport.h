#pragma once

#include "db/Dataset.h"
#include "support/Databases.h"

#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// An export of the packages table under the German locale: the derived fixture declares the dataset's fields, the
// test adds rows with insertPackage and writes into a folder of its own.
class PackagesExportTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FSavedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FPackages = std::make_unique<db::Dataset>(DB(), QStringLiteral("qPackages"));
        declareFields(*FPackages);
    }
    void TearDown() override
    {
        QLocale::setDefault(FSavedLocale);
        FPackages.reset();
        EngineTest::TearDown();
    }
    virtual void declareFields(db::Dataset& packages) = 0; // its SQL and fields

    // An SMD package with the named columns' values.
    void insertPackage(const db::Params& values)
    {
        QStringList columns, params;
        for (const auto& [name, value] : values) {
            columns << name;
            params << u':' + name;
        }
        DB().exec(QStringLiteral("INSERT INTO `case` (%1, SMD) VALUES (%2, 1)")
                      .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                  values);
    }
    db::Dataset& packages() { return *FPackages; }

    QTemporaryDir FDir;

private:
    std::unique_ptr<db::Dataset> FPackages;
    QLocale FSavedLocale;
};

} // namespace testsupport
