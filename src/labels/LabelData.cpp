/*
 * Builds labels from database records and finds the keys of records by name. The three label
 * functions differ in their SQL and in a callback that fills the lines; labelsOf() runs the query
 * once per key, calls the callback and adds the code's text as the last line. The order of the
 * lines matters, since the first one shown is printed as the title. A missing value stays in the
 * label as an empty text, which shownLines() drops when printing.
 */
#include "labels/LabelData.h"

#include "db/Connection.h"
#include "db/Rows.h"

#include <functional>

namespace labels {

namespace {

using db::Row;

// NULL and blank text both come out empty, so callers need to test for one case only.
QString text(const Row& row, std::size_t column)
{
    return row[column].isNull() ? QString() : row[column].toString().trimmed();
}

// An empty value gets no prefix either; a bare "Kiste: " would not count as blank and would be
// printed.
QString prefixed(const QString& prefix, const QString& value)
{
    return value.isEmpty() ? QString() : prefix + value;
}

// "Regal A, X 3, Y 2": the parts the box has.
QString placeText(const QString& place, const Row& row, std::size_t posX, std::size_t posY)
{
    QStringList parts;
    if (!place.isEmpty())
        parts << place;
    // Only NULL leaves a position out; a stored 0 prints as "X 0". With no place and no Y, the
    // text is just "X 3".
    if (!row[posX].isNull())
        parts << QStringLiteral("X %1").arg(row[posX].toInt());
    if (!row[posY].isNull())
        parts << QStringLiteral("Y %1").arg(row[posY].toInt());
    return parts.join(QStringLiteral(", "));
}

QString boxContents(db::Connection& DB, int box)
{
    QStringList names;
    // DISTINCT names a component once even when several stock entries of it lie in the box.
    db::forEachRow(DB,
                   QStringLiteral("SELECT DISTINCT b.Bezeichnung FROM bauteillager l JOIN bauteil b ON b.ID = "
                                  "l.Bauteil_ID WHERE l.Kiste_ID = :id ORDER BY b.Bezeichnung"),
                   {{QStringLiteral("id"), box}}, [&](const Row& row) { names << text(row, 0); });
    // Components without a name would otherwise leave empty gaps between the commas.
    names.removeAll(QString());
    return names.join(QStringLiteral(", "));
}

// The order number a supplier gives the stock entry's component: the entry's own supplier entry first.
QString orderNumber(db::Connection& DB, int stockEntry, int component)
{
    // The CASE sorts rows of this stock entry (0) before the component's other rows (1), and the
    // lowest ID decides among equals. For entry 7, a row with ID 9 that belongs to it beats a row
    // with ID 3 that does not. Only the first row is used.
    const std::vector<Row> rows = db::queryRows(
        DB,
        QStringLiteral("SELECT BestellNr FROM bauteiladr WHERE Bauteil_ID = :c AND BestellNr IS NOT NULL AND "
                       "BestellNr <> '' ORDER BY CASE WHEN BauteilLager_ID = :l THEN 0 ELSE 1 END, ID"),
        {{QStringLiteral("c"), component}, {QStringLiteral("l"), stockEntry}});
    return rows.empty() ? QString() : text(rows.front(), 0);
}

// The SQL must take the key as :id, and `fill` reads the row by the column order of that SQL.
// Labels follow the order of `ids`, and a key given twice yields two labels.
std::vector<Label> labelsOf(db::Connection& DB, const QList<int>& ids, OwnCode::Kind kind, const QString& sql,
                            const std::function<void(Label&, const Row&)>& fill, QStringList* missing)
{
    std::vector<Label> labels;
    for (const int id : ids) {
        const std::vector<Row> rows = db::queryRows(DB, sql, {{QStringLiteral("id"), id}});
        // Created before the check for a row because a missing key is reported by its code's text.
        Label label{OwnCode{kind, id}, {}};
        if (rows.empty()) {
            if (missing)
                *missing << label.code.text();
            continue;
        }
        fill(label, rows.front());
        // Has to follow fill(), which assigns the whole list of lines and would discard one added
        // earlier.
        label.lines.emplace_back(LabelLine::CodeText, label.code.text());
        labels.push_back(label);
    }
    return labels;
}

// The table's name is put into the SQL text because a bound parameter cannot stand for an
// identifier; both callers pass a literal. The names themselves are bound.
QList<int> keysNamed(db::Connection& DB, const QString& table, const QStringList& names, QStringList* missing)
{
    QList<int> ids;
    for (const QString& name : names) {
        const std::vector<Row> rows = db::queryRows(
            DB, QStringLiteral("SELECT ID FROM %1 WHERE LOWER(Bezeichnung) = LOWER(:n) ORDER BY ID").arg(table),
            {{QStringLiteral("n"), name.trimmed()}});
        if (rows.empty() && missing)
            *missing << name;
        // Names need not be unique: every record that bears the name adds its key, lowest first.
        for (const Row& row : rows)
            ids << row[0].toInt();
    }
    return ids;
}

} // namespace

std::vector<Label> boxLabels(db::Connection& DB, const QList<int>& ids, QStringList* missing)
{
    return labelsOf(
        DB, ids, OwnCode::Kind::Box,
        QStringLiteral("SELECT Bezeichnung, Nummer, Lagerort, PosX, PosY FROM kiste WHERE ID = :id"),
        [&](Label& label, const Row& row) {
            label.lines = {
                {LabelLine::Name, text(row, 0)},
                {LabelLine::Number, row[1].isNull() ? QString() : QStringLiteral("Nr. %1").arg(row[1].toInt())},
                {LabelLine::Place, placeText(text(row, 2), row, 3, 4)},
                {LabelLine::Contents, boxContents(DB, label.code.id)}};
        },
        missing);
}

std::vector<Label> stockLabels(db::Connection& DB, const QList<int>& ids, QStringList* missing)
{
    // The LEFT JOINs keep an entry that has no component, package or box; an inner join would
    // return no row and the key would be reported as missing. `case` is quoted because it is an
    // SQL keyword.
    return labelsOf(
        DB, ids, OwnCode::Kind::StockEntry,
        QStringLiteral("SELECT b.Bezeichnung, c.Bezeichnung, k.Bezeichnung, l.Menge, l.Bauteil_ID FROM bauteillager "
                       "l LEFT JOIN bauteil b ON b.ID = l.Bauteil_ID LEFT JOIN `case` c ON c.ID = l.Case_ID LEFT JOIN "
                       "kiste k ON k.ID = l.Kiste_ID WHERE l.ID = :id"),
        [&](Label& label, const Row& row) {
            label.lines = {
                {LabelLine::Component, text(row, 0)},
                {LabelLine::Package, text(row, 1)},
                {LabelLine::Box, prefixed(QStringLiteral("Kiste: "), text(row, 2))},
                {LabelLine::Quantity, row[3].isNull() ? QString() : QStringLiteral("Menge: %1").arg(row[3].toInt())},
                {LabelLine::OrderNumber,
                 prefixed(QStringLiteral("Best.-Nr.: "), orderNumber(DB, label.code.id, row[4].toInt()))}};
        },
        missing);
}

std::vector<Label> componentLabels(db::Connection& DB, const QList<int>& ids, QStringList* missing)
{
    return labelsOf(
        DB, ids, OwnCode::Kind::Component,
        QStringLiteral("SELECT Bezeichnung, Beschreibung FROM bauteil WHERE ID = :id"),
        [&](Label& label, const Row& row) {
            // Only the first line of the description goes on the label. The second trim removes a
            // carriage return left by a Windows line end: "NPN\r\nTO-92" gives "NPN".
            label.lines = {{LabelLine::Name, text(row, 0)},
                           {LabelLine::Description, text(row, 1).section(u'\n', 0, 0).trimmed()}};
        },
        missing);
}

QList<int> boxesNamed(db::Connection& DB, const QStringList& names, QStringList* missing)
{
    return keysNamed(DB, QStringLiteral("kiste"), names, missing);
}

QList<int> componentsNamed(db::Connection& DB, const QStringList& names, QStringList* missing)
{
    return keysNamed(DB, QStringLiteral("bauteil"), names, missing);
}

QList<int> allBoxes(db::Connection& DB)
{
    QList<int> ids;
    // The ID settles the order of boxes with the same name, so it stays the same from call to
    // call.
    db::forEachRow(DB, QStringLiteral("SELECT ID FROM kiste ORDER BY Bezeichnung, ID"), {},
                   [&](const Row& row) { ids << row[0].toInt(); });
    return ids;
}

} // namespace labels
