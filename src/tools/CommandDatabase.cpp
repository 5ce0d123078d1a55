#include "tools/CommandDatabase.h"

#include "core/IniFile.h"
#include "core/ProgramFile.h"
#include "core/ProgramFolders.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "tools/DatabaseAddress.h"
#include "tools/PasswordSource.h"
#include "tools/SchemaCheck.h"

#include <QFileInfo>
#include <stdexcept>

namespace tools {

namespace {

void requireSqliteFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw std::runtime_error(
            QStringLiteral("Datenbank nicht gefunden: %1 (sie wird nicht angelegt)").arg(file).toStdString());
}

// The database of the program's configuration file, with the program's defaults, read without writing.
// The program's own file: beside it, or the user's when the program is installed for everyone.
QString programIniFile()
{
    return core::ProgramFolders::path(core::ProgramFolders::Kind::Configuration) + QStringLiteral("teilvorrat.ini");
}

void configureFromIni(db::Connection& DB)
{
    const QString iniFile = programIniFile();
    if (!QFileInfo(iniFile).isFile())
        throw std::runtime_error(
            QStringLiteral("Keine Datenbank: --database angeben oder %1 anlegen").arg(iniFile).toStdString());
    const core::IniFile ini(iniFile);
    const auto value = [&](const char* key, const QString& fallback) {
        const QString text = ini.readString(QStringLiteral("DB"), QString::fromLatin1(key), QString()).trimmed();
        return text.isEmpty() ? fallback : text;
    };
    DB.sqlHourGlass = false;
    DB.protocol = value("Protocol", QStringLiteral("mysql-5"));
    const bool sqlite = DB.isSqlite();
    DB.hostName = value("HostName", sqlite ? QString() : QStringLiteral("127.0.0.1"));
    DB.port = value("Port", sqlite ? QStringLiteral("0") : QStringLiteral("3306")).toInt();
    DB.database = value("Database", sqlite ? QStringLiteral("Teilvorrat.sq3") : QStringLiteral("teilvorrat"));
    DB.user = value("User", QString());
    DB.password = value("Password", QString());
    if (sqlite) {
        // The program opens a relative name in its working folder, which its starter sets to the program folder,
        // or in the user's data folder when it is installed for everyone.
        if (QFileInfo(DB.database).isRelative())
            DB.database = (core::ProgramFolders::besideProgram()
                               ? core::ProgramFile::folder()
                               : core::ProgramFolders::path(core::ProgramFolders::Kind::Database)) +
                          DB.database;
        requireSqliteFile(DB.database);
    }
}

// How the messages name the database: its file, or its address without the password.
QString databaseName(const db::Connection& DB)
{
    if (DB.isSqlite())
        return DB.database;
    return QStringLiteral("mysql://%1@%2:%3/%4").arg(DB.user, DB.hostName).arg(DB.port).arg(DB.database);
}

// The engine's own text, often English, follows a German statement of what failed.
void connectTo(db::Connection& DB)
{
    try {
        DB.connect();
    } catch (const db::Error& error) {
        throw std::runtime_error(
            QStringLiteral("Datenbank %1 nicht erreichbar: %2").arg(databaseName(DB), error.message()).toStdString());
    }
}

} // namespace

QString programSetting(const QString& section, const QString& key)
{
    const QString iniFile = programIniFile();
    if (!QFileInfo(iniFile).isFile())
        return {};
    return core::IniFile(iniFile).readString(section, key, QString()).trimmed();
}

void openCommandDatabase(db::Connection& DB, const QString& address)
{
    if (address.isEmpty()) {
        configureFromIni(DB);
    } else {
        const DatabaseAddress parsed = DatabaseAddress::parse(address);
        if (!parsed.isMysql())
            requireSqliteFile(parsed.file);
        parsed.configure(DB, parsed.isMysql() ? passwordFor(parsed) : QString());
    }
    connectTo(DB);
    requireSchema(DB, QStringLiteral("Datenbank"));
}

} // namespace tools
