/*
 * Turns the command line into one check of a bill of materials and writes the result as a table or
 * as CSV. runBomCommand hands parsing and work to tools::runCommand as a single lambda:
 * parseOptions fills an Options, then run reads the file, opens the database, counts for the
 * boards and prints the rows. The check itself decides the exit code, 0 when it is complete and 1
 * otherwise.
 */
#include "BomCommand.h"

#include "bom/BomCheck.h"
#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/CheckTable.h"
#include "db/Connection.h"
#include "tools/CommandDatabase.h"
#include "tools/CommandRun.h"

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

// An option that is given twice keeps its last value: `--boards 2 --boards 5` counts 5 boards.
// `--database` or `--boards` as the last argument has no value to take and ends up in the branch
// for unknown options.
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
                tools::wrongCall(QStringLiteral("--boards braucht eine Anzahl ab 1"));
        } else if (argument == u"--csv") {
            options.csv = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            // Values are taken from the next argument only, so `--boards=5` lands here and is
            // reported as `--boards`.
            tools::wrongCall(QStringLiteral("Unbekannte Option %1").arg(argument.section(u'=', 0, 0)));
        } else if (options.file.isEmpty()) {
            // A lone "-" gets here too, because the branch above needs more than one character,
            // and counts as a file name.
            options.file = argument;
        } else {
            tools::wrongCall(QStringLiteral("Nur eine Stückliste angeben"));
        }
    }
    if (options.file.isEmpty())
        tools::wrongCall(QStringLiteral("Keine Stückliste angegeben"));
    return options;
}

int run(const Options& options, std::FILE* out)
{
    const bom::BomFile file = bom::readBom(options.file); // bad input is told before the database is asked
    db::Connection DB;
    tools::openCommandDatabase(DB, options.database);
    // The tool writes nothing: it reads the table of the names' words where the program keeps it up to date.
    bom::BomCheck check(DB, file, bom::NameSource::WordsWhereCurrent);
    check.count(options.boards);
    const std::vector<QStringList> rows = bom::checkTable(check);
    if (options.csv) {
        // The temporary from toUtf8() lives until the end of the statement, so the pointer stays
        // valid for the whole call. The summary is left out here to keep the output to CSV rows.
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
    // Parsing runs inside the lambda, so a wrong call is raised within runCommand and not before
    // it.
    return tools::runCommand("teilvorrat-bom", Usage, arguments, out, err,
                             [&] { return run(parseOptions(arguments), out); });
}
