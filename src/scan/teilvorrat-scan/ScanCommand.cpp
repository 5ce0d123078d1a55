/*
 * Carries out one call of the command-line program: the arguments become Options, the text or the
 * picture becomes a list of scans, and each scan is resolved against the database and printed.
 * With --einbuchen, book() then hands the outcome to scanpage::bookScan(), which the scan window
 * uses too. Refusals are printed and turn the exit code to 1; other exceptions are left to
 * tools::runCommand(). The workstation is set before the first booking, because the remembered bag
 * records it.
 */
#include "ScanCommand.h"

#include "db/Connection.h"
#include "db/Rows.h"
#include "scan/BookedBags.h"
#include "scan/PictureCodes.h"
#include "scan/ScanOutcome.h"
#include "scan/Separators.h"
#include "scanpage/ScanBooking.h"
#include "stock/StockBookings.h"
#include "stock/Workstation.h"
#include "tools/CommandDatabase.h"
#include "tools/CommandRun.h"

#include <stdexcept>

namespace {

const char* const Usage =
    "Aufruf: teilvorrat-scan [--database ADRESSE] [--einbuchen] (TEXT | --bild DATEI)\n"
    "Zeigt, wozu ein Scan führt: Art, gelesene Felder, gefundener Datensatz, vorgeschlagene Aktion.\n"
    "  --database ADRESSE  eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK (Passwort aus\n"
    "                      TEILVORRAT_PASSWORD, sonst Abfrage am Terminal); ohne: die Datenbank aus\n"
    "                      teilvorrat.ini im Programmordner\n"
    "  TEXT                der gescannte Text; Trennzeichen als Zeichen oder als \\x1d, \\x1e, \\x04\n"
    "  --bild DATEI        die Codes in einem Foto oder Bild lesen, jeden als Scan\n"
    "  --einbuchen         einen Lieferanten-Code buchen wie das Fenster: in die wartende Bestellung, sonst\n"
    "                      als Zugang in den einzigen Lagereintrag des Bauteils; jeder Beutel nur einmal\n"
    "Ende mit 0: gefunden (und gebucht); 1: nicht gefunden oder abgelehnt (schon eingebucht, die Bestellung\n"
    "inzwischen geändert, kein passender Lagereintrag); 2: falscher Aufruf, kein Code im Bild oder Datenbank\n"
    "nicht lesbar.\n";

// After parseOptions() just one of text and picture is filled. The text still holds its escapes,
// which run() resolves.
struct Options
{
    QString database;
    QString text;
    QString picture;
    bool book = false;
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    bool haveText = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Tested before ++i reads the next argument. This relies on wrongCall() not returning, or
        // that read would go past the end.
        if ((argument == u"--database" || argument == u"--bild") && i + 1 >= arguments.size())
            tools::wrongCall(QStringLiteral("%1 braucht einen Wert").arg(argument));
        if (argument == u"--database") {
            options.database = arguments[++i];
        } else if (argument == u"--bild") {
            options.picture = arguments[++i];
        } else if (argument == u"--einbuchen") {
            options.book = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            // Cut at the first '=', so --database=ADRESSE is reported as --database, without
            // repeating the address.
            tools::wrongCall(QStringLiteral("Unbekannte Angabe %1").arg(argument.section(u'=', 0, 0)));
        } else if (!haveText) {
            options.text = argument;
            haveText = true;
        } else {
            tools::wrongCall(QStringLiteral("Nur einen Text angeben (mit Leerzeichen in Anführungszeichen)"));
        }
    }
    // True for both and for neither: a text without a picture compares true with false and passes.
    // An empty --bild value counts as no picture.
    if (haveText == !options.picture.isEmpty())
        tools::wrongCall(QStringLiteral("Einen Text oder --bild DATEI angeben"));
    if (haveText && options.text.trimmed().isEmpty())
        tools::wrongCall(QStringLiteral("Der Text ist leer"));
    return options;
}

// The stock entry a "Zugang" without an order goes into: the component's only one.
int onlyStockEntry(db::Connection& DB, int component)
{
    const std::vector<db::Row> rows = db::queryRows(
        DB, QStringLiteral("SELECT ID FROM bauteillager WHERE Bauteil_ID = :id ORDER BY ID"), db::keyParam(component));
    // None is refused like several: with two entries nothing tells which one the bag went into.
    if (rows.size() != 1)
        throw stock::Refused(QStringLiteral("Nichts gebucht: das Bauteil hat %1 Lagereinträge, im Fenster einen "
                                            "wählen")
                                 .arg(rows.size()));
    return rows[0][0].toInt();
}

// Books a scan as the window does; false, with the reason printed, when it is refused.
bool book(db::Connection& DB, const scan::ScanOutcome& outcome, std::FILE* out)
{
    using Action = scan::ScanOutcome::Action;
    // Nothing to book: an own code, a bag booked before, or a code of no component (its lines say so).
    if (outcome.scan.kind != scan::Scan::Kind::Supplier || outcome.action == Action::AlreadyBooked || !outcome.found())
        return outcome.action != Action::AlreadyBooked && outcome.found();
    try {
        // An order brings its own stock entry, so 0 is passed for it. onlyStockEntry() may refuse
        // as well and therefore stands inside the try.
        const int stockEntry = outcome.action == Action::BookOrder ? 0 : onlyStockEntry(DB, outcome.record);
        const scanpage::ScanBooked booked = scanpage::bookScan(DB, outcome, stockEntry);
        std::fprintf(out, "Gebucht: %s\n", booked.text().toUtf8().constData());
        return true;
    } catch (const scan::AlreadyBooked& refused) {
        // Possible although the outcome was not AlreadyBooked: another workstation may have booked
        // the bag since it was resolved.
        std::fprintf(out, "Abgelehnt: %s\n", refused.message().toUtf8().constData());
    } catch (const stock::Refused& refused) { // also an order changed meanwhile, or its stock entry not the part's
        std::fprintf(out, "Abgelehnt: %s\n", refused.message().toUtf8().constData());
    }
    return false;
}

int run(const Options& options, std::FILE* out)
{
    // Bad input is told before the database is asked.
    const QStringList texts = options.picture.isEmpty() ? QStringList{scan::unescaped(options.text)}
                                                        : scan::codesInPictureFile(options.picture);
    // A typed text makes a list of one, so an empty list can come only from a picture.
    if (texts.isEmpty())
        throw std::runtime_error(QStringLiteral("Kein Code im Bild %1").arg(options.picture).toStdString());
    db::Connection DB;
    tools::openCommandDatabase(DB, options.database);
    stock::setWorkstation(tools::programSetting(QStringLiteral("Programm"), QStringLiteral("Arbeitsplatz")));
    bool allFound = true;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            std::fputc('\n', out);
        // Resolved one at a time, after the booking of the code before, so that a second bag for
        // the same order meets the order as the first left it.
        const scan::ScanOutcome outcome = scan::resolveScan(DB, scan::readScan(texts[i]));
        std::fputs(outcome.lines().join(u'\n').toUtf8().constData(), out);
        std::fputc('\n', out);
        const bool resolved = outcome.found() && outcome.action != scan::ScanOutcome::Action::AlreadyBooked;
        // book() stands left of && so that it runs for every code: with allFound first, one
        // refusal would skip the bookings after it. Without --einbuchen a bag booked before counts
        // as unresolved and gives 1.
        allFound = (options.book ? book(DB, outcome, out) : resolved) && allFound;
    }
    return allFound ? 0 : 1;
}

} // namespace

int runScanCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // The options are parsed inside the lambda, so that an exception from parseOptions() reaches
    // runCommand() too.
    return tools::runCommand("teilvorrat-scan", Usage, arguments, out, err,
                             [&] { return run(parseOptions(arguments), out); });
}
