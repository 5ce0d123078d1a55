/*
 * Turns a command line into a PDF of labels. The arguments are parsed into one options record, the
 * template is chosen from the built-in or configured ones, and then the database is opened and the
 * labels of boxes, stock entries and components are gathered into one list. Names and keys that
 * are not found collect in a shared list, and the PDF is written when that list is empty. Wrong
 * calls leave through tools::wrongCall from any depth, so parsing and work both run inside
 * tools::runCommand.
 */
#include "LabelCommand.h"

#include "core/IniFile.h"
#include "core/ProgramFolders.h"
#include "db/Connection.h"
#include "labels/LabelData.h"
#include "labels/LabelDocument.h"
#include "labels/LabelTemplates.h"
#include "tools/CommandDatabase.h"
#include "tools/CommandRun.h"

#include <QFileInfo>
#include <optional>
#include <stdexcept>

namespace {

const char* const Usage =
    "Aufruf: teilvorrat-etikett [--database ADRESSE] --vorlage NAME (--kiste NAME … | --alle-kisten |\n"
    "                           --lager ID … | --bauteil NAME …) [--code qr|datamatrix|code128] [--beginn N]\n"
    "                           --pdf DATEI\n"
    "        teilvorrat-etikett --vorlagen\n"
    "Schreibt Etiketten für Kisten, Lagerplätze oder Bauteile als PDF in der Größe der Vorlage.\n"
    "  --database ADRESSE  eine SQLite-Datei oder mysql://BENUTZER@HOST:PORT/DATENBANK (Passwort aus\n"
    "                      TEILVORRAT_PASSWORD, sonst Abfrage am Terminal); ohne: die Datenbank aus\n"
    "                      teilvorrat.ini im Programmordner\n"
    "  --vorlage NAME      die Vorlage, wie --vorlagen sie nennt (\"Avery L7163\")\n"
    "  --kiste NAME …      Kisten nach Bezeichnung; --alle-kisten: alle Kisten\n"
    "  --lager ID …        Lagerplätze nach ID (auch als TVL…)\n"
    "  --bauteil NAME …    Bauteile nach Bezeichnung\n"
    "  --code ART          qr, datamatrix oder code128; ohne Angabe der Code der Vorlage\n"
    "  --beginn N          auf einem Bogen bei Etikett N beginnen (ohne Angabe: 1); nicht auf Rollen und\n"
    "                      Endlosband, wo jedes Etikett eine Seite für sich ist\n"
    "  --vorlagen          die Vorlagen auflisten: Name, Tabulator, Größe und Art\n"
    "Ende mit 0: geschrieben; 1: eine genannte Kiste, ein Lagerplatz oder Bauteil fehlt (nichts geschrieben);\n"
    "2: falscher Aufruf oder Datenbank nicht lesbar.\n";

// What one call asks for. A list option given twice adds its values to the earlier ones; an option
// with a single value keeps the last one given.
struct Options
{
    QString database;
    QString templateName;
    QStringList boxes;
    bool allBoxes = false;
    QStringList stockEntries;
    QStringList components;
    std::optional<labels::Symbology> symbology; // none: the template's
    int startAt = 1;
    QString pdf;
    bool listTemplates = false;
};

// The values after a list option, up to the next option; at least one.
QStringList valuesFrom(const QStringList& arguments, int& i)
{
    const QString option = arguments[i];
    QStringList values;
    // Ends with i on the last value taken, so that the caller's ++i reaches the next option: for
    // "--kiste A B --pdf x" with i at 0 it returns A and B and leaves i at 2. A value beginning
    // with "--" would be read as an option.
    while (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--")))
        values << arguments[++i];
    if (values.isEmpty())
        tools::wrongCall(QStringLiteral("%1 braucht mindestens einen Wert").arg(option));
    return values;
}

// Reads all arguments first and checks afterwards that nothing needed is absent, so the options
// may come in any order.
Options parseOptions(const QStringList& arguments)
{
    Options options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--database") {
            options.database = tools::optionValue(arguments, i);
        } else if (argument == u"--vorlage") {
            options.templateName = tools::optionValue(arguments, i);
        } else if (argument == u"--kiste") {
            options.boxes << valuesFrom(arguments, i);
        } else if (argument == u"--alle-kisten") {
            options.allBoxes = true;
        } else if (argument == u"--lager") {
            options.stockEntries << valuesFrom(arguments, i);
        } else if (argument == u"--bauteil") {
            options.components << valuesFrom(arguments, i);
        } else if (argument == u"--code") {
            const auto symbology = labels::symbologyNamed(tools::optionValue(arguments, i));
            // The message lists the accepted names from the same table that the lookup uses, so it
            // follows when a symbology is added.
            if (!symbology)
                tools::wrongCall(QStringLiteral("--code: %1").arg(labels::symbologyNames().join(QStringLiteral(", "))));
            options.symbology = symbology;
        } else if (argument == u"--beginn") {
            bool ok = false;
            options.startAt = tools::optionValue(arguments, i).toInt(&ok);
            // toInt gives 0 for text that is no number or does not fit an int; the lower bound
            // also refuses 0 and negative numbers, as labels are counted from 1.
            if (!ok || options.startAt < 1)
                tools::wrongCall(QStringLiteral("--beginn braucht eine Nummer ab 1"));
        } else if (argument == u"--pdf") {
            options.pdf = tools::optionValue(arguments, i);
        } else if (argument == u"--vorlagen") {
            options.listTemplates = true;
        } else {
            // Just the part before "=" is repeated: "--pdff=x.pdf" is reported as "--pdff", and a
            // value attached to the option stays out of the message.
            tools::wrongCall(QStringLiteral("Unbekannte Angabe %1").arg(argument.section(u'=', 0, 0)));
        }
    }
    // Listing needs neither a template name nor records nor an output, so it returns before those
    // checks.
    if (options.listTemplates)
        return options;
    if (options.templateName.isEmpty())
        tools::wrongCall(QStringLiteral("Keine Vorlage angegeben (--vorlage, --vorlagen listet sie)"));
    if (options.boxes.isEmpty() && !options.allBoxes && options.stockEntries.isEmpty() && options.components.isEmpty())
        tools::wrongCall(QStringLiteral("Keine Etiketten angegeben: --kiste, --alle-kisten, --lager oder --bauteil"));
    if (options.pdf.isEmpty())
        tools::wrongCall(QStringLiteral("Keine Ausgabe angegeben: --pdf DATEI"));
    return options;
}

// The program's templates: as its INI file sets them, when there is one.
std::vector<labels::LabelTemplate> templates()
{
    const QString iniFile =
        core::ProgramFolders::path(core::ProgramFolders::Kind::Configuration) + QStringLiteral("teilvorrat.ini");
    if (!QFileInfo(iniFile).isFile())
        return labels::builtInTemplates();
    return labels::configuredTemplates(core::IniFile(iniFile));
}

// Accepts a plain ID or the scanned own code of a stock entry, and ends the call at the first text
// that is neither.
QList<int> stockKeys(const QStringList& texts)
{
    QList<int> keys;
    for (const QString& text : texts) {
        bool ok = false;
        int key = text.toInt(&ok);
        // "TVL000012" fails as a number but parses as stock entry 12. "TVK000012" parses too, yet
        // names a box, so ok stays false and the text is refused below instead of printing the
        // stock entry with the same number.
        if (const auto code = labels::OwnCode::parse(text); code && code->kind == labels::OwnCode::Kind::StockEntry) {
            key = code->id;
            ok = true;
        }
        if (!ok || key < 1)
            tools::wrongCall(QStringLiteral("--lager: %1 ist keine ID").arg(text));
        keys << key;
    }
    return keys;
}

// Boxes come first, then stock entries, then components, each kind's labels appended to the same
// list; this is the order in which they reach the PDF job. Every lookup adds to the same
// `missing`, so one run can report all that was not found.
std::vector<labels::Label> readLabels(db::Connection& DB, const Options& options, QStringList& missing)
{
    // With --alle-kisten and --kiste together, the named boxes are appended after the full list.
    QList<int> boxes = options.allBoxes ? labels::allBoxes(DB) : QList<int>();
    boxes << labels::boxesNamed(DB, options.boxes, &missing);
    std::vector<labels::Label> all = labels::boxLabels(DB, boxes, &missing);
    for (labels::Label& label : labels::stockLabels(DB, stockKeys(options.stockEntries), &missing))
        all.push_back(std::move(label));
    for (labels::Label& label :
         labels::componentLabels(DB, labels::componentsNamed(DB, options.components, &missing), &missing))
        all.push_back(std::move(label));
    return all;
}

int run(const Options& options, std::FILE* out, std::FILE* err)
{
    const std::vector<labels::LabelTemplate> known = templates();
    if (options.listTemplates) {
        // The QByteArrays made by toUtf8() live until the end of the whole statement, so the
        // pointers passed to fprintf stay valid during the call.
        for (const labels::LabelTemplate& label : known)
            std::fprintf(out, "%s\t%s\n", label.name.toUtf8().constData(), label.description().toUtf8().constData());
        return 0;
    }
    // The template is looked up before the database is opened: a mistyped name is reported without
    // connecting or asking for a password.
    const labels::LabelTemplate* chosen = labels::findTemplate(known, options.templateName);
    if (!chosen)
        tools::wrongCall(QStringLiteral("Unbekannte Vorlage %1 (--vorlagen listet sie)").arg(options.templateName));
    db::Connection DB;
    tools::openCommandDatabase(DB, options.database);
    QStringList missing;
    std::vector<labels::Label> read = readLabels(DB, options, missing);
    // Checked before anything is written: one record not found stops the whole job, so no PDF
    // appears with labels left out.
    if (!missing.isEmpty()) {
        std::fprintf(err, "teilvorrat-etikett: nicht gefunden: %s\n",
                     missing.join(QStringLiteral(", ")).toUtf8().constData());
        return 1;
    }
    // Parsing demands at least one choice and records not found have returned above, so an empty
    // list means --alle-kisten on a database without boxes.
    if (read.empty()) {
        std::fputs("teilvorrat-etikett: keine Kisten vorhanden\n", err);
        return 1;
    }
    // --code wins over the template's own symbology. The labels are moved into the job, so from
    // here on `read` must not be used; the count below is taken from job.labels.
    const labels::LabelJob job{*chosen, options.symbology.value_or(chosen->symbology), options.startAt,
                               std::move(read)};
    const labels::PrintReport report = labels::writeLabelPdf(options.pdf, job);
    std::fprintf(out, "%d Etiketten auf %d Seiten: %s\n", int(job.labels.size()), report.pages,
                 options.pdf.toUtf8().constData());
    // Shortened texts do not make the run fail: the PDF is written and the result is still 0, but
    // the user is told which ones to look at.
    if (!report.shortened.isEmpty())
        std::fprintf(out, "Gekürzt (mit …): %s\n", report.shortened.join(QStringLiteral(", ")).toUtf8().constData());
    return 0;
}

} // namespace

int runLabelCommand(const QStringList& arguments, std::FILE* out, std::FILE* err)
{
    // Parsing happens inside the lambda, not before the call, so that what tools::wrongCall raises
    // there is handled by runCommand like an error from the work itself.
    return tools::runCommand("teilvorrat-etikett", Usage, arguments, out, err,
                             [&] { return run(parseOptions(arguments), out, err); });
}
