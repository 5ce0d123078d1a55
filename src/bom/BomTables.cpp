#include "bom/BomTables.h"

#include "db/Connection.h"
#include "db/HasTable.h"

namespace bom {

const std::vector<db::SchemaTable>& bomTables()
{
    static const std::vector<db::SchemaTable> tables = {
        {"bom_zuordnung",
         {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
          {"Wert", "VARCHAR(100)"},
          {"Footprint", "VARCHAR(150)"},
          {"MPN", "VARCHAR(100)"},
          {"Bauteil_ID", "INTEGER"},
          {"AendDatum", "REAL"}},
         {}},
        {"bom_bau",
         {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
          {"Platine", "VARCHAR(100)"},
          {"Datei", "VARCHAR(250)"},
          {"Anzahl", "INTEGER"},
          {"Zurueck", "INTEGER"},
          {"AendDatum", "REAL"}},
         {}},
        {"bom_bau_posten",
         {{"ID", "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
          {"Bau_ID", "INTEGER"},
          {"Bauteil_ID", "INTEGER"},
          {"BauteilLager_ID", "INTEGER"},
          {"Menge", "INTEGER"},
          {"AendDatum", "REAL"}},
         {}},
    };
    return tables;
}

bool tableExists(db::Connection& DB, const QString& table)
{
    return db::hasTable(DB, table);
}

QString createStatement(const db::SchemaTable& table, bool sqlite)
{
    QStringList columns;
    for (const db::SchemaColumn& column : table.columns) {
        QString type = QString::fromLatin1(column.sqliteType);
        if (!sqlite) {
            if (type.startsWith(QLatin1String("INTEGER NOT NULL PRIMARY KEY")))
                type = QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
            else if (type == u"INTEGER")
                type = QStringLiteral("INT");
            else if (type == u"REAL")
                type = QStringLiteral("DATETIME");
        }
        columns << QString::fromLatin1(column.name) + u' ' + type;
    }
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)%3")
        .arg(QString::fromLatin1(table.name), columns.join(QStringLiteral(", ")),
             sqlite ? QString() : QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"));
}

void ensureBomTables(db::Connection& DB)
{
    for (const db::SchemaTable& table : bomTables())
        if (!tableExists(DB, QString::fromLatin1(table.name)))
            DB.exec(createStatement(table, DB.isSqlite()));
}

} // namespace bom
