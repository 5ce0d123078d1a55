/*
 * Finds out which field of a record holds which BOM column, using one table of German and English
 * names. recognise() looks up each header field through columnNamed() and notes its position in
 * FIndex; field() then uses these positions to pick texts out of the records that follow. A new
 * spelling needs only an entry in the table.
 */
#include "bom/BomHeader.h"

#include <QHash>
#include <algorithm>

namespace bom {

namespace {

struct Synonyms
{
    BomColumn column;
    std::initializer_list<const char*> names; // lower case, UTF-8
};

const Synonyms columnNames[] = {
    {BomColumn::Reference,
     {"reference", "references", "reference(s)", "refs", "ref", "designator", "designators", "referenz", "referenzen",
      "bauteilreferenz"}},
    {BomColumn::Quantity,
     {"qty", "quantity", "menge", "anzahl", "stückzahl", "qty per board", "quantity per pcb", "qty per pcb",
      "quantity per board"}},
    {BomColumn::Value, {"value", "wert", "designation"}},
    {BomColumn::Footprint, {"footprint", "gehäuse", "gehaeuse", "package"}},
    {BomColumn::Dnp, {"dnp", "dnf", "nicht bestücken", "do not populate", "do not place"}},
    {BomColumn::Mpn, {"mpn", "manufacturer part number", "herstellernummer", "teilenummer"}},
    {BomColumn::Manufacturer, {"manufacturer", "mfr", "hersteller"}},
    {BomColumn::OrderNumber,
     {"bestellnummer", "bestell-nr", "bestellnr", "order number", "order no", "sku", "supplier part number"}},
    {BomColumn::Supplier, {"supplier", "lieferant", "distributor"}},
    {BomColumn::Teilvorrat, {"teilvorrat"}},
    {BomColumn::Comment, {"comment"}},
    {BomColumn::Description, {"description", "beschreibung"}},
    {BomColumn::Lcsc,
     {"lcsc", "lcsc part #", "lcsc part number", "lcsc part", "lcsc#", "lcsc pn", "jlcpcb part #", "jlcpcb part",
      "jlcpcb part number"}},
    {BomColumn::Note, {"note", "notes", "bemerkung", "kommentar"}},
};

} // namespace

std::optional<BomColumn> BomHeader::columnNamed(const QString& header)
{
    // Built from the table on the first call and kept for later ones. A name must stand under one
    // column only, since a later insert would replace the earlier one.
    static const QHash<QString, BomColumn> columns = [] {
        QHash<QString, BomColumn> byName;
        for (const Synonyms& synonyms : columnNames)
            for (const char* name : synonyms.names)
                byName.insert(QString::fromUtf8(name), synonyms.column);
        return byName;
    }();
    // Brought to the form of the table before the lookup: " Designator (Optional)" becomes
    // "designator" and gives Reference.
    QString name = header.trimmed().toLower();
    // JLCPCB's template: "JLCPCB Part #（optional）", with full-width brackets.
    for (const QString& optional : {QStringLiteral("（optional）"), QStringLiteral("(optional)")})
        if (name.endsWith(optional))
            name = name.chopped(optional.size()).trimmed();
    const auto found = columns.constFind(name);
    return found == columns.constEnd() ? std::nullopt : std::optional<BomColumn>(*found);
}

std::optional<BomHeader> BomHeader::recognise(const QStringList& fields)
{
    BomHeader header;
    // A new header holds zeros, which would place every column at field 0; has() is right only
    // after this.
    header.FIndex.fill(-1);
    // The first field wins where two name the same column: with "Value" at 2 and "Wert" at 5,
    // Value stays at 2. Unknown names are passed over.
    for (int i = 0; i < fields.size(); ++i)
        if (const auto column = columnNamed(fields[i]); column && !header.has(*column))
            header.FIndex[std::size_t(*column)] = i;
    // "Ref" with "Qty" is enough, while "Ref" with "Description" alone is not.
    if (!header.has(BomColumn::Reference) ||
        !(header.has(BomColumn::Value) || header.has(BomColumn::Comment) || header.has(BomColumn::Quantity)))
        return std::nullopt;
    return header;
}

int BomHeader::known() const
{
    return int(std::count_if(FIndex.begin(), FIndex.end(), [](int i) { return i >= 0; }));
}

QString BomHeader::field(const QStringList& record, BomColumn column) const
{
    const int i = index(column);
    return i >= 0 && i < record.size() ? record[i] : QString();
}

} // namespace bom
