#pragma once

// Two small tables for the tests of the ui layer, on a fresh SQLite file or MariaDB database (the test is
// run on both), with the exceptions that reach the application's exception event collected, not printed.

#include "support/Databases.h"

#include "core/ExceptionEvent.h"
#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

class UiDatabase : public ::testing::TestWithParam<testsupport::Engine>
{
protected:
    UiDatabase() : FDatabase(GetParam()), DB(FDatabase.connection()) {}

    void SetUp() override
    {
        FPreviousHandler = core::ExceptionEvent::handler();
        core::ExceptionEvent::setHandler(
            [this](QObject*, const std::exception& error) { errors << QString::fromUtf8(error.what()); });
        const QString key = GetParam() == testsupport::Engine::Sqlite
                                ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                : QStringLiteral("INT AUTO_INCREMENT PRIMARY KEY");
        DB.exec(QStringLiteral("CREATE TABLE parts (ID %1, Bezeichnung VARCHAR(20), Menge INTEGER, SMD INTEGER, "
                               "Bemerkung TEXT, Case_ID INTEGER)")
                    .arg(key));
        DB.exec(QStringLiteral("CREATE TABLE cases (ID %1, Bezeichnung VARCHAR(20))").arg(key));
    }

    void TearDown() override
    {
        source.reset();
        list.reset();
        parts.reset();
        cases.reset();
        core::ExceptionEvent::setHandler(FPreviousHandler);
    }

    // The parts, with fields declared as a page declares them.
    db::Dataset& openParts(bool readOnly = false)
    {
        parts = std::make_unique<db::Dataset>(DB, QStringLiteral("qParts"), readOnly);
        parts->setSql(QStringLiteral("SELECT ID, Bezeichnung, Menge, SMD, Bemerkung, Case_ID FROM parts ORDER BY ID"));
        parts->addField(QStringLiteral("ID"), db::FieldKind::Integer);
        parts->addField(QStringLiteral("Bezeichnung"), db::FieldKind::Text, 20);
        parts->addField(QStringLiteral("Menge"), db::FieldKind::Integer);
        parts->addField(QStringLiteral("SMD"), db::FieldKind::Integer);
        parts->addField(QStringLiteral("Bemerkung"), db::FieldKind::Memo);
        parts->addField(QStringLiteral("Case_ID"), db::FieldKind::Integer);
        source = std::make_unique<db::DataSource>(QStringLiteral("dsParts"), parts.get());
        parts->open();
        return *parts;
    }

    db::Dataset& openCases()
    {
        cases = std::make_unique<db::Dataset>(DB, QStringLiteral("qCases"), true);
        cases->setSql(QStringLiteral("SELECT ID, Bezeichnung FROM cases ORDER BY Bezeichnung"));
        list = std::make_unique<db::DataSource>(QStringLiteral("dsCases"), cases.get());
        cases->open();
        return *cases;
    }

    // One column of the parts table as stored, in key order ("" for null).
    QStringList stored(const QString& column)
    {
        db::Dataset query(DB, QStringLiteral("qCheck"), true);
        query.setSql(QStringLiteral("SELECT %1 FROM parts ORDER BY ID").arg(column));
        query.open();
        QStringList values;
        for (query.first(); !query.eof(); query.next())
            values << query.field(0).asString();
        return values;
    }

private:
    testsupport::TestDatabase FDatabase;

protected:
    db::Connection& DB;
    std::unique_ptr<db::Dataset> parts, cases;
    std::unique_ptr<db::DataSource> source, list;
    QStringList errors; // messages that reached the exception event

private:
    core::ExceptionHandler FPreviousHandler;
};

} // namespace uitest
