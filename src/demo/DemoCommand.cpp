/*
 * Runs the command line of the demo generator: parse() turns the arguments into options, then the
 * database is made and, if asked for, the datasheets. Failures travel as exceptions to
 * runDemoCommand(), which alone writes messages and turns them into exit codes.
 */
#include "demo/DemoCommand.h"

#include "demo/Datasheets.h"
#include "demo/DemoFile.h"

#include <exception>
#include <stdexcept>

namespace demo {

namespace {

const char* const Usage = "Aufruf: teilvorrat-demo [--count N] [--datasheets ORDNER] DATEI\n"
                          "Legt die SQLite-Datenbank DATEI neu an und füllt sie mit der Demo-Werkstatt:\n"
                          "N Bauteile (ohne --count der Katalog einmal, einige hundert). Eine vorhandene DATEI\n"
                          "bleibt unberührt. Mit --datasheets schreibt es in ORDNER kleine Platzhalter der\n"
                          "Datenblätter; die Bauteile nennen sie als Datenblätter/NAME.htm im Programmordner.\n";

// An empty `datasheets` means that none are written; `size` keeps its defaults unless --count is
// given.
struct Options
{
    DemoSize size;
    QString file;
    QString datasheets;
};

// A type of its own, so that a wrong call can be told from a failed run and answered with the
// usage text.
struct WrongCall : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Options and file may come in any order, and a repeated option overrides the earlier one.
Options parse(const QStringList& arguments)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--count")) {
            bool ok = false;
            // A missing or non-numeric value leaves ok false, and "0" or "-5" fails the range
            // test, so both end in the same message.
            options.size.components = i + 1 < arguments.size() ? arguments[++i].toInt(&ok) : 0;
            if (!ok || options.size.components < 1)
                throw WrongCall("--count braucht eine Anzahl ab 1");
        } else if (argument == QLatin1String("--datasheets")) {
            options.datasheets = i + 1 < arguments.size() ? arguments[++i] : QString();
            if (options.datasheets.isEmpty())
                throw WrongCall("--datasheets braucht einen Ordner");
        } else if (argument.startsWith('-') || !options.file.isEmpty()) {
            // Also reached by a second file name. A file whose name starts with '-' has to be
            // given as "./-name".
            throw WrongCall(("unbekanntes Argument: " + argument).toStdString());
        } else {
            options.file = argument;
        }
    }
    if (options.file.isEmpty())
        throw WrongCall("keine Datei angegeben");
    return options;
}

} // namespace

int runDemoCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // Looked for before parsing, so help is shown even beside wrong arguments, and nothing is
    // created.
    if (arguments.contains(QStringLiteral("-h")) || arguments.contains(QStringLiteral("--help"))) {
        std::fputs(Usage, out);
        return 0;
    }
    try {
        const Options options = parse(arguments);
        makeDemoFile(options.file, options.size);
        // Comes after the database, so a failure here returns 1 although the database file is
        // already complete.
        if (!options.datasheets.isEmpty())
            writeDatasheets(options.datasheets);
        std::fprintf(out, "Demo-Werkstatt angelegt: %s\n", options.file.toUtf8().constData());
        return 0;
    } catch (const WrongCall& error) {
        // Must stand before the handler for std::exception, which would also catch a WrongCall and
        // return 1.
        std::fprintf(err, "teilvorrat-demo: %s\n\n%s", error.what(), Usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(err, "teilvorrat-demo: %s\n", error.what());
        return 1;
    }
}

} // namespace demo
