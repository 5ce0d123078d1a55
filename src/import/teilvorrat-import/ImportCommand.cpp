/*
 * Runs the import and the export from the command line. The arguments become an Options, by which
 * run() takes either the export or the import path. An import goes over the sheet once without
 * writing and, if that found no problem and something to change, a second time with writing, the
 * first result handed along. Exceptions end the program with an exit code chosen by their type.
 */
#include "ImportCommand.h"

#include "db/Connection.h"
#include "import/ColumnMapping.h"
#include "import/ImportError.h"
#include "import/Importer.h"
#include "import/InventoryList.h"
#include "import/SpreadsheetFile.h"
#include "stock/Workstation.h"
#include "tools/CommandDatabase.h"
#include "tools/CommandRun.h"

#include <stdexcept>

namespace {

const char* const Usage =
    "Aufruf: teilvorrat-import [--database ADRESSE] [--probelauf] [--blatt NAME] [--spalte KOPF=FELD …] DATEI\n"
    "        teilvorrat-import [--database ADRESSE] --export DATEI.csv|DATEI.xlsx\n"
    "Einen Bestand aus einer Tabelle (CSV oder .xlsx) in den Teilvorrat übernehmen, oder die Bestandsliste\n"
    "schreiben. Vor dem Import steht immer der Probelauf: was neu angelegt, was geändert wird, und jede Zeile,\n"
    "die sich nicht lesen lässt.\n"
    "  --probelauf, --dry-run  nur der Probelauf, nichts wird geändert\n"
    "  --blatt NAME            das Blatt einer .xlsx-Datei (sonst das erste)\n"
    "  --spalte KOPF=FELD      die Spalte KOPF als FELD lesen (Bauteil, Typ, Beschreibung, Handbuch, Gehäuse,\n"
    "                          Kiste, Lagerort, Menge, Lagernr, Lieferant, Bestellnummer, Preis, Mindestbestand,\n"
    "                          Hersteller, MPN oder „nicht importieren“)\n"
    "  --export DATEI          die Bestandsliste schreiben (.xlsx oder CSV)\n"
    "  --database ADRESSE      eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK (Passwort aus\n"
    "                          TEILVORRAT_PASSWORD, sonst Abfrage am Terminal); ohne: die Datenbank aus\n"
    "                          teilvorrat.ini im Programmordner\n"
    "Ende mit 0: importiert (Probelauf: ohne Fehler); 1: abgelehnt (Zeilen, die sich nicht lesen lassen: "
    "aufgelistet);\n"
    "2: falscher Aufruf, Datei oder Datenbank nicht lesbar.\n";

// After parseOptions just one of file and exportFile is filled, and run() picks its path by
// exportFile.
struct Options
{
    QString database;
    QString file;
    QString exportFile;
    QString sheet;
    QHash<QString, import::Column> chosen;
    bool dryRun = false;
};

void addChoice(Options& options, const QString& choice)
{
    // Split at the last "=", so a header may contain one itself: "A=B=Menge" reads the column
    // "A=B" as Menge. A missing "=" gives -1 and an empty header 0; both fail the test below.
    const qsizetype equals = choice.lastIndexOf(u'=');
    const auto column = equals > 0 ? import::columnNamed(choice.mid(equals + 1)) : std::nullopt;
    if (!column)
        tools::wrongCall(
            QStringLiteral("--spalte erwartet KOPF=FELD mit einem bekannten Feld, nicht „%1“").arg(choice));
    // Dereferencing column relies on wrongCall not returning. Naming the same header twice keeps
    // the later field.
    options.chosen.insert(choice.left(equals), *column);
}

Options parseOptions(const QStringList& arguments)
{
    Options options;
    // Options and the file may come in any order. A value is an argument of its own:
    // "--blatt=Lager" matches no option and is reported as unknown "--blatt", without the part
    // from the "=" on.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--database")
            options.database = tools::optionValue(arguments, i);
        else if (argument == u"--probelauf" || argument == u"--dry-run")
            options.dryRun = true;
        else if (argument == u"--blatt")
            options.sheet = tools::optionValue(arguments, i);
        else if (argument == u"--spalte")
            addChoice(options, tools::optionValue(arguments, i));
        else if (argument == u"--export")
            options.exportFile = tools::optionValue(arguments, i);
        else if (argument.startsWith(u"--"))
            tools::wrongCall(QStringLiteral("Unbekannte Option %1").arg(argument.section(u'=', 0, 0)));
        else if (options.file.isEmpty())
            options.file = argument;
        else
            tools::wrongCall(QStringLiteral("Nur eine Datei, nicht auch %1").arg(argument));
    }
    // Equal means that both are missing or both are given, and either is a wrong call.
    if (options.file.isEmpty() == options.exportFile.isEmpty())
        tools::wrongCall(QStringLiteral("Entweder eine Datei zum Importieren oder --export DATEI angeben"));
    return options;
}

int run(const Options& options, std::FILE* out)
{
    if (!options.exportFile.isEmpty()) {
        db::Connection DB;
        tools::openCommandDatabase(DB, options.database);
        const int rows = import::writeInventoryList(DB, options.exportFile);
        std::fprintf(out, "Bestandsliste %s: %d Zeile(n)\n", options.exportFile.toUtf8().constData(), rows);
        return 0;
    }
    // The file first: a wrong file is told without asking for a server's password.
    const import::Sheet sheet = import::readSpreadsheet(options.file, options.sheet);
    const std::vector<import::Column> columns = import::mapColumns(import::sheetHeaders(sheet), options.chosen);
    db::Connection DB;
    tools::openCommandDatabase(DB, options.database);
    stock::setWorkstation(tools::programSetting(QStringLiteral("Programm"), QStringLiteral("Arbeitsplatz")));
    const import::ImportResult dryRun = import::importSheet(DB, sheet, columns, false);
    // One problem row is enough to keep the whole sheet from being written. --probelauf works just
    // by keeping this false; the run above is the same with and without it.
    const bool apply = dryRun.problems.empty() && !options.dryRun && !dryRun.changesNothing();
    // Holds the writing run's result if there was one, otherwise the dry run's, so the output and
    // the exit code below need no case of their own.
    const import::ImportResult result = apply ? import::importSheet(DB, sheet, columns, true, &dryRun) : dryRun;
    std::fputs(result.text().toUtf8().constData(), out);
    // A sheet that changes nothing ends with 0 as well; 1 is for problem rows.
    return result.problems.empty() ? 0 : 1;
}

} // namespace

// The arguments are parsed inside the callback, so an exception from parsing takes the same way as
// one from the run. The last callback picks the exit code for an exception: 1 for ImportOutdated,
// 2 for others.
int runImportCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // Data changed since the dry run the user confirmed: refused, 1.
    return tools::runCommand(
        "teilvorrat-import", Usage, arguments, out, err, [&] { return run(parseOptions(arguments), out); },
        [](const std::exception& error) { return dynamic_cast<const import::ImportOutdated*>(&error) ? 1 : 2; });
}
