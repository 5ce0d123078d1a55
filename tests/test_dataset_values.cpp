// Values through the dataset on SQLite and MariaDB: blobs, date-times, floats, field kinds and texts.

#include "db/DateTimeValue.h"
#include "db/Error.h"
#include "db/NamedParams.h"
#include "support/DatasetFixture.h"

#include <QLocale>

using namespace testsupport;

namespace {

// roundTrip() puts the table name into the SQL as given, so a caller must quote a reserved word
// itself, as with `case`.
class DatasetValues : public DatasetFixture
{
protected:
    // Writes one field of a new row of `table` through a dataset, then reads it back through a fresh one.
    QVariant roundTrip(const QString& table, const QString& fieldName, const std::function<void(db::Field&)>& write)
    {
        {
            // The writing dataset ends with this block, so the value read below cannot come from
            // its memory.
            db::Dataset q(DB(), QStringLiteral("qWrite"));
            q.setSql(QStringLiteral("SELECT * FROM %1").arg(table));
            q.open();
            q.append();
            // The callback chooses the setter, so one helper covers bytes, texts and numbers.
            // Other columns are left as append() made them.
            write(q.fieldByName(fieldName));
            q.post();
        }
        db::Dataset q(DB(), QStringLiteral("qRead"), true);
        // The newest row comes first and open() stands on it, so a test can call this repeatedly
        // for the same table.
        q.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY ID DESC").arg(table));
        q.open();
        return q.fieldByName(fieldName).value();
    }
};

TEST_P(DatasetValues, BlobsRoundTripByteForByte)
{
    // The length is given because the bytes include zeros, at which a plain C string would end: 8
    // bytes of signature and 3 zeros make 11.
    QByteArray small("\x89PNG\r\n\x1a\n\0\0\0", 11);
    // The odd 7 bytes keep the size from being a multiple of a usual buffer size, so a lost
    // remainder would show.
    QByteArray large(3 * 1024 * 1024 + 7, '\0');
    // The pattern repeats only after 251 bytes, a prime, so it never lines up with blocks of 1024
    // or 4096. A block that is missing, doubled or swapped therefore changes the content.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char((i * 7919) % 251);
    for (const QByteArray& bytes : {small, large}) {
        SCOPED_TRACE(bytes.size());
        QVariant value = roundTrip(QStringLiteral("foto"), QStringLiteral("Bild"),
                                   [&](db::Field& field) { field.setAsBytes(bytes); });
        EXPECT_EQ(value.toByteArray(), bytes);
    }
}

TEST_P(DatasetValues, LongTextsRoundTripWhole)
{
    // Each ß takes two bytes in UTF-8, so this is over 140000 bytes, well past the 65535 that a
    // 16-bit length can express. The word at the end reveals a text that was cut off.
    const QString text = QString(70000, u'ß') + QStringLiteral(" Ende");
    QVariant value = roundTrip(QStringLiteral("bauteil"), QStringLiteral("Beschreibung"),
                               [&](db::Field& field) { field.setAsString(text); });
    EXPECT_EQ(value.toString(), text);
}

TEST_P(DatasetValues, DateTimesRoundTripToTheSecond)
{
    const QDateTime when(QDate(2010, 8, 14), QTime(23, 59, 7));
    {
        db::Dataset q(DB(), QStringLiteral("qWrite"));
        q.setSql(QStringLiteral("SELECT * FROM kiste"));
        q.addField(QStringLiteral("ID"), db::FieldKind::Integer);
        // The kind is declared, because SQLite's column is a REAL and would otherwise give a float
        // field.
        q.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime);
        q.open();
        q.append();
        q.fieldByName(QStringLiteral("AendDatum")).setAsDateTime(when);
        q.post();
        // The writing dataset must show the same value after its own save, not only a dataset
        // opened later.
        EXPECT_EQ(q.fieldByName(QStringLiteral("AendDatum")).asDateTime(), when);
    }
    db::Dataset q(DB(), QStringLiteral("qRead"), true);
    q.setSql(QStringLiteral("SELECT ID, AendDatum FROM kiste"));
    q.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("AendDatum")).asDateTime(), when);
    // asString() gives the ISO form whatever the locale; the localised form comes from
    // displayText().
    EXPECT_EQ(q.fieldByName(QStringLiteral("AendDatum")).asString(), QStringLiteral("2010-08-14 23:59:07"));
    if (isSqlite()) { // stored as text that SQLite's date functions read
        EXPECT_EQ(scalar(QStringLiteral("SELECT date(AendDatum, '+1 day') FROM kiste")), QStringLiteral("2010-08-15"));
    }
}

TEST_P(DatasetValues, FloatsAndIntegersKeepTheirValues)
{
    QVariant raster = roundTrip(QStringLiteral("`case`"), QStringLiteral("Raster"),
                                [](db::Field& field) { field.setAsString(QStringLiteral("1.27")); });
    EXPECT_DOUBLE_EQ(raster.toDouble(), 1.27);
    // The lowest 32-bit value is written as a subtraction because 2147483648 alone does not fit an
    // int.
    QVariant pins = roundTrip(QStringLiteral("`case`"), QStringLiteral("Pins"),
                              [](db::Field& field) { field.setAsInteger(-2147483647 - 1); });
    EXPECT_EQ(pins.toLongLong(), -2147483647LL - 1);
}

TEST_P(DatasetValues, IntegersBeyond32BitsAreRefusedNeverWrapped)
{
    const QString outside =
        QStringLiteral("Feld Menge: %1 liegt außerhalb der ganzen Zahlen, die es fasst (-2147483648 bis 2147483647).");
    // The setters are tried one by one, as each is a way in for a number that is too large. Cut to
    // 32 bits, 3000000000 would become -1294967296 and 4294967296 would become 0. The twenty-digit
    // text does not even fit 64 bits, so it gets the other message, that it is no whole number.
    const std::pair<std::function<void(db::Field&)>, QString> refused[] = {
        {[](db::Field& f) { f.setAsString(QStringLiteral("3000000000")); }, outside.arg("3000000000")},
        {[](db::Field& f) { f.setText(QStringLiteral(" -2147483649 ")); }, outside.arg("-2147483649")},
        {[](db::Field& f) { f.setValue(qlonglong(1) << 32); }, outside.arg("4294967296")},
        {[](db::Field& f) { f.setAsString(QStringLiteral("99999999999999999999")); },
         QStringLiteral("Feld Menge: \"99999999999999999999\" ist keine ganze Zahl.")},
    };
    db::Dataset q(DB(), QStringLiteral("qStock"));
    q.setSql(QStringLiteral("SELECT * FROM bauteillager"));
    q.open();
    q.append();
    db::Field& menge = q.fieldByName(QStringLiteral("Menge"));
    // A known value that each refused write must leave in place.
    menge.setAsInteger(420);
    for (const auto& [write, message] : refused) {
        SCOPED_TRACE(message.toStdString());
        // acceptsText() answers the same question beforehand, without throwing or changing the
        // field.
        EXPECT_FALSE(menge.acceptsText(QStringLiteral("3000000000")));
        try {
            write(menge);
            ADD_FAILURE() << "accepted";
        } catch (const db::Error& error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(menge.asInteger(), 420);
    }
    // The upper limit itself is still accepted and stored.
    menge.setAsString(QStringLiteral("2147483647"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Menge FROM bauteillager")).toLongLong(), 2147483647LL);

    // A value another program stored beyond 32 bits is shown as it is, and no sum is made with a wrapped one.
    if (isSqlite()) {
        // SQLite stores integers of up to 64 bits whatever the column declares, so another program
        // can leave such a value there.
        DB().exec(QStringLiteral("UPDATE bauteillager SET Menge = 3000000000"));
        q.close();
        // The reference menge is used again after this, so the field objects must outlast close()
        // and open().
        q.open();
        EXPECT_EQ(menge.displayText(), QStringLiteral("3000000000"));
        // Showing the number is harmless, but asInteger() has only 32 bits to return it in and
        // throws instead.
        EXPECT_THROW(menge.asInteger(), db::Error);
    }
}

TEST_P(DatasetValues, FieldsMadeFromColumnsTakeKindAndSizeFromTheSchema)
{
    db::Dataset q(DB(), QStringLiteral("qKinds"), true);
    q.setSql(QStringLiteral("SELECT ID, Bezeichnung, Beschreibung, Handbuch FROM bauteil"));
    q.open();
    struct Expected
    {
        const char* name;
        db::FieldKind kind;
        int size;
    };
    // Only the texts with a declared length have a size; for the number and the memo it is 0. A
    // memo differs from a text by its column type, not by its content, since this test inserts no
    // row.
    const Expected expected[] = {{"ID", db::FieldKind::Integer, 0},
                                 {"Bezeichnung", db::FieldKind::Text, 50},
                                 {"Beschreibung", db::FieldKind::Memo, 0},
                                 {"Handbuch", db::FieldKind::Text, 250}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const db::Field& field = q.fieldByName(QLatin1String(e.name));
        EXPECT_EQ(field.kind(), e.kind);
        EXPECT_EQ(field.size(), e.size);
    }
    // Columns of two tables in one query must each get the kind from their own table.
    db::Dataset other(DB(), QStringLiteral("qOther"), true);
    other.setSql(QStringLiteral("SELECT Bild, Raster FROM foto, `case`"));
    other.open();
    EXPECT_EQ(other.field(0).kind(), db::FieldKind::Blob);
    EXPECT_EQ(other.field(1).kind(), db::FieldKind::Float);
}

TV_ON_BOTH_ENGINES(DatasetValues);

// A fixture of its own, so that these cases can be instantiated for SQLite alone, where one column
// can hold text in one row and a number in the next.
class SqliteDates : public DatasetFixture
{
};

TEST_P(SqliteDates, ReadsJulianDaysAndDayCountsSince1899)
{
    struct Case
    {
        QVariant stored;
        QDateTime expected;
    };
    // Both numeric forms count days but start them differently. A Julian day begins at noon, so .5
    // is midnight and .75 is 6:00; the count since 1899 begins at midnight, so .5 is noon. The
    // same moment may thus be stored as text or as either number.
    const Case cases[] = {
        {QStringLiteral("2010-08-14 23:59:07"), QDateTime(QDate(2010, 8, 14), QTime(23, 59, 7))},
        {2455422.5, QDateTime(QDate(2010, 8, 14), QTime(0, 0))},  // Julian day number
        {2455422.75, QDateTime(QDate(2010, 8, 14), QTime(6, 0))}, // a quarter past its midnight
        {40404.5, QDateTime(QDate(2010, 8, 14), QTime(12, 0))},   // days since 1899-12-30
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        DB().exec(QStringLiteral("DELETE FROM kiste"));
        // The value is bound as a QVariant, so a text is stored as text and a number as a number.
        DB().exec(QStringLiteral("INSERT INTO kiste (AendDatum) VALUES (:d)"), {{QStringLiteral("d"), c.stored}});
        db::Dataset q(DB(), QStringLiteral("qKiste"), true);
        q.setSql(QStringLiteral("SELECT AendDatum FROM kiste"));
        q.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime);
        q.open();
        EXPECT_EQ(q.field(0).asDateTime(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, SqliteDates, ::testing::Values(Engine::Sqlite), engineName);

TEST(DateTimeTexts, ReadOnlyWholeDatesAndTimesAndWriteThemBack)
{
    const QDate day(2026, 12, 15);
    struct Case
    {
        const char* text;
        QDateTime expected; // invalid: not a date-time
    };
    // Impossible values are refused, not carried over: February 30 does not become March 2, and
    // 24:00:00 does not become the next day. Seconds, milliseconds or the whole time may be absent
    // and then count as zero.
    const Case cases[] = {
        {"2026-12-15 06:58:38", QDateTime(day, QTime(6, 58, 38))},
        {"2026-12-15T06:58:38", QDateTime(day, QTime(6, 58, 38))},
        {"2026-12-15 06:58:38.120", QDateTime(day, QTime(6, 58, 38, 120))},
        {"2026-12-15 06:58", QDateTime(day, QTime(6, 58))},
        {"2026-12-15", QDateTime(day, QTime(0, 0))},
        {"  2026-12-15 06:58:38 ", QDateTime(day, QTime(6, 58, 38))},
        {"2026-02-30 10:00:00", QDateTime()},
        {"2026-12-15 24:00:00", QDateTime()},
        {"2026-12-15 06:60:00", QDateTime()},
        {"2026-12-15x06:58:38", QDateTime()},
        {"2026-12-15 06-58-38", QDateTime()},
        {"20a6-12-15 06:58:38", QDateTime()},
        {"", QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QDateTime read = db::DateTimeValue::fromText(QString::fromLatin1(c.text));
        // Validity is compared on its own, so a text that should be refused fails here even if it
        // was read as some date.
        EXPECT_EQ(read.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(read, c.expected);
        }
    }
    // The year is padded to four digits, which keeps such texts in date order when sorted, and the
    // milliseconds are dropped.
    EXPECT_EQ(db::DateTimeValue::isoText(QDateTime(QDate(987, 3, 4), QTime(5, 6, 7, 890))),
              QStringLiteral("0987-03-04 05:06:07"));
    EXPECT_EQ(db::DateTimeValue::isoText(QDateTime()), QString());
}

// Texts of fields as the user sees them, under the German locale of the program.
class FieldTexts : public ::testing::Test
{
protected:
    // A default-constructed QLocale is a copy of the current default, which is what has to be put
    // back.
    void SetUp() override
    {
        FSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // The default locale holds for the whole process, so leaving it changed would affect the tests
    // that run afterwards.
    void TearDown() override { QLocale::setDefault(FSaved); }

    QLocale FSaved;
};

TEST_F(FieldTexts, FormatValuesPerKind)
{
    TestDatabase database(Engine::Sqlite);
    db::Dataset q(database.connection(), QStringLiteral("qCase"));
    q.setSql(QStringLiteral("SELECT * FROM `case`"));
    q.open();
    q.append();
    db::Field& raster = q.fieldByName(QStringLiteral("Raster"));
    raster.setAsFloat(2.5);
    EXPECT_EQ(raster.displayText(), QStringLiteral("2,5"));
    // The format only touches displayText(); asString() below keeps the dot and the shortest form,
    // so it can be used outside the user's locale.
    raster.displayFormat = QStringLiteral("0.00");
    EXPECT_EQ(raster.displayText(), QStringLiteral("2,50"));
    EXPECT_EQ(raster.asString(), QStringLiteral("2.5"));
    raster.setText(QStringLiteral("1,27")); // the user's locale is read too
    EXPECT_DOUBLE_EQ(raster.asFloat(), 1.27);

    db::Field& changed = q.fieldByName(QStringLiteral("AendDatum"));
    EXPECT_EQ(changed.kind(), db::FieldKind::Float); // REAL in SQLite; pages declare it as a date-time

    db::Field& pins = q.fieldByName(QStringLiteral("Pins"));
    pins.setAsInteger(1234567);
    // No thousands separators appear, although German would write 1.234.567.
    EXPECT_EQ(pins.displayText(), QStringLiteral("1234567"));
    // displayText() calls this with display true and text(), the editor's version, with false. So
    // the unit is shown in a grid but not offered for editing.
    pins.onGetText = [](db::Field& field, QString& text, bool display) {
        text = display ? QStringLiteral("%1 Pins").arg(field.asInteger()) : field.asString();
    };
    // setText() hands the raw input to this function, which then has to set the value itself: "16
    // Pins" is split at the blank and 16 is kept.
    pins.onSetText = [](db::Field& field, const QString& text) {
        field.setAsInteger(text.split(u' ').first().toInt());
    };
    EXPECT_EQ(pins.displayText(), QStringLiteral("1234567 Pins"));
    EXPECT_EQ(pins.text(), QStringLiteral("1234567"));
    pins.setText(QStringLiteral("16 Pins"));
    EXPECT_EQ(pins.asInteger(), 16);
}

TEST_F(FieldTexts, FloatsAreShownAndEditedAsTheyAreTypedBack)
{
    struct Case
    {
        QLocale::Language language;
        const char* typed;
        double stored;
        const char* editText; // what an editor starts from afterwards
        const char* shown;    // in a grid or label, with two decimals; copied from there and pasted back
    };
    // A decimal comma and a decimal point are both understood in either language, so "2.54" is
    // 2.54 in German too, although the point groups thousands there. If both signs occur, the
    // locale decides: "1.234,5" is 1234.5 in German and "1,234.5" is the same in English.
    const Case cases[] = {
        {QLocale::German, "2,54", 2.54, "2,54", "2,54"},
        {QLocale::German, "2.54", 2.54, "2,54", "2,54"},
        {QLocale::German, "1.234,5", 1234.5, "1234,5", "1234,50"},
        {QLocale::German, "-0,1", -0.1, "-0,1", "-0,10"},
        {QLocale::German, "1234", 1234, "1234", "1234,00"},
        {QLocale::English, "2,54", 2.54, "2.54", "2.54"},
        {QLocale::English, "2.54", 2.54, "2.54", "2.54"},
        {QLocale::English, "1234.5", 1234.5, "1234.5", "1234.50"},
        {QLocale::English, "1,234.5", 1234.5, "1234.5", "1234.50"},
    };
    TestDatabase database(Engine::Sqlite);
    db::Dataset q(database.connection(), QStringLiteral("qCase"));
    q.setSql(QStringLiteral("SELECT * FROM `case`"));
    q.open();
    q.append();
    db::Field& raster = q.fieldByName(QStringLiteral("Raster"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field already exists when the locale changes, so it must look up the locale at each
        // conversion and not keep the one it was created under. TearDown restores the default.
        QLocale::setDefault(QLocale(c.language));
        // Removes the two-decimal format that the previous case left on the shared field.
        raster.displayFormat.clear();
        raster.setText(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(raster.asFloat(), c.stored);
        EXPECT_EQ(raster.text(), QLatin1String(c.editText));
        EXPECT_EQ(raster.displayText(), QLatin1String(c.editText)) << "shown as edited";
        raster.setText(raster.text()); // the edit text reads back unchanged
        EXPECT_DOUBLE_EQ(raster.asFloat(), c.stored);
        raster.displayFormat = QStringLiteral("0.00");
        EXPECT_EQ(raster.displayText(), QLatin1String(c.shown));
        // This is the copy and paste from a grid. The values have at most two decimals, so the
        // format loses nothing and the number must come back the same.
        raster.setText(raster.displayText());
        EXPECT_DOUBLE_EQ(raster.asFloat(), c.stored);
    }
    // One stray character makes the whole text invalid; the readable beginning is not taken as
    // 2.5.
    EXPECT_THROW(raster.setText(QStringLiteral("2,5x")), db::Error);
}

TEST_F(FieldTexts, ShowDateTimesAndBlobs)
{
    TestDatabase database(Engine::Sqlite);
    db::Dataset q(database.connection(), QStringLiteral("qFoto"));
    q.setSql(QStringLiteral("SELECT * FROM foto"));
    q.addField(QStringLiteral("ID"), db::FieldKind::Integer);
    q.addField(QStringLiteral("Bild"), db::FieldKind::Blob);
    q.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime);
    q.open();
    q.append();
    // The length is explicit, as for any byte array that might contain zeros.
    q.fieldByName(QStringLiteral("Bild")).setAsBytes(QByteArray("\x01\x02", 2));
    q.fieldByName(QStringLiteral("AendDatum")).setAsDateTime(QDateTime(QDate(2010, 8, 14), QTime(9, 5, 3)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Bild")).displayText(), QStringLiteral("(BLOB)"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("AendDatum")).displayText(), QStringLiteral("14.08.2010 09:05:03"));
    // setText() takes the localised form that displayText() produces, while setAsString() below
    // takes the ISO form.
    q.fieldByName(QStringLiteral("AendDatum")).setText(QStringLiteral("15.12.2026 06:58:38")); // as shown
    EXPECT_EQ(q.fieldByName(QStringLiteral("AendDatum")).asDateTime(),
              QDateTime(QDate(2026, 12, 15), QTime(6, 58, 38)));
    q.fieldByName(QStringLiteral("AendDatum")).setAsString(QStringLiteral("2011-01-02 03:04:05"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("AendDatum")).asDateTime(), QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5)));
    EXPECT_THROW(q.fieldByName(QStringLiteral("AendDatum")).setAsString(QStringLiteral("gestern")), db::Error);
}

TEST(NamedParams, ReplacesNamesOutsideQuotesAndComments)
{
    // Colons inside the three kinds of quotes and the two kinds of comments stay as they are. The
    // -- comment ends at the line break, so :first on the next line is a parameter again.
    const db::NamedParams parsed = db::NamedParams::parse(QStringLiteral(
        "SELECT ':a', `:b`, \"x:c\" FROM t -- :d\nWHERE x = :first AND y = :Second_2 /* :e */ AND z = :first"));
    EXPECT_EQ(parsed.sql,
              QByteArray("SELECT ':a', `:b`, \"x:c\" FROM t -- :d\nWHERE x = ? AND y = ? /* :e */ AND z = ?"));
    // There is one name per question mark, in order, so a name used twice appears twice and each
    // mark gets its own value.
    EXPECT_EQ(parsed.names,
              QStringList({QStringLiteral("first"), QStringLiteral("Second_2"), QStringLiteral("first")}));
    // Names are matched without regard to case, so "FIRST" fills :first. A name that was given no
    // value, here Second_2, is bound as null.
    const std::vector<QVariant> values = parsed.values({{QStringLiteral("FIRST"), 1}});
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].toInt(), 1);
    EXPECT_TRUE(values[1].isNull());
}

} // namespace
