#pragma once

// A small SQLite database in a temporary folder for the tests of the ui layer, with the exceptions that
// reach the application's exception event collected instead of printed.

#include "core/ExceptionEvent.h"
#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace uitest {

class UiDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FPreviousHandler = core::ExceptionEvent::handler();
        core::ExceptionEvent::setHandler(
            [this](QObject*, const std::exception& error) { errors << QString::fromUtf8(error.what()); });
        DB.protocol = QStringLiteral("sqlite-3");
        DB.database = FDir.filePath(QStringLiteral("ui.db"));
        DB.connect();
        DB.exec(QStringLiteral("CREATE TABLE parts (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung VARCHAR(20), "
                               "Menge INTEGER, SMD INTEGER, Bemerkung TEXT, Case_ID INTEGER)"));
        DB.exec(QStringLiteral("CREATE TABLE cases (ID INTEGER PRIMARY KEY AUTOINCREMENT, Bezeichnung VARCHAR(20))"));
    }

    void TearDown() override
    {
        source.reset();
        list.reset();
        parts.reset();
        cases.reset();
        DB.disconnect();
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

    db::Connection DB;
    std::unique_ptr<db::Dataset> parts, cases;
    std::unique_ptr<db::DataSource> source, list;
    QStringList errors; // messages that reached the exception event

private:
    QTemporaryDir FDir;
    core::ExceptionHandler FPreviousHandler;
};

} // namespace uitest
