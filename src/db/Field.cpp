/*
 * Gives typed and textual access to one column without storing its value. The reading methods all
 * start from value(), which asks the dataset for the active row unless displayTextOf has put
 * another value in its place. The typed setters, clear and setAsString all end in setValue, where
 * the dataset takes over. Text for the user passes through the hooks first: onGetText replaces the
 * formatting on the way out, and onSetText replaces the parsing on the way in.
 */
#include "db/Field.h"

#include "db/Dataset.h"
#include "db/Error.h"
#include "db/FieldValue.h"
#include "db/LocaleText.h"

#include <QLocale>
#include <QScopedValueRollback>
#include <limits>

namespace db {

Field::Field(Dataset& dataset, QString name, FieldKind kind, int size)
    : FDataset(dataset), FName(std::move(name)), FKind(kind), FSize(size)
{}

int Field::index() const
{
    return FIndex;
}

bool Field::isNull() const
{
    return value().isNull();
}

QVariant Field::value() const
{
    if (FShownValue)
        return *FShownValue;
    return FDataset.readValue(*this);
}

QVariant Field::oldValue() const
{
    return FDataset.readOldValue(*this);
}

// A value beyond 32 bits (written by another program) is refused rather than wrapped into another number.
int Field::asInteger() const
{
    const qlonglong v = value().toLongLong();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw Error(
            QStringLiteral("Feld %1 hält %2, mehr als eine ganze Zahl mit 32 Bit fasst.").arg(displayLabel()).arg(v));
    return int(v);
}

QString Field::asString() const
{
    return FieldValue::toText(value(), FKind);
}

double Field::asFloat() const
{
    return value().toDouble();
}

QDateTime Field::asDateTime() const
{
    QVariant v = value();
    // A stored value of another type, such as text, is not parsed here and gives an invalid
    // date-time.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
}

QByteArray Field::asBytes() const
{
    QVariant v = value();
    return v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
}

void Field::setValue(const QVariant& value)
{
    FDataset.writeValue(*this, value);
}

void Field::setAsInteger(int value)
{
    setValue(QVariant(qlonglong(value)));
}

void Field::setAsString(const QString& value)
{
    setValue(FieldValue::fromText(*this, value));
}

void Field::setAsFloat(double value)
{
    setValue(QVariant(value));
}

void Field::setAsDateTime(const QDateTime& value)
{
    // An invalid date-time is written as null, so it clears the field.
    setValue(value.isValid() ? QVariant(value) : QVariant());
}

void Field::setAsBytes(const QByteArray& value)
{
    setValue(QVariant(value));
}

void Field::clear()
{
    setValue(QVariant());
}

QString Field::displayText() const
{
    if (onGetText) {
        QString text;
        onGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    return formattedValue();
}

QString Field::displayTextOf(const QVariant& value) const
{
    // Every read through value() sees the given value until this returns, also those of an
    // onGetText hook. The old pointer comes back even if the hook throws, so none is left to a
    // value that is gone. oldValue() still asks the dataset.
    QScopedValueRollback shown(FShownValue, &value);
    return displayText();
}

QString Field::text() const
{
    if (onGetText) {
        QString text;
        onGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    const QVariant v = value();
    // A float is edited with the decimal separator it is shown with; one stored as text stays as stored.
    if (FKind == FieldKind::Float && v.typeId() == QMetaType::Double)
        return LocaleText::floatText(v.toDouble());
    return asString();
}

void Field::setText(const QString& text)
{
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

bool Field::acceptsText(const QString& text) const
{
    // Only the hook knows what it accepts, and the other kinds are not tried, so true does not
    // promise that setText will succeed.
    if (onSetText || (FKind != FieldKind::Integer && FKind != FieldKind::Float))
        return true;
    try {
        // Parsed only to see whether it throws; the result is dropped and the dataset stays
        // untouched.
        FieldValue::fromText(*this, text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

QString Field::formattedValue() const
{
    const QVariant v = value();
    // Tested before the kind, so that a null blob shows as empty and not as "(BLOB)".
    if (v.isNull())
        return {};
    switch (FKind) {
    case FieldKind::Float: {
        if (v.typeId() != QMetaType::Double) // SQLite may hold text in a REAL column: show it as stored
            return v.toString();
        // The decimals are the characters after the first point: "0.00" has size 4 and its point
        // at 1, so 4 - 1 - 1 = 2. Without a point, -1 asks for all digits needed.
        const qsizetype point = displayFormat.indexOf(u'.');
        return LocaleText::floatText(v.toDouble(), point >= 0 ? int(displayFormat.size() - point - 1) : -1);
    }
    case FieldKind::DateTime:
        return QLocale().toString(v.toDateTime(), LocaleText::dateTimeFormat());
    case FieldKind::Blob:
        return QStringLiteral("(BLOB)");
    case FieldKind::Integer:
    case FieldKind::Text:
    case FieldKind::Memo:
        break;
    }
    return asString();
}

} // namespace db
