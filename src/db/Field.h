#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {

class Dataset;

enum class FieldKind
{
    Integer,
    Text,
    Memo,
    Float,
    DateTime,
    Blob
};
enum class Alignment
{
    Left,
    Right,
    Center
};

// A column of a dataset. Reads and writes go to the dataset's active row: the current record (its edit
// buffer while editing), or the row a grid is painting (Dataset::RowScope).
class Field
{
public:
    Field(Dataset& dataset, QString name, FieldKind kind, int size);

    const QString& name() const { return FName; }
    FieldKind kind() const { return FKind; }
    int size() const { return FSize; } // maximum length in characters of a text field, else 0
    int index() const;
    Dataset& dataset() const { return FDataset; }

    // Presentation, as the grids and bound controls use it.
    QString displayLabel() const { return FDisplayLabel.isEmpty() ? FName : FDisplayLabel; }
    void setDisplayLabel(const QString& label) { FDisplayLabel = label; }
    int displayWidth = 10; // in characters
    Alignment alignment = Alignment::Left;
    bool visible = true;
    bool readOnly = false;
    QString displayFormat; // e.g. "0.00" for a float: two decimals in the user's locale
    // Left out of the dataset's INSERT and UPDATE: the dataset's writeDependants writes it (a stock quantity,
    // which only the stock's own path may change). A change of it alone still checks the row as read.
    bool writtenApart = false;

    // Reading (null: integer 0, float 0, text "", invalid date-time, empty bytes).
    bool isNull() const;
    QVariant value() const;
    int asInteger() const;    // db::Error for a stored value beyond 32 bits
    QString asString() const; // floats and dates in a locale-independent form that setAsString reads back
    double asFloat() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    // The value as read from the database, before the edit: null while inserting.
    QVariant oldValue() const;

    // Writing: needs edit or insert state and a field that is not read-only, else db::Error.
    // An empty text clears the field (null). Each write sends the data change for this field.
    void setValue(const QVariant& value);
    void setAsInteger(int value);
    void setAsString(const QString& value);
    void setAsFloat(double value);
    void setAsDateTime(const QDateTime& value);
    void setAsBytes(const QByteArray& value);
    void clear();

    // The text the user sees (onGetText with displayText = true, else the formatted value) and the text
    // an editor starts from (onGetText with displayText = false, else asString; a float in the locale's form).
    QString displayText() const;
    QString text() const;
    // The display text that another value would have in this field (another workstation's version of the row):
    // while it is made, the field reads as that value.
    QString displayTextOf(const QVariant& value) const;
    // Input from the user: onSetText, else setAsString.
    void setText(const QString& text);
    // False when setText would refuse the text because a numeric field cannot read it as a number (yet).
    bool acceptsText(const QString& text) const;

    std::function<void(Field& field, QString& text, bool displayText)> onGetText;
    std::function<void(Field& field, const QString& text)> onSetText;

    // Whether a text the user edits can go back into the field: not when a hook shows another text (a
    // name for a key) without one that reads such a text back. Grids do not edit those cells in place.
    bool textWritesBack() const { return !onGetText || onSetText; }

private:
    friend class Dataset;
    QString formattedValue() const;

    Dataset& FDataset;
    mutable const QVariant* FShownValue = nullptr; // displayTextOf's value while it runs
    int FIndex = -1;                               // position among the dataset's fields, set by the dataset
    QString FName;
    FieldKind FKind;
    int FSize;
    QString FDisplayLabel;
};

} // namespace db
