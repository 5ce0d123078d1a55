/*
 * Splits CSV text into records with a scanner that walks it once, character by character, and
 * hands each record to a callback. The scanner knows only how many line breaks it has passed; the
 * functions around it add the first line's number and turn a bad quote into a BomError that names
 * the line. csvLineFields uses the same scanner for a single line and answers nullopt where the
 * other one throws.
 */
#include "bom/CsvRecords.h"

#include "bom/BomError.h"

namespace bom {

namespace {

enum class RecordEnd
{
    Complete,
    UnclosedQuote,  // the text ended inside quotes
    TextAfterQuote, // a quoted field was followed by more than blanks before the separator or line end
};

// A cursor over the text that reads one record at a time.
class RecordScanner
{
public:
    // Keeps only a view: the text must outlive the scanner.
    RecordScanner(QStringView text, const CsvDialect& dialect) : FText(text), FDialect(dialect) {}

    bool atEnd() const { return FPos >= FText.size(); }
    // Does not touch the line count, which therefore starts at the position sought, not at the
    // start of the text.
    void seek(qsizetype position) { FPos = position; }
    int linesPassed() const { return FLines; }
    int quoteOpenedAfter() const { return FQuoteLine; } // the lines passed when the last quote opened
    // Needs at least one character read. After TextAfterQuote it is the character that broke the
    // rule.
    QChar lastCharacter() const { return FText[FPos - 1]; }

    // Reads up to and including the next line break outside quotes, or to the end of the text.
    // With a semicolon as delimiter, a; b ;" c " gives "a", "b" and " c ": only unquoted fields
    // are trimmed. An empty line gives one empty field.
    RecordEnd readRecord(QStringList& fields)
    {
        fields.clear();
        QString field;
        bool quoted = false, inQuotes = false, fieldStarted = false;
        while (FPos < FText.size()) {
            const QChar c = FText[FPos++];
            if (inQuotes) {
                if (c == FDialect.quote) {
                    // A doubled quote inside quotes stands for one quote character; a single one
                    // closes the field.
                    if (FPos < FText.size() && FText[FPos] == FDialect.quote) {
                        field += c;
                        ++FPos;
                    } else {
                        inQuotes = false;
                    }
                } else if (c != u'\r') {
                    // A line break in quotes belongs to the field but still counts as a line, or
                    // later messages would name the wrong one. The carriage return is dropped, so
                    // CR LF becomes LF.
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
            } else if (quoted) {
                // A stray quote would otherwise join lines or fields silently.
                if (!c.isSpace())
                    return RecordEnd::TextAfterQuote;
            } else if (c == FDialect.quote && !fieldStarted) {
                // A quote opens a field only before its first non-blank character; in 5" it is
                // plain text. The blanks collected ahead of it are thrown away.
                inQuotes = quoted = fieldStarted = true;
                FQuoteLine = FLines;
                field.clear();
            } else if (c != u'\r') {
                if (!c.isSpace())
                    fieldStarted = true;
                field += c;
            }
        }
        // The last field has no delimiter after it, so it is added here.
        fields << (quoted ? field : field.trimmed());
        return inQuotes ? RecordEnd::UnclosedQuote : RecordEnd::Complete;
    }

private:
    QStringView FText;
    CsvDialect FDialect;
    qsizetype FPos = 0;
    int FLines = 0;
    int FQuoteLine = 0;
};

QString delimiterName(QChar delimiter)
{
    // A tab would be invisible in the message.
    return delimiter == u'\t' ? QStringLiteral("Tabulator") : QString(delimiter);
}

BomError textAfterQuote(const RecordScanner& scanner, int firstLine, const CsvDialect& dialect, const QString& fileName)
{
    const int line = firstLine + scanner.linesPassed();
    const int opened = firstLine + scanner.quoteOpenedAfter();
    QString what = QStringLiteral("nach dem schließenden Anführungszeichen %1 steht „%2“; erwartet wird das "
                                  "Trennzeichen %3 oder das Zeilenende")
                       .arg(dialect.quote)
                       .arg(scanner.lastCharacter())
                       .arg(delimiterName(dialect.delimiter));
    if (opened != line) // a quote left open there ran on to here
        what += QStringLiteral(" (das Feld wurde in Zeile %1 mit %2 geöffnet)").arg(opened).arg(dialect.quote);
    return BomError::atLine(fileName, line, what);
}

} // namespace

void forEachCsvRecord(const QString& text, qsizetype from, int firstLine, const CsvDialect& dialect,
                      const QString& fileName, const std::function<bool(const CsvRecord&)>& take)
{
    RecordScanner scanner(text, dialect);
    scanner.seek(from);
    while (!scanner.atEnd()) {
        CsvRecord record;
        // Taken before reading, so that a record with line breaks in quotes carries the line it
        // starts on.
        record.line = firstLine + scanner.linesPassed();
        switch (scanner.readRecord(record.fields)) {
        case RecordEnd::Complete:
            break;
        case RecordEnd::UnclosedQuote:
            // The scan has run to the end of the text by now; the line of the opening quote is the
            // useful one.
            throw BomError::atLine(fileName, firstLine + scanner.quoteOpenedAfter(),
                                   QStringLiteral("das Anführungszeichen %1 wird nicht geschlossen; erwartet wird "
                                                  "ein zweites %1 am Ende des Feldes")
                                       .arg(dialect.quote));
        case RecordEnd::TextAfterQuote:
            throw textAfterQuote(scanner, firstLine, dialect, fileName);
        }
        // When take returns false the rest is not read, so errors further down are not reported.
        // Records before an error have already been handed over.
        if (!take(record))
            return;
    }
}

std::optional<QStringList> csvLineFields(QStringView line, const CsvDialect& dialect)
{
    RecordScanner scanner(line, dialect);
    QStringList fields;
    // Text left after a line break means that this was more than one line, which is refused like a
    // bad quote.
    if (scanner.readRecord(fields) != RecordEnd::Complete || !scanner.atEnd())
        return std::nullopt;
    return fields;
}

} // namespace bom
