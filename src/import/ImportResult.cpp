/*
 * Words the outcome of an import in German and compares two outcomes. The lists in `created` are
 * indexed by the value of Created, which ties the names, the plurals and the listing to the enum's
 * order. text() puts the problems and summary() ahead of the details, then picks its closing line
 * from the problems, `written` and changesNothing().
 */
#include "import/ImportResult.h"

#include <QFileInfo>

namespace import {

namespace {

QString kindName(Created kind)
{
    switch (kind) {
    case Created::Bauteil:
        return QStringLiteral("Bauteil");
    case Created::Typ:
        return QStringLiteral("Typ");
    case Created::Gehaeuse:
        return QStringLiteral("Gehäuse");
    case Created::Kiste:
        return QStringLiteral("Kiste");
    case Created::Lieferant:
        return QStringLiteral("Lieferant");
    case Created::Lagereintrag:
        return QStringLiteral("Lagereintrag");
    case Created::Lieferanteneintrag:
        return QStringLiteral("Lieferanteneintrag");
    }
    return {};
}

// "12 Bauteile": the count with the kind's plural.
QString countOf(Created kind, qsizetype count)
{
    // Indexed by the enum's value, so the order must match Created. A new kind needs its plural
    // here, a case in kindName and a higher CreatedKinds.
    static const char* const plurals[] = {
        "Bauteile", "Typen", "Gehäuse", "Kisten", "Lieferanten", "Lagereinträge", "Lieferanteneinträge"};
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? kindName(kind) : QString::fromUtf8(plurals[int(kind)]));
}

QString quantityText(const std::optional<qint64>& quantity)
{
    // "leer" keeps an entry without a quantity apart from one whose quantity is 0.
    return quantity ? QString::number(*quantity) : QStringLiteral("leer");
}

} // namespace

bool ImportResult::changesNothing() const
{
    for (const QStringList& names : created)
        if (!names.isEmpty())
            return false;
    return quantities.empty() && changed.isEmpty();
}

bool ImportResult::samePlanAs(const ImportResult& other) const
{
    // The lists compare element by element, so their order counts too. The file name, problems and
    // `written` take no part; importSheet throws ImportOutdated when this fails against the
    // confirmed dry run.
    return created == other.created && quantities == other.quantities && changed == other.changed &&
           unchangedRows == other.unchangedRows;
}

QString ImportResult::summary() const
{
    QStringList counts;
    // Kinds with nothing new are left out: 301 components and one box give "301 Bauteile, 1 Kiste
    // neu".
    for (std::size_t k = 0; k < CreatedKinds; ++k)
        if (!created[k].isEmpty())
            counts << countOf(Created(k), created[k].size());
    return QStringLiteral("%1 neu, %2 Menge(n), %3 Änderung(en), %4 Zeile(n) unverändert")
        .arg(counts.isEmpty() ? QStringLiteral("nichts") : counts.join(u", "))
        .arg(quantities.size())
        .arg(changed.size())
        .arg(unchangedRows);
}

// The counts and the cells that cannot be read come first: in a list of a thousand lines they would be missed at
// its end.
QString ImportResult::text() const
{
    QStringList lines;
    lines << QStringLiteral("%1: %2 Zeile(n)").arg(QFileInfo(fileName).fileName()).arg(rows);
    for (const ImportProblem& problem : problems)
        lines << QStringLiteral("Fehler: ") + problem.text(fileName);
    lines << QStringLiteral("Zusammen: ") + summary();
    for (std::size_t k = 0; k < CreatedKinds; ++k)
        for (const QString& name : created[k])
            lines << QStringLiteral("Neu: %1 %2").arg(kindName(Created(k)), name);
    for (const QuantityChange& change : quantities)
        lines << QStringLiteral("Menge: %1: %2 -> %3").arg(change.entry, quantityText(change.before)).arg(change.after);
    for (const QString& what : changed)
        lines << QStringLiteral("Geändert: ") + what;
    lines << QStringLiteral("Unverändert: %1 Zeile(n)").arg(unchangedRows);
    if (!ignoredColumns.isEmpty())
        lines << QStringLiteral("Nicht übernommen: Spalte(n) %1").arg(ignoredColumns.join(u", "));
    // The order of these tests matters: problems outrank the rest, and `written` comes before
    // changesNothing(), so a completed import that had nothing to change still ends with
    // "Importiert.".
    if (!problems.empty())
        lines << QStringLiteral("Abgelehnt: %1 Fehler, nichts wurde geändert").arg(problems.size());
    else if (written)
        lines << QStringLiteral("Importiert.");
    else if (changesNothing())
        lines << QStringLiteral("Nichts zu ändern: der Bestand entspricht schon der Datei.");
    else
        lines << QStringLiteral("Probelauf: nichts wurde geändert.");
    return lines.join(u'\n') + u'\n';
}

} // namespace import
