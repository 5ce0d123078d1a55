/*
 * Finds out which inventory field each column of a sheet holds, judging by the headers. Headers
 * are compared through headerKey throughout, so the built-in spellings, the user's choices and
 * saved names all follow the same rule. mapColumns does the actual assignment, and headerRowOf
 * runs it over the first rows to find the one that looks most like a header. The remaining
 * functions turn a finished mapping into text and back, and derive a key from a set of headers.
 */
#include "import/ColumnMapping.h"

#include "import/NameKey.h"

#include <QCryptographicHash>
#include <QSet>

namespace import {

namespace {

struct Spelling
{
    Column column;
    const char* names; // separated by '|'
};

// The place's spellings are missing here: they decide between box and place once every other header is known.
const char* const PlaceSpellings = "Lagerort|Regal|Standort";
const Spelling spellings[] = {
    {Column::Bauteil, "Bauteil|Bezeichnung|Name|Part|Artikel|Teil|Component"},
    {Column::Typ, "Typ|Kategorie|Category|Type"},
    {Column::Beschreibung, "Beschreibung|Description|Bemerkung|Kommentar|Comment"},
    {Column::Handbuch, "Handbuch|Datenblatt|Datasheet"},
    {Column::Gehaeuse, "Gehäuse|Gehaeuse|Package|Footprint|Bauform|Case"},
    {Column::Kiste, "Kiste|Box|Location|Fach"},
    {Column::Menge, "Menge|Anzahl|Bestand|Qty|Quantity|Stock|Stück"},
    {Column::Lagernr, "Lagernr|Lagernr.|Lagernummer"},
    {Column::Lieferant, "Lieferant|Supplier|Distributor|Händler"},
    {Column::Bestellnummer,
     "Bestellnummer|Bestell-Nr.|Bestellnr|Bestellnr.|Best.-Nr.|Best.Nr.|Order Number|Order No|SKU|Artikelnummer"},
    {Column::Preis, "Preis|Price|Einzelpreis|Unit Price|EPreis|Stückpreis|Preis/Stk.|Preis/Stück"},
    {Column::Mindestbestand, "Mindestbestand|Minimum|Min|Min.|Mindestmenge"},
    {Column::Hersteller, "Hersteller|Manufacturer|Mfr|Mfr.|Fabrikat"},
    {Column::Mpn, "MPN|Herstellernummer|Hersteller-Nr.|Herst.-Nr.|Herstellernr|Herstellerteilenummer|"
                  "Manufacturer Part Number|Mfr. Part Number|Mfr Part Number"},
};

// Blanks and case do not tell headers apart: "Order  Number", "order number".
QString headerKey(const QString& header)
{
    return nameKey(header.simplified()).remove(u' ');
}

// Built once on first use. The spellings are reduced with headerKey here, so a lookup has to pass
// its header through the same function.
const QHash<QString, Column>& knownHeaders()
{
    static const QHash<QString, Column> known = [] {
        QHash<QString, Column> headers;
        for (const Spelling& spelling : spellings)
            for (const QString& name : QString::fromUtf8(spelling.names).split(u'|'))
                headers.insert(headerKey(name), spelling.column);
        return headers;
    }();
    return known;
}

} // namespace

// Column::None is not in this list, which is why columnNamed checks for it separately.
const std::vector<Column>& inventoryColumns()
{
    static const std::vector<Column> columns{
        Column::Bauteil,       Column::Typ,      Column::Beschreibung,   Column::Handbuch,   Column::Gehaeuse,
        Column::Kiste,         Column::Lagerort, Column::Menge,          Column::Lagernr,    Column::Lieferant,
        Column::Bestellnummer, Column::Preis,    Column::Mindestbestand, Column::Hersteller, Column::Mpn};
    return columns;
}

// These names are also what mappingText writes and columnNamed reads. Renaming one makes texts
// written before unreadable, and a semicolon in a name would break the splitting.
QString columnName(Column column)
{
    switch (column) {
    case Column::None:
        return QStringLiteral("nicht importieren");
    case Column::Bauteil:
        return QStringLiteral("Bauteil");
    case Column::Typ:
        return QStringLiteral("Typ");
    case Column::Beschreibung:
        return QStringLiteral("Beschreibung");
    case Column::Handbuch:
        return QStringLiteral("Handbuch");
    case Column::Gehaeuse:
        return QStringLiteral("Gehäuse");
    case Column::Kiste:
        return QStringLiteral("Kiste");
    case Column::Lagerort:
        return QStringLiteral("Lagerort");
    case Column::Menge:
        return QStringLiteral("Menge");
    case Column::Lagernr:
        return QStringLiteral("Lagernr");
    case Column::Lieferant:
        return QStringLiteral("Lieferant");
    case Column::Bestellnummer:
        return QStringLiteral("Bestellnummer");
    case Column::Preis:
        return QStringLiteral("Preis");
    case Column::Mindestbestand:
        return QStringLiteral("Mindestbestand");
    case Column::Hersteller:
        return QStringLiteral("Hersteller");
    case Column::Mpn:
        return QStringLiteral("MPN");
    }
    return {};
}

// Accepts the names of columnName only, not the other spellings: "menge" is found, "Qty" is not.
// An unknown name gives nullopt, which differs from Column::None, the deliberate choice to skip a
// column.
std::optional<Column> columnNamed(const QString& name)
{
    const QString key = headerKey(name);
    if (key == headerKey(columnName(Column::None)))
        return Column::None;
    for (Column column : inventoryColumns())
        if (key == headerKey(columnName(column)))
            return column;
    return std::nullopt;
}

std::vector<Column> mapColumns(const QStringList& headers, const QHash<QString, Column>& chosen)
{
    std::vector<Column> columns(headers.size(), Column::None);
    static const QSet<QString> places = [] {
        QSet<QString> keys;
        for (const QString& name : QString::fromUtf8(PlaceSpellings).split(u'|'))
            keys.insert(headerKey(name));
        return keys;
    }();
    for (qsizetype i = 0; i < headers.size(); ++i)
        columns[i] = knownHeaders().value(headerKey(headers[i]), Column::None);
    // Decided over all headers before any place is assigned. With "Kiste" and "Lagerort" the
    // second is the place; with "Lagerort" alone it is taken as the box. A box that comes only
    // from the user's choice does not count here.
    const bool boxNamed = std::find(columns.begin(), columns.end(), Column::Kiste) != columns.end();
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (places.contains(headerKey(headers[i])))
            columns[i] = boxNamed ? Column::Lagerort : Column::Kiste;
        // Runs after the automatic assignment and so overrides it, also with Column::None to leave
        // a column out.
        for (auto c = chosen.begin(); c != chosen.end(); ++c)
            if (headerKey(c.key()) == headerKey(headers[i]))
                columns[i] = c.value();
    }
    // A second column for the same field would overwrite the first one's value row by row.
    std::vector<Column> taken;
    // The leftmost column keeps the field, whether recognised or chosen. With "Regal" and
    // "Lagerort" but no box header, both become the box at first and the second is then dropped.
    for (Column& column : columns) {
        if (column == Column::None)
            continue;
        if (std::find(taken.begin(), taken.end(), column) != taken.end())
            column = Column::None;
        else
            taken.push_back(column);
    }
    return columns;
}

std::size_t headerRowOf(const Sheet& sheet)
{
    constexpr std::size_t Candidates = 10;
    std::size_t best = 0;
    // Pairs compare by their first member, so a row with a component column beats any row without
    // one. A row scoring (true, 2) wins over one scoring (false, 5).
    std::pair<bool, qsizetype> bestScore{false, 0};
    for (std::size_t r = 0; r < sheet.rows.size() && r < Candidates; ++r) {
        QStringList headers;
        // Numbers and dates count as empty headers, yet keep their place so that the columns stay
        // aligned.
        for (const QVariant& cell : sheet.rows[r].cells)
            headers << (cell.typeId() == QMetaType::QString ? cell.toString().trimmed() : QString());
        const std::vector<Column> columns = mapColumns(headers);
        const std::pair<bool, qsizetype> score{
            std::find(columns.begin(), columns.end(), Column::Bauteil) != columns.end(),
            std::count_if(columns.begin(), columns.end(), [](Column c) { return c != Column::None; })};
        // Strictly greater, so the upper row wins a tie. If nothing is recognised the answer is 0,
        // and an empty sheet gives 0 as well, so the caller cannot conclude that the row exists.
        if (score > bestScore) {
            best = r;
            bestScore = score;
        }
    }
    return best;
}

// The order of the headers matters, their case and blanks do not. The prefix of 8 characters and
// the first 16 hex digits of the hash make a key of 24 characters, however many headers there are.
QString headerSetKey(const QStringList& headers)
{
    QStringList keys;
    for (const QString& header : headers)
        keys << headerKey(header);
    const QByteArray hash = QCryptographicHash::hash(keys.join(u'\n').toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("Spalten_") + QString::fromLatin1(hash.toHex().left(16));
}

// Skipped columns are written too, because the position is what ties a name to its column:
// "Bauteil;nicht importieren;Menge".
QString mappingText(const std::vector<Column>& columns)
{
    QStringList names;
    for (Column column : columns)
        names << columnName(column);
    return names.join(u';');
}

// All or nothing: a different number of columns or a single unknown name gives an empty vector,
// never a partial mapping.
std::vector<Column> mappingOfText(const QString& text, qsizetype headers)
{
    const QStringList names = text.split(u';');
    // Splitting an empty text gives one empty part and not zero parts, so the count alone would
    // let it pass for a single header.
    if (text.isEmpty() || names.size() != headers)
        return {};
    std::vector<Column> columns;
    for (const QString& name : names) {
        const std::optional<Column> column = columnNamed(name);
        if (!column)
            return {};
        columns.push_back(*column);
    }
    return columns;
}

} // namespace import
