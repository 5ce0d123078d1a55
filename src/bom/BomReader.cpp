#include "bom/BomReader.h"

#include "bom/BomError.h"
#include "bom/BomHeader.h"
#include "bom/BomText.h"
#include "bom/CsvRecords.h"
#include "bom/KicadXml.h"

#include <algorithm>
#include <optional>

namespace bom {

namespace {

// Metadata lines before the header (or after the "Collated Components:" marker): the python scripts write a
// handful, spreadsheets a title or two.
constexpr int HeaderSearchLines = 100;

// The order matters on a tie: headerOfLine keeps the earlier dialect when a later one recognises
// no more columns.
const CsvDialect dialects[] = {{u',', u'"'}, {u';', u'"'}, {u'\t', u'"'}, {u';', u'\''}, {u',', u'\''}, {u'\t', u'\''}};

// A point in the text at the start of a line.
struct LineStart
{
    qsizetype pos = 0;
    int line = 1;
};

struct HeaderFound
{
    BomHeader header;
    CsvDialect dialect;
    QStringList names;
    LineStart next; // the line after the header
};

// The lines of a text from a start, each looked at once: the reader never searches the text again from a line
// it has passed, so a file costs time in proportion to its size.
class Lines
{
public:
    Lines(const QString& text, LineStart from) : FText(text), FAt(from) { findEnd(); }

    bool atEnd() const { return FAt.pos >= FText.size(); }
    int number() const { return FAt.line; }
    QStringView current() const { return QStringView(FText).mid(FAt.pos, FEnd - FAt.pos); }
    LineStart following() const { return LineStart{FEnd + 1, FAt.line + 1}; }
    void advance()
    {
        FAt = following();
        findEnd();
    }

private:
    void findEnd()
    {
        FEnd = FText.indexOf(u'\n', FAt.pos);
        if (FEnd < 0)
            FEnd = FText.size();
    }

    const QString& FText;
    LineStart FAt;
    qsizetype FEnd = 0;
};

bool isCollatedMarker(QStringView line)
{
    const QLatin1String marker("Collated Components:");
    if (!line.contains(marker, Qt::CaseInsensitive))
        return false;
    QString bare = line.toString();
    bare.remove(u'"').remove(u'\'');
    return bare.trimmed().startsWith(marker, Qt::CaseInsensitive);
}

// The line after the older scripts' "Collated Components:" marker, wherever it stands: an "Individual
// Components:" table of any length may come before it. Nothing when the text has no such marker.
std::optional<LineStart> afterCollatedMarker(const QString& text)
{
    for (Lines lines(text, LineStart{}); !lines.atEnd(); lines.advance())
        if (isCollatedMarker(lines.current()))
            return lines.following();
    return std::nullopt;
}

// The best reading of one line as a header, over every dialect.
std::optional<HeaderFound> headerOfLine(QStringView line)
{
    std::optional<HeaderFound> best;
    for (const CsvDialect& dialect : dialects) {
        const auto fields = csvLineFields(line, dialect);
        if (!fields)
            continue;
        const auto header = BomHeader::recognise(*fields);
        if (header && (!best || header->known() > best->header.known()))
            best = HeaderFound{*header, dialect, *fields, {}};
    }
    return best;
}

// The first header within a few lines of `from`.
HeaderFound findHeader(const QString& text, LineStart from, const QString& fileName)
{
    for (Lines lines(text, from); !lines.atEnd() && lines.number() < from.line + HeaderSearchLines; lines.advance())
        if (auto header = headerOfLine(lines.current())) {
            header->next = lines.following();
            return *header;
        }
    throw BomError::inFile(fileName,
                           QStringLiteral("keine Kopfzeile gefunden; erwartet wird eine Zeile mit Spaltennamen wie "
                                          "Reference/Refs/Referenz/Designator und Value/Wert/Comment oder Qty/Menge"));
}

QString layoutName(const HeaderFound& found, bool collated)
{
    QString separator = found.dialect.delimiter == u'\t'  ? QStringLiteral("Tabulator")
                        : found.dialect.delimiter == u';' ? QStringLiteral("Semikolon")
                                                          : QStringLiteral("Komma");
    if (collated)
        return QStringLiteral("Python-Skript (Collated Components), ") + separator;
    return QStringLiteral("CSV, ") + separator;
}

qsizetype filledFields(const QStringList& fields)
{
    return std::count_if(fields.begin(), fields.end(), [](const QString& f) { return !f.trimmed().isEmpty(); });
}

// KiBoM's and KiBot's statistics after the table: "Component Groups:,43", "Project info:", "Statistics:".
bool isFooter(const QStringList& fields)
{
    return fields.front().trimmed().endsWith(u':') && filledFields(fields) <= 2;
}

// A row may leave out trailing fields (the xsltproc plugins, eeschema 4, Kitspace) or add empty ones (pcbnew
// ends every row in ";;"); a value beyond the header's columns would belong to no column.
void checkFieldCount(const CsvRecord& record, const HeaderFound& found, const QString& fileName)
{
    const qsizetype columns = found.names.size();
    if (record.fields.size() > columns && filledFields(record.fields.mid(columns)) > 0)
        throw BomError::atLine(fileName, record.line,
                               QStringLiteral("%1 Felder, die Kopfzeile hat %2; erwartet wird höchstens ein Feld je "
                                              "Spalte (überzählige Felder müssen leer sein)")
                                   .arg(record.fields.size())
                                   .arg(columns));
}

RawLine rawLine(const BomHeader& header, const CsvRecord& record)
{
    RawLine raw;
    raw.fileLine = record.line;
    for (std::size_t column = 0; column < raw.fields.size(); ++column)
        raw.fields[column] = header.field(record.fields, BomColumn(column));
    // JLCPCB's "Comment" is the value; Kitspace has only a description.
    if (!header.has(BomColumn::Value))
        raw[BomColumn::Value] = header.has(BomColumn::Comment) ? raw[BomColumn::Comment] : raw[BomColumn::Description];
    return raw;
}

BomFile readDelimited(const QString& text, const QString& fileName)
{
    const std::optional<LineStart> collated = afterCollatedMarker(text);
    const HeaderFound found = findHeader(text, collated.value_or(LineStart{}), fileName);
    BomFile file{fileName, layoutName(found, collated.has_value()), {}};
    BomLineBuilder builder(fileName);
    forEachCsvRecord(text, found.next.pos, found.next.line, found.dialect, fileName, [&](const CsvRecord& record) {
        if (filledFields(record.fields) == 0)
            return true;
        if (isFooter(record.fields))
            return false;
        checkFieldCount(record, found, fileName);
        file.lines.push_back(builder.build(rawLine(found.header, record)));
        return true;
    });
    return file;
}

} // namespace

BomFile parseBom(const QByteArray& bytes, const QString& fileName)
{
    if (bytes.size() > MaxBomBytes)
        throw BomError::inFile(
            fileName, QStringLiteral("die Datei ist zu groß (höchstens %1 MB)").arg(MaxBomBytes / (1024 * 1024)));
    const QString text = bomText(bytes, fileName);
    BomFile file = looksLikeXml(text) ? readKicadXml(text, fileName) : readDelimited(text, fileName);
    if (file.lines.empty())
        throw BomError::inFile(fileName, QStringLiteral("unter der Kopfzeile stehen keine Bauteile"));
    return file;
}

BomFile readBom(const QString& fileName)
{
    return parseBom(readBomBytes(fileName), fileName);
}

} // namespace bom
