/*
 * Carries a command line through to an exit status: the options are parsed, source and target
 * opened and checked, the rows copied, and both sides compared. With --verify the copy, the
 * question before emptying and the loading of a schema are left out. Failures travel as exceptions
 * up to runCopyCommand, where their type decides the status. The source is checked before the
 * target is opened, so an unusable source leaves no new file or tables behind.
 */
#include "tools/CopyCommand.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Schema.h"
#include "tools/CopyFailure.h"
#include "tools/CopyProgress.h"
#include "tools/DatabaseAddress.h"
#include "tools/DatabaseCopy.h"
#include "tools/NewSqliteFile.h"
#include "tools/PasswordSource.h"
#include "tools/ReadSnapshot.h"
#include "tools/ReplaceConfirmation.h"
#include "tools/SchemaCheck.h"
#include "tools/TableChecksum.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>

namespace tools {

namespace {

const char* const Usage =
    "Aufruf: teilvorrat-copy [Optionen] QUELLE ZIEL\n"
    "Kopiert alle Tabellen eines Teilvorrats mit ihren IDs und vergleicht danach Quelle und Ziel.\n"
    "  QUELLE, ZIEL      eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK\n"
    "                    (Passwort aus TEILVORRAT_PASSWORD, sonst Abfrage am Terminal)\n"
    "  --replace         alle Tabellen des Ziels vor dem Kopieren leeren; enthält das Ziel Daten, wird am\n"
    "                    Terminal nachgefragt\n"
    "  --yes             mit --replace: ohne Nachfrage leeren (für Skripte)\n"
    "  --create-schema   sql/mysql-schema.sql in die Server-Datenbank des Ziels laden\n"
    "  --verify          nur vergleichen (Zeilenzahl und Prüfsumme jeder Tabelle), nichts kopieren\n"
    "  -q                keine Fortschrittsanzeige\n"
    "Rückgabewert: 0 kopiert und gleich, 1 fehlgeschlagen, 2 falscher Aufruf, 3 Quelle und Ziel weichen ab.\n";

// As parseOptions returns them, source and target are different databases and createSchema occurs
// only with a server target. Other combinations are let through: yes has no effect without
// replace, and verify overrides replace and createSchema.
struct Options
{
    bool replace = false;
    bool yes = false;
    bool createSchema = false;
    bool verify = false;
    bool quiet = false;
    DatabaseAddress source;
    DatabaseAddress target;
};

// The exception type matters: runCopyCommand answers std::invalid_argument with the usage text and
// WrongCall, other standard exceptions with CopyFailed.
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
    // Options and databases may be mixed in any order; the first database is the source. A lone
    // "-" counts as a database, and a file whose name begins with a dash has to be written with a
    // path, such as "./-x".
    for (const QString& argument : arguments) {
        if (argument == u"--replace")
            options.replace = true;
        else if (argument == u"--yes")
            options.yes = true;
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
    // With --replace, a database copied onto itself would be emptied of the very rows to be
    // copied.
    if (options.source.sameDatabaseAs(options.target))
        wrongCall(QStringLiteral("Quelle und Ziel sind dieselbe Datenbank"));
    if (options.createSchema && !options.target.isMysql())
        wrongCall(QStringLiteral("--create-schema gilt für ein Server-Ziel; eine SQLite-Datei bekommt ihr Schema "
                                 "selbst"));
    return options;
}

void requireFile(const DatabaseAddress& address, const QString& role)
{
    // Checked before connecting, because SQLite by default creates a missing file: a mistyped name
    // would open as an empty database instead of being reported.
    if (!address.isMysql() && !QFileInfo(address.file).isFile())
        throw std::runtime_error(QStringLiteral("%1 nicht gefunden: %2").arg(role, address.file).toStdString());
}

void connect(db::Connection& connection, const DatabaseAddress& address)
{
    address.configure(connection, address.isMysql() ? passwordFor(address) : QString());
    connection.connect();
}

// A SQLite target that does not exist yet is made under a temporary name (none for --verify, which never
// makes a file).
std::unique_ptr<NewSqliteFile> newSqliteTarget(const Options& options)
{
    // A null result means that the target is opened under its own name. Anything already at that
    // path counts as existing, even if it is not a regular file.
    if (options.verify || options.target.isMysql() || QFileInfo::exists(options.target.file))
        return {};
    return std::make_unique<NewSqliteFile>(options.target.file);
}

// The target as the copy needs it: a new SQLite file gets the program's schema. An existing file is only
// checked, never given tables.
void openTarget(db::Connection& target, const Options& options, const NewSqliteFile* newFile)
{
    if (options.verify)
        requireFile(options.target, QStringLiteral("Ziel"));
    // A copy, so that options.target keeps the final name, which nameNewFile and the messages
    // still need while the connection works on the temporary file.
    DatabaseAddress address = options.target;
    if (newFile) {
        address.file = newFile->path();
        address.configure(target, QString());
        db::CreateTables(target);
    }
    connect(target, address);
    requireReadable(target, QStringLiteral("Ziel"));
}

bool reportComparison(db::Connection& source, db::Connection& target, std::FILE* out)
{
    // The loop goes on after a difference, so one run reports every table that differs. With 12
    // and 11 rows the counts speak for themselves; with 12 and 12 the line adds that the values
    // differ.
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

void copy(db::Connection& source, db::Connection& target, const Options& options, std::FILE* out)
{
    if (!options.quiet)
        std::fprintf(out, "Kopiere %s nach %s\n", options.source.display().toUtf8().constData(),
                     options.target.display().toUtf8().constData());
    CopyProgress quiet;
    TerminalProgress terminal(out);
    copyDatabase(source, target, options.replace, options.quiet ? quiet : terminal);
}

// A new SQLite file gets the target's name once its rows are committed; the comparison reads it there.
void nameNewFile(db::Connection& target, NewSqliteFile& newFile, const Options& options)
{
    // The connection lets go of the file before it is renamed, and is then configured afresh
    // because it still holds the temporary path.
    target.disconnect();
    newFile.finish();
    options.target.configure(target, QString());
    target.connect();
}

// The copy and the comparison after it read the source as of one moment; the question before emptying the
// target comes first, so that no reader waits on the answer.
int copyAndCompare(db::Connection& source, db::Connection& target, const Options& options, NewSqliteFile* newFile,
                   std::FILE* out, std::FILE* err)
{
    // Comes before the question, so nobody is asked about emptying a database that does not have
    // the expected tables.
    requireSchema(target, QStringLiteral("Ziel"));
    if (!options.verify && options.replace)
        if (const QStringList filled = tablesWithRows(target); !filled.isEmpty())
            confirmReplace(options.target.display(), filled, options.yes, err);
    // Held until the comparison is done; otherwise a row changed in the source after the copy
    // would be reported as a difference.
    ReadSnapshot sourceRead(source);
    if (!options.verify) {
        copy(source, target, options, out);
        if (newFile)
            nameNewFile(target, *newFile, options);
    }
    // Begun only after the copy, since an earlier snapshot would not show the copied rows and
    // nameNewFile reconnects the target.
    ReadSnapshot targetRead(target);
    return reportComparison(source, target, out) ? CopiedAndEqual : Differs;
}

// What a failed copy leaves in the target.
QString leftInTarget(const QStringList& madeTables)
{
    // madeTables is also empty when --create-schema was given but found nothing to create.
    if (madeTables.isEmpty())
        return QStringLiteral("Nichts kopiert: das Ziel ist unverändert.");
    return QStringLiteral("Nichts kopiert; im Ziel bleiben die Tabellen, die --create-schema angelegt hat, leer: %1.")
        .arg(madeTables.join(QStringLiteral(", ")));
}

// Opens the source completely before the target, so a server password for the source is also asked
// for first. The target connection is declared after newFile and so is destroyed before it.
int run(const Options& options, std::FILE* out, std::FILE* err)
{
    requireFile(options.source, QStringLiteral("Quelle"));
    db::Connection source;
    connect(source, options.source);
    requireReadable(source, QStringLiteral("Quelle"));
    requireSchema(source, QStringLiteral("Quelle"));
    const std::unique_ptr<NewSqliteFile> newFile = newSqliteTarget(options); // outlives the connection to it
    db::Connection target;
    openTarget(target, options, newFile.get());
    // Remembered outside the try block, because the tables made here stay even when the copy
    // fails, and both handlers name them.
    const QStringList made = options.createSchema && !options.verify ? loadMysqlSchema(target) : QStringList();
    try {
        // CopyFailure is itself a std::runtime_error, so its handler has to stand before the
        // general one.
        return copyAndCompare(source, target, options, newFile.get(), out, err);
    } catch (const CopyFailure& failure) {
        throw std::runtime_error((failure.message() + u'\n' + leftInTarget(made)).toStdString());
    } catch (const std::exception& error) {
        // With no tables to mention, the exception goes on unchanged and keeps its type, on which
        // the exit status depends.
        if (made.isEmpty())
            throw;
        throw std::runtime_error(QStringLiteral("%1\n--create-schema hat im Ziel diese Tabellen angelegt, sie "
                                                "bleiben: %2.")
                                     .arg(QString::fromUtf8(error.what()), made.join(QStringLiteral(", ")))
                                     .toStdString());
    }
}

} // namespace

int runCopyCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // Help wins over everything else on the line, even over arguments that would be a wrong call,
    // and reports success.
    if (arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--help"))) {
        std::fputs(Usage, out);
        return CopiedAndEqual;
    }
    try {
        // Parsing happens inside the try block so that wrongCall ends in the first handler. That
        // handler must precede the general one, and it also takes a std::invalid_argument that
        // comes out of run.
        return run(parseOptions(arguments), out, err);
    } catch (const std::invalid_argument& error) {
        std::fprintf(err, "teilvorrat-copy: %s\n\n%s", error.what(), Usage);
        return WrongCall;
    } catch (const std::exception& error) {
        std::fprintf(err, "teilvorrat-copy: %s\n", error.what());
        return CopyFailed;
    }
}

} // namespace tools
