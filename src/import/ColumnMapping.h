#pragma once

#include "import/Sheet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace import {

// What a column of an imported table holds: the columns of the inventory list ("Bestandsliste"), in its order.
enum class Column
{
    None, // "nicht importieren"
    Bauteil,
    Typ,
    Beschreibung,
    Handbuch,
    Gehaeuse,
    Kiste,
    Lagerort,
    Menge,
    Lagernr,
    Lieferant,
    Bestellnummer,
    Preis,
    Mindestbestand,
    Hersteller,
    Mpn, // the manufacturer's part number
};

// The inventory list's columns in its order, and each one's header as the list writes it ("Gehäuse").
const std::vector<Column>& inventoryColumns();
QString columnName(Column column);
// The column a field name given on the command line (`--spalte KOPF=FELD`) or in the dialog names: the list's own
// header or "nicht importieren", case-insensitive. Empty when it names none.
std::optional<Column> columnNamed(const QString& name);

// The column each header is given to: by the inventory list's own names and the usual German and English
// spellings (case and blanks ignored), then `chosen` (header -> column) over that. A header that names no known
// column, and every header after the first for the same column, is not imported. "Lagerort" ("Regal", "Standort")
// is the box's place where another column names the box, and the box itself otherwise (a workshop's own list often
// calls it that).
std::vector<Column> mapColumns(const QStringList& headers, const QHash<QString, Column>& chosen = {});

// The row of the sheet's first ten that names the most known columns, one with the component's first: a workshop's
// list often has a title and an empty row above its header. The first row where none names any.
std::size_t headerRowOf(const Sheet& sheet);

// A chosen mapping kept in the configuration file, per set of headers: the key names the headers (a hash of them as
// mapColumns compares them), the text lists the fields in order ("Bauteil;nicht importieren;Menge").
QString headerSetKey(const QStringList& headers);
QString mappingText(const std::vector<Column>& columns);
// Empty when the text does not hold one known field per header.
std::vector<Column> mappingOfText(const QString& text, qsizetype headers);

} // namespace import
