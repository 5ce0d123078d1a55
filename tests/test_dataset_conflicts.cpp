// Two workstations on one database (two connections): a save or delete writes only a row that is still as this
// dataset read it; otherwise nothing is written and the conflict says what the database holds now.
#include "db/Error.h"
#include "db/WriteConflict.h"
#include "support/DatasetFixture.h"

#include <cmath>
#include <functional>

using namespace testsupport;
using db::DatasetState;

namespace {

// DB() plays this workstation and other() the second one, on the same database. The TEST_P cases
// run once for each engine the suite is instantiated with.
class DatasetConflicts : public DatasetFixture
{
protected:
    void TearDown() override
    {
        // The second connection has to be closed before the base class tears down the database it
        // is connected to.
        FOther.reset();
        DatasetFixture::TearDown();
    }
    // The second workstation's connection.
    db::Connection& other()
    {
        // Connects on first use, so a test that never calls other() opens no second connection.
        if (!FOther) {
            FOther = std::make_unique<db::Connection>();
            database().configure(*FOther);
            FOther->connect();
        }
        return *FOther;
    }
    // Reads the rows at the moment of the call, and those values are what a later save is compared
    // with. When it is called relative to the other workstation's writes therefore decides whether
    // there is a conflict. The backticks are needed because CASE is an SQL keyword.
    std::unique_ptr<db::Dataset> packagesOf(db::Connection& connection)
    {
        auto dataset = std::make_unique<db::Dataset>(connection, QStringLiteral("qCase"));
        dataset->setSql(QStringLiteral("SELECT * FROM `case` ORDER BY ID"));
        dataset->open();
        return dataset;
    }
    // The other workstation changes a column of every package behind this one's back.
    void otherSets(const QString& column, const QVariant& value)
    {
        // There is no WHERE, so every row changes. A column name cannot be a bound parameter and
        // is put into the text; the value is bound and keeps its type, including null.
        other().exec(QStringLiteral("UPDATE `case` SET %1 = :v").arg(column), {{QStringLiteral("v"), value}});
    }
    // Runs a write that must meet a conflict and returns it.
    static db::WriteConflict conflictOf(const std::function<void()>& write)
    {
        // Catches WriteConflict alone; another exception passes through and fails the test under
        // its own message. The conflict is returned by value, so it can be examined after the
        // handler has ended.
        try {
            write();
        } catch (const db::WriteConflict& conflict) {
            return conflict;
        }
        ADD_FAILURE() << "no conflict";
        // There is no conflict to return, so the exception ends the test after the failure has
        // been recorded.
        throw std::runtime_error("no conflict");
    }

private:
    std::unique_ptr<db::Connection> FOther;
};

TEST_P(DatasetConflicts, SecondSaveMeetsTheFirstAndWritesNothing)
{
    insertPackage(QStringLiteral("SO8"), 8);
    // Both datasets must read the row before either writes, otherwise the second would already
    // know the first one's change.
    auto mine = packagesOf(DB());
    auto theirs = packagesOf(other());
    theirs->edit();
    // The two workstations change different columns, Text here and Pins below. It is a conflict
    // all the same, because the row as a whole must be as it was read.
    theirs->fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("von B"));
    theirs->post();

    mine->edit();
    mine->fieldByName(QStringLiteral("Pins")).setAsInteger(14);
    const db::WriteConflict conflict = conflictOf([&] { mine->post(); });

    EXPECT_EQ(&conflict.dataset(), mine.get());
    EXPECT_EQ(conflict.operation(), db::WriteConflict::Operation::Save);
    EXPECT_FALSE(conflict.rowDeleted());
    EXPECT_EQ(conflict.message(), "Ein anderer Arbeitsplatz hat den Datensatz inzwischen geändert.");
    // theirs() holds the database's present values in the order of the dataset's fields, hence the
    // lookup by field index.
    EXPECT_EQ(conflict.theirs()[std::size_t(mine->fieldByName(QStringLiteral("Text")).index())].toString(), "von B");
    EXPECT_EQ(mine->state(), DatasetState::Edit) << "the input stays in the form";
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Pins")).asInteger(), 14);
    // scalar() asks the database, while the checks above look at the dataset: 14 is still only
    // typed in and 8 is still stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case`")).toInt(), 8);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Text FROM `case`")).toString(), "von B");
}

// One way of answering a conflict, with what the database and the dataset must hold afterwards.
struct Answer
{
    const char* name;
    std::function<void(db::Dataset&)> answer;
    int pinsStored;
    const char* textStored;
    DatasetState stateAfter;
    int pinsShown;
    // True where the answer leaves the dataset with the outdated version, so that the next save
    // must fail too.
    bool nextSaveConflicts;
};

TEST_P(DatasetConflicts, EachAnswerToASaveConflictDoesWhatItSays)
{
    // In each case Pins was read as 8 and typed as 14 while the other workstation set Text. "write
    // mine" ends with 14 and "von B": Pins is the one field changed here, so Text is left alone.
    const Answer answers[] = {
        {"keep editing", [](db::Dataset&) {}, 8, "von B", DatasetState::Edit, 14, true},
        {"take theirs", [](db::Dataset& q) { q.refreshRecord(); }, 8, "von B", DatasetState::Browse, 8, false},
        {"write mine", [](db::Dataset& q) { q.postOverwriting(); }, 14, "von B", DatasetState::Browse, 14, false},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        // Every answer starts from a single fresh row, as the one before may have changed it.
        DB().exec(QStringLiteral("DELETE FROM `case`"));
        insertPackage(QStringLiteral("SO8"), 8);
        auto mine = packagesOf(DB());
        // Has to come after packagesOf(), so that the dataset does not know of this text.
        otherSets(QStringLiteral("Text"), QStringLiteral("von B"));
        mine->edit();
        mine->fieldByName(QStringLiteral("Pins")).setAsInteger(14);
        conflictOf([&] { mine->post(); });

        a.answer(*mine);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case`")).toInt(), a.pinsStored);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Text FROM `case`")).toString(), a.textStored)
            << "mine writes the fields the user changed; the others keep the other workstation's values";
        EXPECT_EQ(mine->state(), a.stateAfter);
        EXPECT_EQ(mine->fieldByName(QStringLiteral("Pins")).asInteger(), a.pinsShown);
        // After taking or writing a version, that version is what the next save compares with.
        mine->edit();
        mine->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("SO8N"));
        // After "keep editing" the dataset is still in its first edit and still compares with the
        // row as it was before "von B", so posting again meets the same conflict.
        if (a.nextSaveConflicts) {
            EXPECT_THROW(mine->post(), db::WriteConflict);
        } else {
            mine->post();
            EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM `case`")).toString(), "SO8N");
        }
    }
}

// A value typed back as it was read is no change of the user's: writing their version keeps the other
// workstation's value there (a quantity or state read before a booking would undo the booking).
TEST_P(DatasetConflicts, WritingMineKeepsTheirValueWhereTheUserTypedTheOneRead)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto mine = packagesOf(DB());
    otherSets(QStringLiteral("Pins"), 14);
    mine->edit();
    mine->fieldByName(QStringLiteral("Pins")).setAsInteger(8); // typed as read
    mine->fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("von A"));
    conflictOf([&] { mine->post(); });

    // Pins was read as 8, is stored as 14 and was typed as 8. Typed equals read, so it does not
    // count as changed and 14 stays; Text differs from what was read and is written.
    mine->postOverwriting();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case`")).toInt(), 14);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Text FROM `case`")).toString(), "von A");
}

TEST_P(DatasetConflicts, ARecordDeletedMeanwhileIsSavedAgainOnlyWhenTheUserSaysSo)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto mine = packagesOf(DB());
    other().exec(QStringLiteral("DELETE FROM `case`"));
    mine->edit();
    mine->fieldByName(QStringLiteral("Pins")).setAsInteger(14);

    const db::WriteConflict conflict = conflictOf([&] { mine->post(); });
    EXPECT_TRUE(conflict.rowDeleted());
    EXPECT_EQ(conflict.message(), "Ein anderer Arbeitsplatz hat den Datensatz inzwischen gelöscht.");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case`")).toInt(), 0);

    // There is no row left to update, so the record is inserted again, with the untouched
    // Bezeichnung as well as the new Pins.
    mine->postOverwriting();
    EXPECT_EQ(mine->state(), DatasetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case` WHERE Bezeichnung = 'SO8'")).toInt(), 14);
    // The key is compared with the one in the database rather than a fixed number, since the new
    // row need not get its old key.
    EXPECT_EQ(mine->fieldByName(QStringLiteral("ID")).value(),
              scalar(QStringLiteral("SELECT ID FROM `case` WHERE Bezeichnung = 'SO8'")))
        << "the record shows the key it was saved under";
}

TEST_P(DatasetConflicts, TakingTheOtherVersionOfADeletedRecordDropsIt)
{
    insertPackage(QStringLiteral("SO8"), 8);
    // A second package remains, so the test can tell dropping one record from emptying the
    // dataset.
    insertPackage(QStringLiteral("DIP8"), 8);
    auto mine = packagesOf(DB());
    other().exec(QStringLiteral("DELETE FROM `case` WHERE Bezeichnung = 'SO8'"));
    mine->edit();
    mine->fieldByName(QStringLiteral("Pins")).setAsInteger(14);
    conflictOf([&] { mine->post(); });

    // With the row gone, the other version is "no record": the edit ends and the record leaves the
    // dataset without anything being written.
    mine->refreshRecord();
    EXPECT_EQ(mine->state(), DatasetState::Browse);
    EXPECT_EQ(column(*mine, QStringLiteral("Bezeichnung")), QStringList{"DIP8"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case`")).toInt(), 1);
}

TEST_P(DatasetConflicts, DeletingARecordChangedMeanwhileAsksAndOneAlreadyGoneIsJustGone)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto mine = packagesOf(DB());
    otherSets(QStringLiteral("Pins"), 16);

    // The row still exists but has changed, so the delete is refused and both the row and the
    // record stay until deleteOverwriting() is called.
    const db::WriteConflict conflict = conflictOf([&] { mine->deleteRecord(); });
    EXPECT_EQ(conflict.operation(), db::WriteConflict::Operation::Delete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case`")).toInt(), 1);
    EXPECT_EQ(mine->recordCount(), 1);
    mine->deleteOverwriting();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case`")).toInt(), 0);
    EXPECT_TRUE(mine->isEmpty());

    insertPackage(QStringLiteral("DIP8"), 8);
    auto again = packagesOf(DB());
    other().exec(QStringLiteral("DELETE FROM `case`"));
    // The row is already gone, which is what the delete wanted, so no conflict is thrown and the
    // record just disappears.
    again->deleteRecord();
    EXPECT_TRUE(again->isEmpty());
}

// A column's value when this workstation reads it, and the value the other one then stores.
struct Change
{
    const char* name;
    const char* column;
    QVariant before, after;
};

TEST_P(DatasetConflicts, EveryChangeCountsAndUnchangedValuesMatchAsStored)
{
    // These are pairs that a careless comparison takes for equal: collations may ignore case or
    // trailing blanks, and a plain SQL = with NULL is never true. nextafter() gives the
    // neighbouring double of 0.1, which rounding to fewer digits would hide. The two emoji lie
    // outside the range of a single UTF-16 unit.
    const Change changes[] = {
        {"letter case only", "Bezeichnung", QStringLiteral("so8"), QStringLiteral("SO8")},
        {"trailing blank", "Bezeichnung", QStringLiteral("SO8"), QStringLiteral("SO8 ")},
        {"null to zero", "Pins", QVariant(), 0},
        {"zero to null", "Pins", 0, QVariant()},
        {"last digit of a float", "Raster", 0.1, std::nextafter(0.1, 1.0)},
        {"text beyond the basic plane", "Text", QStringLiteral("Ω 😀"), QStringLiteral("Ω 😁")},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        DB().exec(QStringLiteral("DELETE FROM `case`"));
        insertPackage(QStringLiteral("X"));
        otherSets(QLatin1String(c.column), c.before);
        {
            // The opposite risk: a value that does not compare equal to itself after being read
            // would make every save a conflict. SMD is changed merely to have something to write.
            auto unchanged = packagesOf(DB());
            unchanged->edit();
            unchanged->fieldByName(QStringLiteral("SMD")).setAsInteger(1);
            EXPECT_NO_THROW(unchanged->post()) << "the value read matches the value stored";
        }
        auto mine = packagesOf(DB());
        otherSets(QLatin1String(c.column), c.after);
        mine->edit();
        // The save above stored 1, so 0 is a real change and the post has something to write.
        mine->fieldByName(QStringLiteral("SMD")).setAsInteger(0);
        EXPECT_THROW(mine->post(), db::WriteConflict);
    }
}

TEST_P(DatasetConflicts, TwoSavesInOneSecondFromOneWorkstationDoNotMeetThemselves)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto mine = packagesOf(DB());
    // A server's DATETIME keeps whole seconds: the stamp's milliseconds are not what it stores.
    mine->beforePost = [](db::Dataset& q) {
        q.fieldByName(QStringLiteral("AendDatum")).setAsDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890)));
    };
    // The first save cannot show the problem; the second compares with what the first left behind.
    // If the dataset remembered 05:06:07.890 while the server holds 05:06:07, it would run into
    // its own save.
    for (int pins : {14, 16}) {
        mine->edit();
        mine->fieldByName(QStringLiteral("Pins")).setAsInteger(pins);
        EXPECT_NO_THROW(mine->post());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case`")).toInt(), 16);
}

TEST_P(DatasetConflicts, APictureIsComparedByItsBytes)
{
    // One mebibyte of equal bytes. Saving another column first shows that an unchanged picture of
    // this size matches.
    QByteArray picture(1 << 20, '\x5a');
    other().exec(QStringLiteral("INSERT INTO foto (Bezeichnung, Bild) VALUES ('p', :b)"),
                 {{QStringLiteral("b"), picture}});
    auto mine = std::make_unique<db::Dataset>(DB(), QStringLiteral("qFoto"));
    mine->setSql(QStringLiteral("SELECT * FROM foto"));
    mine->open();
    mine->edit();
    mine->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("q"));
    EXPECT_NO_THROW(mine->post());

    // Changes one byte in the middle and keeps the length, so comparing sizes or just the
    // beginning would miss it.
    picture[1 << 19] = '\x5b';
    other().exec(QStringLiteral("UPDATE foto SET Bild = :b"), {{QStringLiteral("b"), picture}});
    mine->edit();
    mine->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("r"));
    EXPECT_THROW(mine->post(), db::WriteConflict);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM foto")).toString(), "q");
}

TEST_P(DatasetConflicts, RefreshKeepsTheCurrentRecordAndNeverAnEdit)
{
    for (const char* name : {"A", "B", "C"})
        insertPackage(QLatin1String(name));
    auto mine = packagesOf(DB());
    // The sort order differs from the query's ORDER BY ID: AA is inserted last, yet must appear
    // second after the refresh, which shows that the sorting is applied again.
    mine->setSortedFields(QStringLiteral("Bezeichnung"));
    ASSERT_TRUE(mine->locate(QStringLiteral("Bezeichnung"), QStringLiteral("B")));
    other().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('AA')"));
    other().exec(QStringLiteral("UPDATE `case` SET Pins = 3 WHERE Bezeichnung = 'B'"));

    EXPECT_TRUE(mine->refresh());
    EXPECT_EQ(column(*mine, QStringLiteral("Bezeichnung")), (QStringList{"A", "AA", "B", "C"}));
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Bezeichnung")).asString(), "B");
    // recNo() counts from zero: with A and AA before it, B is now at 2. The record is followed
    // although its position moved from 1.
    EXPECT_EQ(mine->recNo(), 2);
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Pins")).asInteger(), 3);

    other().exec(QStringLiteral("DELETE FROM `case` WHERE Bezeichnung = 'B'"));
    EXPECT_TRUE(mine->refresh());
    // A, AA and C remain, so position 2 now belongs to C.
    EXPECT_EQ(mine->recNo(), 2) << "a record that is gone leaves its position";
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Bezeichnung")).asString(), "C");

    mine->edit();
    mine->fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("meins"));
    other().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('D')"));
    // During an edit refresh() returns false and reloads nothing. The count below therefore stays
    // at 3 although D is already in the database.
    EXPECT_FALSE(mine->refresh());
    EXPECT_EQ(mine->state(), DatasetState::Edit);
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Text")).asString(), "meins");
    EXPECT_EQ(mine->recordCount(), 3);
}

TEST_P(DatasetConflicts, RefreshOfAnEmptyDatasetMakesTheFirstNewRecordCurrent)
{
    auto mine = packagesOf(DB());
    ASSERT_TRUE(mine->isEmpty());
    other().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('SO8')"));
    EXPECT_TRUE(mine->refresh());
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Bezeichnung")).asString(), "SO8");
    EXPECT_FALSE(mine->eof());

    other().exec(QStringLiteral("DELETE FROM `case`"));
    EXPECT_TRUE(mine->refresh());
    EXPECT_TRUE(mine->isEmpty());
    // With no current record, reading a field gives an empty string rather than an error.
    EXPECT_EQ(mine->fieldByName(QStringLiteral("Bezeichnung")).asString(), "");
}

// GoogleTest runs TEST_P cases only for an instantiated suite; this line supplies the engines.
TV_ON_BOTH_ENGINES(DatasetConflicts);

// Two programs on one SQLite file: a write lock held elsewhere makes a save wait, then fail with a clear German
// message that keeps the input, so the same save succeeds once the lock is gone.
TEST(SqliteLock, ASaveBehindAnotherProgramsLockWaitsThenSaysSoAndKeepsTheInput)
{
    TestDatabase database(Engine::Sqlite);
    database.connection().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('SO8')"));
    db::Connection other;
    database.configure(other);
    other.connect();
    db::Dataset mine(database.connection(), QStringLiteral("qCase"));
    mine.setSql(QStringLiteral("SELECT * FROM `case`"));
    mine.open();
    // IMMEDIATE takes the write lock at once, without a write; a plain BEGIN would wait until the
    // first one. Reading stays possible, but the save below cannot get the lock.
    other.exec(QStringLiteral("BEGIN IMMEDIATE"));

    mine.edit();
    mine.fieldByName(QStringLiteral("Pins")).setAsInteger(14);
    try {
        mine.post();
        ADD_FAILURE() << "saved through a lock";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("von einem anderen Programm gesperrt")))
            << error.message().toStdString();
    }
    EXPECT_EQ(mine.state(), DatasetState::Edit);
    EXPECT_EQ(mine.fieldByName(QStringLiteral("Pins")).asInteger(), 14);

    // Nothing was written in this transaction; the COMMIT only gives the lock back.
    other.exec(QStringLiteral("COMMIT"));
    // No new edit() is needed, because the failed post left the dataset in Edit with 14 still
    // entered.
    mine.post();
    // Reads through the other connection, which sees the 14 only if it was really committed to the
    // file.
    db::Dataset check(other, QStringLiteral("qCheck"), true);
    check.setSql(QStringLiteral("SELECT Pins FROM `case`"));
    check.open();
    EXPECT_EQ(check.field(0).asInteger(), 14);
}

} // namespace
