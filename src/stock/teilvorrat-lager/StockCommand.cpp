/*
 * Gives command-line access to stock bookings and to the ledger behind them. runStockCommand has
 * the arguments parsed into an Options, run finds the function for the command word, opens the
 * database and sets the workstation, and that function checks its own values, calls the stock code
 * and prints to out. The command functions return the exit code of a normal end themselves;
 * failures thrown as exceptions are turned into 1 or 2 by the last lambda in runStockCommand.
 */
#include "StockCommand.h"

#include "bom/CheckTable.h"
#include "db/Connection.h"
#include "db/Rows.h"
#include "stock/LedgerCheck.h"
#include "stock/LedgerHistory.h"
#include "stock/StockBookings.h"
#include "stock/Workstation.h"
#include "tools/CommandDatabase.h"
#include "tools/CommandRun.h"

#include <stdexcept>

namespace {

// The options listed here mirror parseOptions, the commands the table in run, and the exit codes
// check and runStockCommand, so a change to one of those belongs here too.
const char* const Usage =
    "Aufruf: teilvorrat-lager [--database ADRESSE] BEFEHL …\n"
    "Lagerbewegungen und das Lagerbuch des Teilvorrats.\n"
    "  entnehmen LAGER_ID MENGE [--grund TEXT]   MENGE aus dem Lagereintrag LAGER_ID entnehmen\n"
    "  zugang LAGER_ID MENGE [--grund TEXT]      MENGE in den Lagereintrag LAGER_ID legen\n"
    "  verlauf [--bauteil NAME] [--kiste NAME] [--csv]\n"
    "                                            die Bewegungen, neueste zuerst\n"
    "  storno BUCHUNG_ID [--grund TEXT]          eine Bewegung durch die Gegenbuchung zurücknehmen\n"
    "  pruefen                                   jeden Lagereintrag mit seiner letzten Buchung vergleichen\n"
    "  abgleichen                                jede Abweichung als „Korrektur“ buchen\n"
    "  --database ADRESSE  eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK (Passwort aus\n"
    "                      TEILVORRAT_PASSWORD, sonst Abfrage am Terminal); ohne: die Datenbank aus\n"
    "                      teilvorrat.ini im Programmordner\n"
    "Ende mit 0: erledigt (pruefen: alles stimmt); 1: abgelehnt (zu wenig Bestand, schon storniert; pruefen:\n"
    "Abweichungen); 2: falscher Aufruf, unbekannter Eintrag oder Datenbank nicht lesbar.\n";

struct Options
{
    QString database;
    QString command;
    QStringList values; // the command's own arguments
    QString reason;
    // Names, not keys: history looks up the keys, and an empty name leaves the filter untouched.
    QString component;
    QString box;
    bool csv = false;
};

// Options may stand before, between or after the other words: the first word that is no option
// becomes the command, the rest its values in order. Options are not matched against the command,
// so --csv with storno is accepted and has no effect.
Options parseOptions(const QStringList& arguments)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Options are compared whole, so a value must be an argument of its own: --grund=Muster
        // ends as unknown option --grund, cut at the equals sign. A single dash makes no option:
        // -5 becomes a value, which number then refuses.
        if (argument == u"--database")
            options.database = tools::optionValue(arguments, i);
        else if (argument == u"--grund")
            options.reason = tools::optionValue(arguments, i);
        else if (argument == u"--bauteil")
            options.component = tools::optionValue(arguments, i);
        else if (argument == u"--kiste")
            options.box = tools::optionValue(arguments, i);
        else if (argument == u"--csv")
            options.csv = true;
        else if (argument.startsWith(u"--"))
            tools::wrongCall(QStringLiteral("Unbekannte Option %1").arg(argument.section(u'=', 0, 0)));
        else if (options.command.isEmpty())
            options.command = argument;
        else
            options.values << argument;
    }
    if (options.command.isEmpty())
        tools::wrongCall(QStringLiteral("Kein Befehl angegeben"));
    return options;
}

// toLongLong clears ok for empty text, for text that is not wholly a number and for values beyond
// 64 bits, so these are refused with the same message as a value below the minimum. With a minimum
// of 1, both 0 and 12a are wrong calls.
qint64 number(const QString& text, const char* what, qint64 least)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < least)
        tools::wrongCall(QStringLiteral("%1 muss eine ganze Zahl ab %2 sein, nicht „%3“")
                             .arg(QString::fromUtf8(what))
                             .arg(least)
                             .arg(text));
    return value;
}

// The number must match exactly, so a surplus word is refused rather than ignored, as in zugang 12
// 5 7.
void requireValues(const Options& options, int count)
{
    if (options.values.size() != count)
        tools::wrongCall(QStringLiteral("%1 braucht %2 Angabe(n)").arg(options.command).arg(count));
}

void printBooked(std::FILE* out, int stockEntry, const stock::Booked& booked)
{
    std::fprintf(out, "Buchung %lld: Lagereintrag %d, %lld -> %lld\n", booked.ledgerRow, stockEntry, booked.before,
                 booked.after);
}

int book(db::Connection& DB, const Options& options, std::FILE* out)
{
    // Has to come first: the values are indexed below without a further check of the list's size.
    requireValues(options, 2);
    const int entry = int(number(options.values[0], "LAGER_ID", 1));
    const qint64 quantity = number(options.values[1], "MENGE", 1);
    // Whatever is not entnehmen is put in, so the table in run may map only entnehmen and zugang
    // to this function. The quantity is positive either way; the command alone gives the
    // direction.
    const stock::Booked booked = options.command == u"entnehmen" ? stock::takeOut(DB, entry, quantity, options.reason)
                                                                 : stock::putIn(DB, entry, quantity, options.reason);
    printBooked(out, entry, booked);
    return 0;
}

int cancel(db::Connection& DB, const Options& options, std::FILE* out)
{
    requireValues(options, 1);
    const qint64 row = number(options.values[0], "BUCHUNG_ID", 1);
    // row is the movement taken back, booked.ledgerRow the new counter-booking that does it.
    const stock::Booked booked = stock::cancelMovement(DB, row, options.reason);
    std::fprintf(out, "Buchung %lld storniert durch Buchung %lld: %lld -> %lld\n", row, booked.ledgerRow, booked.before,
                 booked.after);
    return 0;
}

// A server gives a date-time, SQLite the text it keeps.
QString timeText(const QVariant& value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                  : value.toString();
}

int history(db::Connection& DB, const Options& options, std::FILE* out)
{
    requireValues(options, 0);
    stock::HistoryFilter filter;
    // The name is looked up only if one was given, and the assignment inside the condition doubles
    // as the test: key 0 means that there is no such component. The box below works the same way.
    if (!options.component.isEmpty() && !(filter.component = stock::componentNamed(DB, options.component)))
        tools::wrongCall(QStringLiteral("Bauteil nicht gefunden: %1").arg(options.component));
    if (!options.box.isEmpty() && !(filter.box = stock::boxNamed(DB, options.box)))
        tools::wrongCall(QStringLiteral("Kiste nicht gefunden: %1").arg(options.box));
    stock::ensureLedger(DB);
    db::Params params;
    // historyQuery fills params along with building the SQL, so it must run before forEachRow
    // takes both.
    const QString sql = stock::historyQuery(filter, params);
    // The first row is the heading. Its twelve titles, the loop bound below and the columns of
    // historyQuery must agree in number and order.
    std::vector<QStringList> rows{
        {QStringLiteral("Buchung"), QStringLiteral("Zeit"), QStringLiteral("Bauteil"), QStringLiteral("Kiste"),
         QStringLiteral("Gehäuse"), QStringLiteral("Art"), QStringLiteral("alt"), QStringLiteral("neu"),
         QStringLiteral("Beleg"), QStringLiteral("Grund"), QStringLiteral("Arbeitsplatz"), QStringLiteral("Benutzer")}};
    db::forEachRow(DB, sql, params, [&rows](const db::Row& row) {
        QStringList cells;
        for (std::size_t i = 0; i < 12; ++i)
            cells << timeText(row[i]);
        rows.push_back(cells);
    });
    std::fputs((options.csv ? bom::csvText(rows) : bom::alignedText(rows)).toUtf8().constData(), out);
    return 0;
}

// Disagreements are a result, not an exception: they are listed and the function itself returns 1.
// A null d.ledger means an entry without a booking, which is told apart from a ledger quantity of
// 0.
int check(db::Connection& DB, const Options& options, std::FILE* out)
{
    requireValues(options, 0);
    const std::vector<stock::Disagreement> found = stock::disagreements(DB);
    for (const stock::Disagreement& d : found)
        std::fprintf(out, "Lagereintrag %d (%s, %s): Menge %lld, Lagerbuch %s\n", d.stockEntry,
                     d.component.toUtf8().constData(), d.box.toUtf8().constData(), d.quantity,
                     d.ledger.isNull() ? "ohne Buchung" : d.ledger.toString().toUtf8().constData());
    if (found.empty())
        std::fputs("Alle Lagereinträge stimmen mit dem Lagerbuch überein.\n", out);
    return found.empty() ? 0 : 1;
}

int reconcile(db::Connection& DB, const Options& options, std::FILE* out)
{
    requireValues(options, 0);
    std::fprintf(out, "%d Korrektur(en) gebucht.\n", stock::reconcile(DB));
    return 0;
}

int run(const Options& options, std::FILE* out)
{
    using Command = int (*)(db::Connection&, const Options&, std::FILE*);
    const std::pair<const char*, Command> commands[] = {{"entnehmen", book},  {"zugang", book},
                                                        {"verlauf", history}, {"storno", cancel},
                                                        {"pruefen", check},   {"abgleichen", reconcile}};
    // The command word is matched before a database is opened, so a mistyped command is refused
    // without a connection.
    for (const auto& [name, command] : commands) {
        if (options.command != QLatin1String(name))
            continue;
        db::Connection DB;
        tools::openCommandDatabase(DB, options.database);
        // Must precede the command, since bookings record the workstation. An empty setting makes
        // stock::workstation fall back to the host name.
        stock::setWorkstation(tools::programSetting(QStringLiteral("Programm"), QStringLiteral("Arbeitsplatz")));
        return command(DB, options, out);
    }
    // Reached only when no name matched. No return follows, so this relies on wrongCall not
    // returning.
    tools::wrongCall(QStringLiteral("Unbekannter Befehl %1").arg(options.command));
}

} // namespace

// Parsing happens inside the first lambda, so a wrong call passes through runCommand just as a
// failure of the command does.
int runStockCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // Refused (not enough stock, taken back already): 1; an unknown entry is bad input, as any other failure.
    return tools::runCommand(
        "teilvorrat-lager", Usage, arguments, out, err, [&] { return run(parseOptions(arguments), out); },
        [](const std::exception& error) {
            // The second cast takes NotFound out of the refusals: taking 10 from an entry that
            // holds 4 ends with 1, naming an entry that does not exist ends with 2.
            return dynamic_cast<const stock::Refused*>(&error) && !dynamic_cast<const stock::NotFound*>(&error) ? 1 : 2;
        });
}
