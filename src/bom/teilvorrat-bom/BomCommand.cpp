#include "BomCommand.h"

#include "bom/BomCheck.h"
#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/CheckTable.h"
#include "core/IniFile.h"
#include "core/ProgramFile.h"
#include "core/ProgramFolders.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "tools/DatabaseAddress.h"
#include "tools/PasswordSource.h"
#include "tools/SchemaCheck.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace {

const char* const Usage =
    "Aufruf: teilvorrat-bom [--database ADRESSE] [--boards N] [--csv] DATEI\n"
    "Prüft die Stückliste DATEI (aus KiCad, KiBoM, KiBot, JLCPCB-Werkzeugen als CSV oder TSV, oder KiCads\n"
    "XML-Netzliste) gegen den Teilvorrat: Bestand, Kisten, Bestellungen, Fehlmengen.\n"
    "  --database ADRESSE  eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK (Passwort aus\n"
    "                      TEILVORRAT_PASSWORD, sonst Abfrage am Terminal); ohne: die Datenbank aus\n"
    "                      teilvorrat.ini im Programmordner\n"
    "  --boards N          für N Platinen (ohne: 1)\n"
    "  --csv               als CSV statt als Tabelle\n"
    "Ende mit 0: alles zugeordnet und vorrätig; 1: etwas fehlt, ist nicht zugeordnet oder mehrdeutig;\n"
    "2: falscher Aufruf, unlesbare Stückliste oder Datenbank.\n";

struct Options
{
    QString database;
    int boards = 1;
    bool csv = false;
    QString file;
};

[[noreturn]] void wrongCall(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

Options parseOptions(const QStringList& arguments)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--database" && i + 1 < arguments.size()) {
            options.database = arguments[++i];
        } else if (argument == u"--boards" && i + 1 < arguments.size()) {
            bool ok = false;
            options.boards = arguments[++i].toInt(&ok);
            if (!ok || options.boards < 1)
                wrongCall(QStringLiteral("--boards braucht eine Anzahl ab 1"));
        } else if (argument == u"--csv") {
            options.csv = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            wrongCall(QStringLiteral("Unbekannte Option %1").arg(argument.section(u'=', 0, 0)));
        } else if (options.file.isEmpty()) {
            options.file = argument;
        } else {
            wrongCall(QStringLiteral("Nur eine Stückliste angeben"));
        }
    }
    if (options.file.isEmpty())
        wrongCall(QStringLiteral("Keine Stückliste angegeben"));
    return options;
}

void requireSqliteFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw std::runtime_error(
            QStringLiteral("Datenbank nicht gefunden: %1 (sie wird nicht angelegt)").arg(file).toStdString());
}

// The database of the program's configuration file, with the program's defaults, read without writing.
void configureFromIni(db::Connection& DB)
{
    // The program's own file: beside it, or the user's when the program is installed for everyone.
    const QString iniFile =
        core::ProgramFolders::path(core::ProgramFolders::Kind::Configuration) + QStringLiteral("teilvorrat.ini");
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

void openDatabase(db::Connection& DB, const Options& options)
{
    if (options.database.isEmpty()) {
        configureFromIni(DB);
    } else {
        const tools::DatabaseAddress address = tools::DatabaseAddress::parse(options.database);
        if (!address.isMysql())
            requireSqliteFile(address.file);
        address.configure(DB, address.isMysql() ? tools::passwordFor(address) : QString());
    }
    connectTo(DB);
    tools::requireSchema(DB, QStringLiteral("Datenbank"));
}

int run(const Options& options, std::FILE* out)
{
    const bom::BomFile file = bom::readBom(options.file); // bad input is told before the database is asked
    db::Connection DB;
    openDatabase(DB, options);
    bom::BomCheck check(DB, file);
    check.count(options.boards);
    const std::vector<QStringList> rows = bom::checkTable(check);
    if (options.csv) {
        std::fputs(bom::csvText(rows).toUtf8().constData(), out);
    } else {
        std::fputs(bom::alignedText(rows).toUtf8().constData(), out);
        std::fprintf(out, "\n%s\n", check.summary().toUtf8().constData());
    }
    return check.complete() ? 0 : 1;
}

} // namespace

int runBomCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    if (arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--help"))) {
        std::fputs(Usage, out);
        return 0;
    }
    try {
        return run(parseOptions(arguments), out);
    } catch (const std::invalid_argument& error) {
        std::fprintf(err, "teilvorrat-bom: %s\n\n%s", error.what(), Usage);
        return 2;
    } catch (const std::exception& error) { // a BOM that cannot be read, a database that cannot be opened
        // The message may quote the file ("die Menge „…“"): no escape sequence of it reaches the terminal.
        std::fprintf(err, "teilvorrat-bom: %s\n", bom::printable(QString::fromUtf8(error.what())).toUtf8().constData());
        return 2;
    }
}
