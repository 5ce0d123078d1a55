// The dataset's view of its rows on SQLite and MariaDB: sorting, filtering, bookmarks, locate, row scopes.

#include "db/Error.h"
#include "support/DatasetFixture.h"
#include "support/DatasetRecorder.h"

using namespace testsupport;
using db::SortType;

namespace {

// QLatin1String reads one byte as one character, so the literals passed here must stay plain
// ASCII, as the package names are.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result << QLatin1String(item);
    return result;
}

// Five packages in ID order: names and pin counts, one without pins.
class DatasetView : public DatasetFixture
{
protected:
    // The tests address these rows by their zero-based position: SO8 is 0, DIP14 is 1, TO92 is 2,
    // DIP8 is 3 and SOT23 is 4. Inserting a package between them or changing a pin count breaks
    // the expected lists below.
    void SetUp() override
    {
        DatasetFixture::SetUp();
        insertPackage(QStringLiteral("SO8"), 8);
        insertPackage(QStringLiteral("DIP14"), 14);
        insertPackage(QStringLiteral("TO92"));
        insertPackage(QStringLiteral("DIP8"), 8);
        insertPackage(QStringLiteral("SOT23"), 3);
        q = packages();
        q->open();
    }
    // Without the reset the dataset would live until the fixture object is destroyed, which is
    // after the base class's TearDown has run.
    void TearDown() override
    {
        q.reset();
        DatasetFixture::TearDown();
    }
    QString current() const { return q->fieldByName(QStringLiteral("Bezeichnung")).asString(); }
    // Reads the whole view in its present order. The sort test depends on the current row being
    // the same afterwards.
    QStringList names() const { return column(*q, QStringLiteral("Bezeichnung")); }

    std::unique_ptr<db::Dataset> q;
};

TEST_P(DatasetView, SortsFetchedRowsWithoutLosingTheCurrentRow)
{
    struct Case
    {
        const char* field;
        SortType type;
        QStringList expected;
    };
    // The Pins cases show that descending is not ascending reversed: SO8 and DIP8 both have 8 pins
    // and stand in the order SO8, DIP8 both times, because ties follow the query. The last case,
    // after four sorts, expects the query's own order back.
    const Case cases[] = {
        {"Bezeichnung", SortType::Ascending, list({"DIP14", "DIP8", "SO8", "SOT23", "TO92"})},
        {"Bezeichnung", SortType::Descending, list({"TO92", "SOT23", "SO8", "DIP8", "DIP14"})},
        // Nulls first ascending; equal keys keep the query order.
        {"Pins", SortType::Ascending, list({"TO92", "SOT23", "SO8", "DIP8", "DIP14"})},
        {"Pins", SortType::Descending, list({"DIP14", "SO8", "DIP8", "SOT23", "TO92"})},
        {"Pins", SortType::Ignore, list({"SO8", "DIP14", "TO92", "DIP8", "SOT23"})},
    };
    // Row 2 is TO92. It must stay current through all the cases although its position changes, for
    // example from 2 to 4 when sorted by name.
    q->moveTo(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(int(c.type)));
        // Rows changed behind the dataset's back must not show: sorting does not query again.
        DB().exec(QStringLiteral("UPDATE `case` SET Bezeichnung = 'changed'"));
        q->setSortedFields(QLatin1String(c.field));
        q->setSortType(c.type);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(current(), QStringLiteral("TO92"));
    }
    // The setter itself checks the field name; no sort has to be started for the error to appear.
    EXPECT_THROW(q->setSortedFields(QStringLiteral("NoSuchField")), db::Error);
}

TEST_P(DatasetView, SortingAndFilteringSendAReset)
{
    // Attached after the dataset was opened, so only the events of the steps below are recorded.
    // Each take() also empties the record, which is why the second one can expect nothing.
    DatasetRecorder recorder(*q);
    q->setSortedFields(QStringLiteral("Bezeichnung"));
    EXPECT_EQ(recorder.take(), list({"Reset"}));
    q->setFilter(QStringLiteral("Pins=8"));
    EXPECT_TRUE(recorder.take().isEmpty()); // not applied yet
    q->setFiltered(true);
    EXPECT_EQ(recorder.take(), list({"Reset"}));
}

TEST_P(DatasetView, FiltersByTheFieldsText)
{
    struct Case
    {
        const char* expression;
        QStringList expected;
    };
    // Field names match in any case, blanks around the equals sign are ignored and quotes are
    // optional. An empty value does not find TO92 either, although that row has no pin count.
    const Case cases[] = {
        {"Pins=8", list({"SO8", "DIP8"})},
        {"pins = 14", list({"DIP14"})},
        {"Bezeichnung='TO92'", list({"TO92"})},
        {"Bezeichnung=DIP8", list({"DIP8"})},
        {"Pins=", {}},   // no value: no row
        {"Pins=''", {}}, // quoted empty value: no row
        {"Pins=99", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        q->setFilter(QLatin1String(c.expression));
        q->setFiltered(true);
        EXPECT_EQ(names(), c.expected);
        EXPECT_EQ(q->isEmpty(), c.expected.isEmpty());
        // Switched off before the next case, so each expression is set while no filter is active
        // and the five rows are seen to return.
        q->setFiltered(false);
        EXPECT_EQ(q->recordCount(), 5);
    }
}

TEST_P(DatasetView, RefusesFilterExpressionsItCannotRead)
{
    // In turn: no operator, an unknown field, no field name, an operator other than equals, and an
    // unquoted value containing a blank.
    for (const char* expression : {"Pins", "NoSuchField=1", "=8", "Pins>8", "Bezeichnung=a b"}) {
        SCOPED_TRACE(expression);
        q->setFilter(QLatin1String(expression));
        // With the filter off, setFilter accepts any text; the expression is read only here. On
        // failure the filter stays off and all rows stay visible.
        EXPECT_THROW(q->setFiltered(true), db::Error);
        EXPECT_FALSE(q->filtered());
        EXPECT_EQ(q->recordCount(), 5);
    }
    q->setFilter(QStringLiteral("Pins=8"));
    q->setFiltered(true);
    // With the filter on, a new expression is read at once. A bad one must leave the old
    // expression and its two rows in force.
    EXPECT_THROW(q->setFilter(QStringLiteral("Pins")), db::Error);
    EXPECT_EQ(q->filter(), QStringLiteral("Pins=8"));
    EXPECT_EQ(q->recordCount(), 2);
}

TEST_P(DatasetView, BookmarksStayValidAcrossSortAndFilter)
{
    q->moveTo(3); // DIP8
    const db::Bookmark dip8 = q->bookmark();
    q->first();
    const db::Bookmark so8 = q->bookmark();
    q->setSortedFields(QStringLiteral("Bezeichnung"));
    // Sorting by name has moved DIP8 from position 3 to 1, so a bookmark has to identify the row
    // and not its position.
    q->gotoBookmark(dip8);
    EXPECT_EQ(current(), QStringLiteral("DIP8"));
    q->setFilter(QStringLiteral("Pins=8"));
    q->setFiltered(true);
    q->gotoBookmark(so8);
    EXPECT_EQ(current(), QStringLiteral("SO8"));
    q->setFilter(QStringLiteral("Pins=14"));
    // A bookmark is valid as long as its row exists in the dataset, even if the filter hides it.
    // Valid therefore does not mean that gotoBookmark will succeed; only deleting the row makes
    // the bookmark invalid.
    EXPECT_TRUE(q->bookmarkValid(so8));
    EXPECT_THROW(q->gotoBookmark(so8), db::Error); // filtered out
    q->setFiltered(false);
    q->gotoBookmark(so8);
    q->deleteRecord();
    EXPECT_FALSE(q->bookmarkValid(so8));
    EXPECT_THROW(q->gotoBookmark(so8), db::Error);
}

TEST_P(DatasetView, LocateMakesTheFirstMatchingRowCurrent)
{
    struct Case
    {
        const char* field;
        QVariant value;
        bool found;
        const char* current;
    };
    // The cases build on each other: a failed search leaves the row found before it current, so
    // their order matters. The text "14" finds the integer 14, and of the two packages with 8 pins
    // the first in the view wins.
    const Case cases[] = {
        {"Pins", 8, true, "SO8"},
        {"Bezeichnung", QStringLiteral("DIP8"), true, "DIP8"},
        {"bezeichnung", QStringLiteral("dip8"), false, "DIP8"}, // values compare exactly
        {"Pins", QStringLiteral("14"), true, "DIP14"},
        {"Pins", 99, false, "DIP14"},
    };
    DatasetRecorder recorder(*q);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(q->locate(QLatin1String(c.field), c.value), c.found);
        EXPECT_EQ(current(), QLatin1String(c.current));
    }
    // The two events come from the moves to DIP8 and to DIP14. Failed searches send none.
    EXPECT_EQ(recorder.take(), list({"Scrolled", "Scrolled"})); // SO8 was current already
}

TEST_P(DatasetView, RowScopeReadsAnotherRowAndTheEditBufferOfTheCurrentOne)
{
    q->moveTo(1);
    q->edit();
    q->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("DIP14 wide"));
    {
        db::Dataset::RowScope scope(*q, 4);
        EXPECT_EQ(current(), QStringLiteral("SOT23"));
        {
            // Row 1 is the one being edited, so even a scope opened inside another one must show
            // the unsaved text, not the stored name.
            db::Dataset::RowScope inner(*q, 1);
            EXPECT_EQ(current(), QStringLiteral("DIP14 wide"));
        }
        // The end of the inner scope returns to the outer scope's row, not to the dataset's
        // current row.
        EXPECT_EQ(current(), QStringLiteral("SOT23"));
    }
    EXPECT_EQ(current(), QStringLiteral("DIP14 wide"));
    EXPECT_EQ(q->recNo(), 1);
    q->cancel();
    EXPECT_EQ(current(), QStringLiteral("DIP14"));
}

TEST_P(DatasetView, CancelledAppendReturnsToThePreviousRow)
{
    q->moveTo(2);
    q->append();
    // Positions count from zero, so 5 is the new row behind the five existing ones.
    EXPECT_EQ(q->recNo(), 5);
    EXPECT_TRUE(current().isEmpty());
    q->cancel();
    EXPECT_EQ(q->recordCount(), 5);
    EXPECT_EQ(current(), QStringLiteral("TO92"));
}

TEST_P(DatasetView, DefaultsOfANewRecordAloneAreNotSaved)
{
    // Runs inside append(). Values set here do not mark the record as modified.
    q->onNewRecord = [](db::Dataset& dataset) { dataset.fieldByName(QStringLiteral("Pins")).setAsInteger(2); };
    q->append();
    EXPECT_EQ(q->fieldByName(QStringLiteral("Pins")).asInteger(), 2);
    EXPECT_FALSE(q->modified());
    q->first(); // an unmodified insert is cancelled
    EXPECT_EQ(q->recordCount(), 5);
    q->append();
    q->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("QFN32"));
    // Now a field was set after append(), so leaving the row saves it, and the default pin count
    // goes with it.
    q->first();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case` WHERE Bezeichnung = 'QFN32'")).toInt(), 2);
}

TEST_P(DatasetView, FieldsMadeFromAResultAreDroppedAtClose)
{
    EXPECT_EQ(q->fieldCount(), 8);
    q->close();
    EXPECT_EQ(q->fieldCount(), 0);
    q->setSql(QStringLiteral("SELECT ID, Bezeichnung FROM `case` ORDER BY Bezeichnung"));
    q->open();
    EXPECT_EQ(q->fieldCount(), 2);
    EXPECT_EQ(names().first(), QStringLiteral("DIP14"));
}

TEST_P(DatasetView, DeclaredFieldsPickTheirColumnsByName)
{
    db::Dataset declared(DB(), QStringLiteral("qDeclared"));
    declared.setSql(QStringLiteral("SELECT * FROM `case` ORDER BY ID"));
    // Declared in another order and another case than the table has them: field(0) follows the
    // declaration, while the column is found by its name.
    declared.addField(QStringLiteral("bezeichnung"), db::FieldKind::Text, 50);
    declared.addField(QStringLiteral("ID"), db::FieldKind::Integer);
    declared.open();
    EXPECT_EQ(declared.fieldCount(), 2);
    EXPECT_EQ(declared.field(0).asString(), QStringLiteral("SO8"));
    EXPECT_EQ(declared.field(1).asInteger(), q->fieldByName(QStringLiteral("ID")).asInteger());
    declared.close();
    // Unlike fields made from a result, declared ones survive close().
    EXPECT_EQ(declared.fieldCount(), 2);
    declared.addField(QStringLiteral("Missing"), db::FieldKind::Integer);
    // A try block instead of EXPECT_THROW, because the message has to name the missing column.
    try {
        declared.open();
        ADD_FAILURE() << "opened";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("Missing"))) << error.what();
    }
    // A failed open must leave the dataset closed.
    EXPECT_FALSE(declared.active());
}

TV_ON_BOTH_ENGINES(DatasetView);

} // namespace
