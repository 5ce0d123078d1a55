/*
 * Converts cells between raw storage, QVariants and text, choosing first by field kind and then by
 * the type the value arrives in. Reading goes through fromRaw; writing goes through normalize,
 * which leaves the parsing of texts for number and date fields to fromText. fromText in turn hands
 * texts for text fields back to normalize for the length check; neither sends the same kind back,
 * so the mutual calls end. Null travels as an invalid QVariant throughout, and compare sorts raw
 * cells without converting them.
 */
#include "db/FieldValue.h"

#include "db/DateTimeValue.h"
#include "db/Error.h"
#include "db/LocaleText.h"

#include <QLocale>
#include <cstring>
#include <limits>

namespace db::FieldValue {

namespace {

using Tag = RawValue::Type;

QString rawText(const RawValue& raw)
{
    return QString::fromUtf8(raw.data, raw.size);
}

// Parses with a fixed '.' whatever the locale: "1.5" gives 1.5, while "1,5" fails and comes back
// as a QString, so callers can't count on a double.
QVariant floatFromRaw(const RawValue& raw)
{
    switch (raw.type) {
    case Tag::Integer:
        return double(raw.integer);
    case Tag::Text: {
        bool ok = false;
        double v = rawText(raw).toDouble(&ok);
        return ok ? QVariant(v) : QVariant(rawText(raw)); // shown as stored rather than lost
    }
    default:
        return raw.toVariant();
    }
}

// Integer and DateTime cells both keep their value in raw.integer, so only the tag tells a plain
// number from an encoded date. Whatever yields no valid date reads as null.
QVariant dateTimeFromRaw(const RawValue& raw)
{
    QDateTime result;
    switch (raw.type) {
    case Tag::Text:
        result = DateTimeValue::fromText(rawText(raw));
        break;
    case Tag::Float:
        result = DateTimeValue::fromNumber(raw.real);
        break;
    case Tag::Integer:
        result = DateTimeValue::fromNumber(double(raw.integer));
        break;
    case Tag::DateTime:
        result = DateTimeValue::decode(raw.integer);
        break;
    default:
        break;
    }
    return result.isValid() ? QVariant(result) : QVariant();
}

// Skips the second half of each surrogate pair: a letter followed by an emoji is three UTF-16
// units but two characters.
int characterCount(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate())
            ++count;
    return count;
}

[[noreturn]] void invalid(const Field& field, const QString& text, const char* what)
{
    // The three-argument arg() fills all places in one pass, so a "%3" typed by the user is not
    // taken for a placeholder.
    throw Error(QStringLiteral("Feld %1: \"%2\" ist %3.").arg(field.displayLabel(), text, QString::fromUtf8(what)));
}

// Every integer column holds 32 bits; a larger value would wrap where it is read or added.
qlonglong inIntegerRange(const Field& field, qlonglong value, const QString& text)
{
    // 2147483647 passes, 2147483648 throws.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw Error(QStringLiteral("Feld %1: %2 liegt außerhalb der ganzen Zahlen, die es fasst (%3 bis %4).")
                        .arg(field.displayLabel(), text)
                        .arg(std::numeric_limits<int>::min())
                        .arg(std::numeric_limits<int>::max()));
    return value;
}

template <typename Number> int order(Number a, Number b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

bool isNumber(Tag t)
{
    return t == Tag::Integer || t == Tag::Float || t == Tag::DateTime;
}

} // namespace

QVariant fromRaw(const RawValue& raw, FieldKind kind)
{
    if (raw.type == Tag::Null)
        return {};
    switch (kind) {
    case FieldKind::Integer:
        // The cast cuts towards zero: 2.9 reads as 2.
        if (raw.type == Tag::Float)
            return qlonglong(raw.real);
        if (raw.type == Tag::Text)
            return rawText(raw).toLongLong();
        return qlonglong(raw.integer);
    case FieldKind::Float:
        return floatFromRaw(raw);
    case FieldKind::DateTime:
        return dateTimeFromRaw(raw);
    case FieldKind::Blob:
        return QByteArray(raw.data, raw.size);
    case FieldKind::Text:
    case FieldKind::Memo:
        if (raw.type == Tag::Text || raw.type == Tag::Blob)
            return rawText(raw);
        return toText(raw.toVariant(), raw.type == Tag::Float ? FieldKind::Float : FieldKind::Integer);
    }
    return {};
}

QVariant fromText(const Field& field, const QString& text)
{
    // Tested before trimming: blanks alone are not null, so they throw for an integer field and
    // are kept by a text field.
    if (text.isEmpty())
        return {};
    bool ok = false;
    switch (field.kind()) {
    case FieldKind::Integer: {
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (!ok)
            invalid(field, text, "keine ganze Zahl");
        return inIntegerRange(field, v, text.trimmed());
    }
    case FieldKind::Float: {
        double v = 0;
        if (!LocaleText::parseFloat(text, v))
            invalid(field, text, "keine Zahl");
        return v;
    }
    case FieldKind::DateTime: {
        // The locale-independent form goes first, so stored text reads the same under every
        // locale; the user's own format is only the fallback.
        QDateTime v = DateTimeValue::fromText(text);
        if (!v.isValid())
            v = QLocale().toDateTime(text.trimmed(), LocaleText::dateTimeFormat());
        if (!v.isValid())
            invalid(field, text, "kein Datum mit Uhrzeit");
        return v;
    }
    case FieldKind::Blob:
        // Latin-1 maps each byte to one character and back, matching the blob branch of toText;
        // UTF-8 would turn bytes above 127 into two.
        return text.toLatin1();
    case FieldKind::Text:
    case FieldKind::Memo:
        return normalize(field, text);
    }
    return {};
}

QVariant normalize(const Field& field, const QVariant& value)
{
    if (value.isNull())
        return {};
    const bool isText = value.typeId() == QMetaType::QString;
    // In Qt 6 a variant holding an empty or null QString is not itself null, so it needs its own
    // test.
    if (isText && value.toString().isEmpty())
        return {};
    switch (field.kind()) {
    case FieldKind::Integer:
        return isText ? fromText(field, value.toString())
                      : QVariant(inIntegerRange(field, value.toLongLong(), value.toString()));
    case FieldKind::Float:
        return isText ? fromText(field, value.toString()) : QVariant(value.toDouble());
    case FieldKind::DateTime:
        return isText ? fromText(field, value.toString()) : value.toDateTime().isValid() ? value : QVariant();
    case FieldKind::Blob:
        return value.toByteArray().isEmpty() ? QVariant() : QVariant(value.toByteArray());
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    QString text = value.typeId() == QMetaType::Double ? toText(value, FieldKind::Float) : value.toString();
    // A size of 0 means no limit. The UTF-16 length is never below the character count, so the
    // count is needed only when that length exceeds the limit.
    if (field.size() > 0 && text.size() > field.size() && characterCount(text) > field.size())
        throw Error(QStringLiteral("Feld %1: ein Text von %2 Zeichen ist zu lang, es fasst höchstens %3 Zeichen.")
                        .arg(field.displayLabel())
                        .arg(characterCount(text))
                        .arg(field.size()));
    return text;
}

// The variant's own type decides the format; kind matters only for byte arrays.
QString toText(const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return DateTimeValue::isoText(value.toDateTime());
    case QMetaType::QByteArray:
        return kind == FieldKind::Blob ? QString::fromLatin1(value.toByteArray())
                                       : QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

int compare(const RawValue& a, const RawValue& b)
{
    // Compares the two "has a value" flags; false sorts before true, and two nulls are equal.
    if (a.type == Tag::Null || b.type == Tag::Null)
        return order(a.type != Tag::Null, b.type != Tag::Null);
    if (isNumber(a.type) && isNumber(b.type)) {
        // Integers are widened to double only when the other side is a float, because doubles hold
        // whole numbers exactly only up to 2^53.
        if (a.type == Tag::Float || b.type == Tag::Float)
            return order(a.type == Tag::Float ? a.real : double(a.integer),
                         b.type == Tag::Float ? b.real : double(b.integer));
        return order(a.integer, b.integer);
    }
    if (isNumber(a.type) != isNumber(b.type))
        return isNumber(a.type) ? -1 : 1;
    // When the shared bytes match, the shorter value comes first: "ab" before "abc". memcmp may
    // return any nonzero number, so callers may rely only on the sign.
    int common = std::memcmp(a.data, b.data, std::size_t(std::min(a.size, b.size)));
    return common != 0 ? common : order(a.size, b.size);
}

} // namespace db::FieldValue
