/*
 * Reads a netlist in one forward pass: readKicadXml looks for the components, each symbol fills a
 * RawLine, and the builder makes a BOM line of it. The functions share one stream reader. Each is
 * entered on a start element and has to leave the reader at that element's end, by reading or
 * skipping every child, or the caller's loop would continue at the wrong level. A syntax error
 * ends the loops by itself and is reported once, after them.
 */
#include "bom/KicadXml.h"

#include "bom/BomError.h"
#include "bom/BomHeader.h"
#include "bom/BomLineBuilder.h"

#include <QXmlStreamReader>

namespace bom {

namespace {

bool named(const QXmlStreamReader& xml, const char* name)
{
    return xml.name() == QLatin1String(name);
}

// A user's field of a symbol, by its name as a column of a CSV file would be named ("MPN", "LCSC", "DNP").
// The reference and the quantity are the symbol's own: a field of that name does not change them.
void takeField(QXmlStreamReader& xml, RawLine& raw)
{
    // The name has to be fetched first: reading the text moves the reader to the end tag, which
    // has no attributes. The text is read even for an unknown column, to get past the element.
    const auto column = BomHeader::columnNamed(xml.attributes().value(QLatin1String("name")).toString());
    const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
    // The first non-empty text for a column stays, so a field does not replace a value or
    // footprint already read.
    if (column && *column != BomColumn::Reference && *column != BomColumn::Quantity && raw[*column].isEmpty())
        raw[*column] = text;
}

void readFields(QXmlStreamReader& xml, RawLine& raw)
{
    while (xml.readNextStartElement())
        if (named(xml, "field"))
            takeField(xml, raw);
        else
            xml.skipCurrentElement();
}

// One <comp>; false for a symbol that KiCad's own BOM leaves out.
bool readComponent(QXmlStreamReader& xml, RawLine& raw)
{
    // Taken before the children are read, while the reader is still at the start tag.
    raw.fileLine = int(xml.lineNumber());
    raw[BomColumn::Reference] = xml.attributes().value(QLatin1String("ref")).toString().trimmed();
    // No early return for a "#" reference: the children must still be consumed up to the end of
    // the symbol.
    bool listed = !raw[BomColumn::Reference].startsWith(u'#');
    while (xml.readNextStartElement()) {
        if (named(xml, "value")) {
            raw[BomColumn::Value] = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (named(xml, "footprint")) {
            raw[BomColumn::Footprint] = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        } else if (named(xml, "fields")) {
            readFields(xml, raw);
        } else if (named(xml, "property")) {
            const QStringView property = xml.attributes().value(QLatin1String("name"));
            // The presence of the property decides; its value is not looked at.
            raw.notFitted = raw.notFitted || property == QLatin1String("dnp");
            listed = listed && property != QLatin1String("exclude_from_bom");
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return listed;
}

void readComponents(QXmlStreamReader& xml, BomFile& file, BomLineBuilder& builder)
{
    while (xml.readNextStartElement()) {
        if (!named(xml, "comp")) {
            xml.skipCurrentElement();
            continue;
        }
        RawLine raw;
        // After a syntax error the symbol may be half read, so it does not become a line.
        if (readComponent(xml, raw) && !xml.hasError())
            file.lines.push_back(builder.build(raw));
    }
}

} // namespace

bool looksLikeXml(const QString& text)
{
    // Another kind of XML with a declaration passes here too; readKicadXml then refuses it by its
    // root element.
    const QStringView start = QStringView(text).trimmed();
    return start.startsWith(QLatin1String("<?xml")) || start.startsWith(QLatin1String("<export"));
}

BomFile readKicadXml(const QString& text, const QString& fileName)
{
    QXmlStreamReader xml(text);
    BomFile file{fileName, QStringLiteral("KiCad-XML (Netzliste)"), {}};
    BomLineBuilder builder(fileName);
    bool components = false;
    if (xml.readNextStartElement()) {
        if (!named(xml, "export"))
            throw BomError::inFile(fileName, QStringLiteral("eine XML-Datei, aber keine KiCad-Netzliste; erwartet wird "
                                                            "<export> mit <components>, wie KiCad sie beim Erstellen "
                                                            "der Stückliste neben das Projekt schreibt"));
        while (xml.readNextStartElement())
            if (named(xml, "components")) {
                components = true;
                readComponents(xml, file, builder);
            } else {
                xml.skipCurrentElement();
            }
    }
    // Checked before the test for missing components: a file broken early has no lines either, and
    // would get the wrong message. Lines read before the error are discarded with the exception.
    if (xml.hasError())
        throw BomError::atLine(fileName, int(xml.lineNumber()),
                               QStringLiteral("die XML-Datei ist fehlerhaft (%1)").arg(xml.errorString()));
    // Also reached when there are symbols but all of them were left out.
    if (!components || file.lines.empty())
        throw BomError::inFile(fileName, QStringLiteral("die KiCad-Netzliste nennt keine Bauteile (<components> fehlt "
                                                        "oder ist leer)"));
    return file;
}

} // namespace bom
