#include "tools/CopyCommand.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Schema.h"
#include "tools/CopyFailure.h"
#include "tools/CopyProgress.h"
#include "tools/DatabaseAddress.h"
#include "tools/DatabaseCopy.h"
#include "tools/PasswordSource.h"
#include "tools/SchemaCheck.h"
#include "tools/TableChecksum.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace tools {

namespace {

const char* const Usage =
    "Aufruf: teilvorrat-copy [Optionen] QUELLE ZIEL\n"
    "Kopiert alle Tabellen eines Teilvorrats mit ihren IDs und vergleicht danach Quelle und Ziel.\n"
    "  QUELLE, ZIEL      eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK\n"
    "                    (Passwort aus TEILVORRAT_PASSWORD, sonst Abfrage am Terminal)\n"
    "  --replace         Zeilen, die das Ziel schon hat, ersetzen\n"
    "  --create-schema   sql/mysql-schema.sql in die Server-Datenbank des Ziels laden\n"
    "  --verify          nur vergleichen (Zeilenzahl und Prüfsumme jeder Tabelle), nichts kopieren\n"
    "  -q                keine Fortschrittsanzeige\n";

struct Options
{
    bool replace = false;
    bool createSchema = false;
    bool verify = false;
    bool quiet = false;
    DatabaseAddress source;
    DatabaseAddress target;
};

[[noreturn]] void wrongCall(const QString& message)
{
    throw std::invalid_argument(message.toStdString());
}

// An unknown option's name without what follows it: "-pGeheim" or "--password=Geheim" must not be shown.
QString optionName(const QString& argument)
{
    return argument.startsWith(u"--") ? argument.section(u'=', 0, 0) : argument.left(2);
}

Options parseOptions(const QStringList& arguments)
{
    Options options;
    QStringList databases;
    for (const QString& argument : arguments) {
        if (argument == u"--replace")
            options.replace = true;
        else if (argument == u"--create-schema")
            options.createSchema = true;
        else if (argument == u"--verify")
            options.verify = true;
        else if (argument == u"-q")
            options.quiet = true;
        else if (argument.startsWith(u'-') && argument.size() > 1)
            wrongCall(QStringLiteral("Unbekannte Option %1").arg(optionName(argument)));
        else
            databases << argument;
    }
    if (databases.size() != 2)
        wrongCall(QStringLiteral("Quelle und Ziel angeben"));
    options.source = DatabaseAddress::parse(databases[0]);
    options.target = DatabaseAddress::parse(databases[1]);
    if (options.source.sameDatabaseAs(options.target))
        wrongCall(QStringLiteral("Quelle und Ziel sind dieselbe Datenbank"));
    if (options.createSchema && !options.target.isMysql())
        wrongCall(QStringLiteral("--create-schema gilt für ein Server-Ziel; eine SQLite-Datei bekommt ihr Schema "
                                 "selbst"));
    return options;
}

void requireFile(const DatabaseAddress& address, const QString& role)
{
    if (!address.isMysql() && !QFileInfo(address.file).isFile())
        throw std::runtime_error(QStringLiteral("%1 nicht gefunden: %2").arg(role, address.file).toStdString());
}

void connect(db::Connection& connection, const DatabaseAddress& address)
{
    address.configure(connection, address.isMysql() ? passwordFor(address) : QString());
    connection.connect();
}

// A SQLite target file that the copy makes is removed again unless the copy succeeds: a failed copy leaves
// nothing behind.
class NewTargetFile
{
public:
    explicit NewTargetFile(const Options& options)
    {
        if (!options.verify && !options.target.isMysql() && !QFileInfo::exists(options.target.file))
            FFile = options.target.file;
    }
    ~NewTargetFile()
    {
        if (!FFile.isEmpty())
            for (const QString& suffix : {QString(), QStringLiteral("-journal")})
                QFile::remove(FFile + suffix);
    }
    NewTargetFile(const NewTargetFile&) = delete;
    NewTargetFile& operator=(const NewTargetFile&) = delete;

    bool isNew() const { return !FFile.isEmpty(); }
    void keep() { FFile.clear(); }

private:
    QString FFile;
};

// The target as the copy needs it: a new SQLite file gets the program's schema, a server the script's
// when asked. An existing file is only checked, never given tables.
void openTarget(db::Connection& target, const Options& options, const NewTargetFile& newFile)
{
    if (options.verify) {
        requireFile(options.target, QStringLiteral("Ziel"));
    } else if (newFile.isNew()) {
        options.target.configure(target, QString());
        db::CreateTables(target);
    }
    connect(target, options.target);
    if (options.createSchema && !options.verify)
        loadMysqlSchema(target);
}

bool reportComparison(db::Connection& source, db::Connection& target, std::FILE* out)
{
    bool equal = true;
    for (const TableComparison& table : compareDatabases(source, target)) {
        if (table.equal())
            continue;
        equal = false;
        std::fprintf(out, "Vergleich: Tabelle %s weicht ab: Quelle %lld Zeilen, Ziel %lld Zeilen%s\n",
                     table.table.toUtf8().constData(), table.source.rows, table.target.rows,
                     table.source.rows == table.target.rows ? ", andere Werte (Prüfsumme)" : "");
    }
    if (equal)
        std::fprintf(out, "Vergleich: alle Tabellen stimmen überein (Zeilenzahl und Prüfsumme).\n");
    return equal;
}

int run(const Options& options, std::FILE* out)
{
    requireFile(options.source, QStringLiteral("Quelle"));
    NewTargetFile newFile(options); // outlives the connections: removed after they are closed
    db::Connection source, target;
    connect(source, options.source);
    openTarget(target, options, newFile);
    requireSchema(source, QStringLiteral("Quelle"));
    requireSchema(target, QStringLiteral("Ziel"));
    if (!options.verify) {
        if (!options.quiet)
            std::fprintf(out, "Kopiere %s nach %s\n", options.source.display().toUtf8().constData(),
                         options.target.display().toUtf8().constData());
        CopyProgress quiet;
        TerminalProgress terminal(out);
        try {
            copyDatabase(source, target, options.replace, options.quiet ? quiet : terminal);
        } catch (const CopyFailure& failure) {
            throw std::runtime_error(
                (failure.message() + QStringLiteral("\nNichts kopiert: das Ziel ist unverändert.")).toStdString());
        }
        newFile.keep();
    }
    return reportComparison(source, target, out) ? 0 : 1;
}

} // namespace

int runCopyCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    if (arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--help"))) {
        std::fputs(Usage, out);
        return 0;
    }
    try {
        return run(parseOptions(arguments), out);
    } catch (const std::invalid_argument& error) {
        std::fprintf(err, "teilvorrat-copy: %s\n\n%s", error.what(), Usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(err, "teilvorrat-copy: %s\n", error.what());
        return 1;
    }
}

} // namespace tools
