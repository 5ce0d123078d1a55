#include "bom/CsvRecords.h"

#include "bom/BomError.h"

namespace bom {

namespace {

// A cursor over the text that reads one record at a time.
class RecordScanner
{
public:
    RecordScanner(QStringView text, const CsvDialect& dialect) : FText(text), FDialect(dialect) {}

    bool atEnd() const { return FPos >= FText.size(); }
    qsizetype position() const { return FPos; }
    void seek(qsizetype position) { FPos = position; }
    int linesPassed() const { return FLines; }

    // False when the text ended inside quotes.
    bool readRecord(QStringList& fields)
    {
        fields.clear();
        QString field;
        bool quoted = false, inQuotes = false, fieldStarted = false;
        while (FPos < FText.size()) {
            const QChar c = FText[FPos++];
            if (inQuotes) {
                if (c == FDialect.quote) {
                    if (FPos < FText.size() && FText[FPos] == FDialect.quote) {
                        field += c;
                        ++FPos;
                    } else {
                        inQuotes = false;
                    }
                } else if (c != u'\r') {
                    if (c == u'\n')
                        ++FLines;
                    field += c;
                }
            } else if (c == FDialect.delimiter) {
                fields << (quoted ? field : field.trimmed());
                field.clear();
                quoted = fieldStarted = false;
            } else if (c == u'\n') {
                ++FLines;
                break;
            } else if (c == FDialect.quote && !fieldStarted) {
                inQuotes = quoted = fieldStarted = true;
                field.clear();
            } else if (c != u'\r') {
                if (!c.isSpace())
                    fieldStarted = true;
                field += c;
            }
        }
        fields << (quoted ? field : field.trimmed());
        return !inQuotes;
    }

private:
    QStringView FText;
    CsvDialect FDialect;
    qsizetype FPos = 0;
    int FLines = 0;
};

} // namespace

std::vector<CsvRecord> csvRecords(const QString& text, qsizetype from, int firstLine, const CsvDialect& dialect,
                                  const QString& fileName)
{
    std::vector<CsvRecord> records;
    RecordScanner scanner(text, dialect);
    scanner.seek(from);
    while (!scanner.atEnd()) {
        CsvRecord record;
        record.line = firstLine + scanner.linesPassed();
        if (!scanner.readRecord(record.fields))
            throw BomError::atLine(fileName, record.line,
                                   QStringLiteral("das Anführungszeichen %1 wird nicht geschlossen; erwartet wird "
                                                  "ein zweites %1 am Ende des Feldes")
                                       .arg(dialect.quote));
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<QStringList> csvLineFields(QStringView line, const CsvDialect& dialect)
{
    RecordScanner scanner(line, dialect);
    QStringList fields;
    if (!scanner.readRecord(fields) || !scanner.atEnd())
        return std::nullopt;
    return fields;
}

} // namespace bom
