/*
 * Turns the bytes of a file into a BomFile in one pass from top to bottom. The text is decoded,
 * the start of the search is moved behind a "Collated Components:" marker if there is one, and the
 * header line is found by trying each dialect on each line. The header then fixes the dialect, the
 * columns and the number of fields for the records below it. A LineBuilder makes a BomLine of each
 * record that is not blank and remembers what came before, to find repeated references and too
 * many parts. Errors leave as a BomError, so a partly filled file is not returned.
 */
#include "bom/BomReader.h"

#include "bom/BomError.h"
#include "bom/BomHeader.h"
#include "bom/BomText.h"
#include "bom/CsvRecords.h"
#include "bom/References.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

namespace bom {

namespace {

// Metadata lines before the header (or after the "Collated Components:" marker): the python scripts write a
// handful, spreadsheets a title or two.
constexpr int HeaderSearchLines = 100;

// The order matters on a tie: headerOfLine keeps the earlier dialect when a later one recognises
// no more columns.
const CsvDialect dialects[] = {{u',', u'"'}, {u';', u'"'}, {u'\t', u'"'}, {u';', u'\''}, {u',', u'\''}, {u'\t', u'\''}};

// headerOfLine fills in the first three members; findHeader adds the position and the line number,
// which only it knows.
struct HeaderFound
{
    BomHeader header;
    CsvDialect dialect;
    QStringList names;
    qsizetype next = 0; // the character after the header line
    int nextLine = 0;
};

// The quotes go first, as the marker may be a quoted CSV field. It must begin its line; the same
// words further along do not count.
bool isCollatedMarker(QStringView line)
{
    QString bare = line.toString();
    bare.remove(u'"').remove(u'\'');
    return bare.trimmed().startsWith(QLatin1String("Collated Components:"), Qt::CaseInsensitive);
}

// A point in the text at the start of a line.
struct LineStart
{
    qsizetype pos = 0;
    int line = 1;
};

// The line after the older scripts' "Collated Components:" marker, wherever it stands: an "Individual
// Components:" table of any length may come before it. Nothing when the text has no such marker.
std::optional<LineStart> afterCollatedMarker(const QString& text)
{
    for (qsizetype at = text.indexOf(QLatin1String("Collated Components:"), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("Collated Components:"), at + 1, Qt::CaseInsensitive)) {
        // On the first line lastIndexOf gives -1, so the start becomes 0.
        const qsizetype start = text.lastIndexOf(u'\n', at) + 1;
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        if (isCollatedMarker(QStringView(text).mid(start, end - start)))
            return LineStart{end + 1, int(QStringView(text).left(end).count(u'\n')) + 2};
    }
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
        // More recognised columns mean the better dialect. "Ref;Value;Qty" is a single unknown
        // name when split at commas, but gives three columns when split at semicolons.
        if (header && (!best || header->known() > best->header.known()))
            best = HeaderFound{*header, dialect, *fields};
    }
    return best;
}

// The first header within a few lines of `from`.
HeaderFound findHeader(const QString& text, LineStart from, const QString& fileName)
{
    qsizetype pos = from.pos;
    // The limit counts from the starting line, so a long table before the marker does not use it
    // up.
    for (int line = from.line; pos < text.size() && line < from.line + HeaderSearchLines; ++line) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0)
            end = text.size();
        if (auto header = headerOfLine(QStringView(text).mid(pos, end - pos))) {
            header->next = end + 1;
            header->nextLine = line + 1;
            return *header;
        }
        // After a last line without a newline this lies beyond the text, which ends the loop.
        pos = end + 1;
    }
    throw BomError::inFile(fileName,
                           QStringLiteral("keine Kopfzeile gefunden; erwartet wird eine Zeile mit Spaltennamen wie "
                                          "Reference/Refs/Referenz und Value/Wert oder Qty/Menge"));
}

int parseQuantity(const QString& text, const QString& fileName, int line)
{
    // Allows zeros after a decimal sign, as spreadsheets write them: "3,00" gives 3, while "2,5"
    // is refused. Seven digits at most keep toInt() within the range of an int.
    static const QRegularExpression whole(QStringLiteral("^(\\d{1,7})(?:[.,]0*)?$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        throw BomError::atLine(
            fileName, line,
            QStringLiteral("die Menge „%1“ ist keine ganze Zahl; erwartet eine Stückzahl wie 3").arg(text));
    return m.captured(1).toInt();
}

// Whatever is not a known "no" marks the line as not fitted, so "x", "1" and "DNP" all do. The
// empty text must be in the list: it is what a file without this column gives, and its parts would
// otherwise all be left out.
bool isDnp(const QString& text)
{
    static const QStringList no = {
        QString(),          QStringLiteral("0"), QStringLiteral("no"), QStringLiteral("nein"), QStringLiteral("false"),
        QStringLiteral("-")};
    return !no.contains(text.trimmed().toLower());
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

// True also for a record without fields. Rows of bare separators, such as ";;;", count as blank
// too.
bool isBlank(const QStringList& fields)
{
    return std::all_of(fields.begin(), fields.end(), [](const QString& f) { return f.trimmed().isEmpty(); });
}

// Builds the lines of one file. The references seen and their total carry over from record to
// record, so a new file needs a new builder.
class LineBuilder
{
public:
    LineBuilder(const BomHeader& header, const QString& fileName) : FHeader(header), FFile(fileName) {}

    BomLine build(const CsvRecord& record)
    {
        BomLine line;
        line.fileLine = record.line;
        const auto text = [&](BomColumn column) { return FHeader.field(record.fields, column); };
        line.value = text(BomColumn::Value);
        line.footprint = text(BomColumn::Footprint);
        line.mpn = text(BomColumn::Mpn);
        line.manufacturer = text(BomColumn::Manufacturer);
        line.orderNumber = text(BomColumn::OrderNumber);
        line.supplier = text(BomColumn::Supplier);
        line.teilvorrat = text(BomColumn::Teilvorrat);
        line.dnp = isDnp(text(BomColumn::Dnp));
        // expandReferences knows neither file nor line, so its error is caught here and thrown
        // again with both.
        try {
            line.references = expandReferences(text(BomColumn::Reference));
        } catch (const std::invalid_argument& error) {
            throw BomError::atLine(FFile, record.line, QString::fromUtf8(error.what()));
        }
        if (line.references.isEmpty())
            throw BomError::atLine(FFile, record.line,
                                   QStringLiteral("keine Referenz; erwartet wird mindestens eine wie R1"));
        // The limit is on references, not rows: "R1-R100" adds 100. Testing it before
        // checkDuplicates also keeps FSeen within the limit. Exactly MaxBomRows parts still pass.
        FTotalReferences += line.references.size();
        if (FTotalReferences > MaxBomRows)
            throw BomError::atLine(
                FFile, record.line,
                QStringLiteral("mehr als %1 Bauteile; das ist keine Stückliste einer Platine").arg(MaxBomRows));
        checkDuplicates(line);
        countQuantity(line, text(BomColumn::Quantity));
        return line;
    }

private:
    void checkDuplicates(const BomLine& line)
    {
        for (const QString& reference : line.references) {
            // References go in one by one, so a repeat within the same line is found as well as
            // one from an earlier line.
            const auto seen = FSeen.constFind(reference);
            if (seen != FSeen.constEnd())
                throw BomError::atLine(FFile, line.fileLine,
                                       QStringLiteral("die Referenz %1 steht schon in Zeile %2; jede Referenz darf "
                                                      "nur einmal vorkommen")
                                           .arg(reference)
                                           .arg(*seen));
            FSeen.insert(reference, line.fileLine);
        }
    }

    void countQuantity(BomLine& line, const QString& quantity)
    {
        const int references = int(line.references.size());
        // Covers both a file without a quantity column and an empty cell in one that has it.
        if (quantity.isEmpty()) {
            line.quantity = references;
            return;
        }
        line.quantity = parseQuantity(quantity, FFile, line.fileLine);
        // The quantity column wins over the references. A quantity of 3 with R1 and R2 stays 3 and
        // only adds a warning.
        if (line.quantity != references)
            line.warnings << QStringLiteral("Menge %1, aber %2 Referenzen").arg(line.quantity).arg(references);
    }

    // Held by reference: the header and the file name must outlive the builder, as they do in
    // parseBom.
    const BomHeader& FHeader;
    const QString& FFile;
    QHash<QString, int> FSeen;
    qsizetype FTotalReferences = 0;
};

} // namespace

BomFile parseBom(const QByteArray& bytes, const QString& fileName)
{
    // Tested before decoding, so no time or memory goes into the text of an oversized file.
    if (bytes.size() > MaxBomBytes)
        throw BomError::inFile(
            fileName, QStringLiteral("die Datei ist zu groß (höchstens %1 MB)").arg(MaxBomBytes / (1024 * 1024)));
    const QString text = bomText(bytes, fileName);
    const std::optional<LineStart> collated = afterCollatedMarker(text);
    const HeaderFound found = findHeader(text, collated.value_or(LineStart{}), fileName);
    BomFile file{fileName, layoutName(found, collated.has_value()), {}};
    LineBuilder builder(found.header, fileName);
    for (const CsvRecord& record : csvRecords(text, found.next, found.nextLine, found.dialect, fileName)) {
        // Must come before the field count, since an empty line seldom has as many fields as the
        // header and would stop the import.
        if (isBlank(record.fields))
            continue;
        // A differing count means that fields have shifted. An unquoted "4,7k" in a comma file
        // gives one field too many, and the columns after it would be read wrongly.
        if (record.fields.size() != found.names.size())
            throw BomError::atLine(fileName, record.line,
                                   QStringLiteral("%1 Felder, die Kopfzeile hat %2; erwartet wird ein Feld je Spalte")
                                       .arg(record.fields.size())
                                       .arg(found.names.size()));
        file.lines.push_back(builder.build(record));
    }
    if (file.lines.empty())
        throw BomError::inFile(fileName, QStringLiteral("unter der Kopfzeile stehen keine Bauteile"));
    return file;
}

BomFile readBom(const QString& fileName)
{
    return parseBom(readBomBytes(fileName), fileName);
}

} // namespace bom
