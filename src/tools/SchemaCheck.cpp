#include "tools/SchemaCheck.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/SqlScript.h"
#include "tools/CopyTable.h"

#include <QFile>
#include <stdexcept>

namespace tools {

namespace {

class IgnoreRows : public db::RowSink
{
public:
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>&) override {}
};

} // namespace

void requireSchema(db::Connection& DB, const QString& role)
{
    for (const CopyTable& table : copyTables()) {
        IgnoreRows none;
        try {
            DB.query(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                         .arg(table.columns().join(QStringLiteral(", ")), table.quotedName()),
                     {}, none);
        } catch (const db::Error& error) {
            throw std::runtime_error(QStringLiteral("%1: Tabelle %2 fehlt oder passt nicht zum Schema: %3")
                                         .arg(role, table.name(), error.message())
                                         .toStdString());
        }
    }
}

QStringList tablesWithRows(db::Connection& DB)
{
    QStringList tables;
    for (const CopyTable& table : copyTables())
        if (const long long rows = table.rowCount(DB); rows > 0)
            tables << QStringLiteral("%1: %2 Zeilen").arg(table.name()).arg(rows);
    return tables;
}

void loadMysqlSchema(db::Connection& DB)
{
    QFile script(QStringLiteral(":/sql/mysql-schema.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw std::runtime_error("Das Schema sql/mysql-schema.sql fehlt im Programm");
    for (const QString& statement : db::sqlScriptStatements(QString::fromUtf8(script.readAll())))
        DB.exec(statement);
}

} // namespace tools
