// The dataset's editing contract on SQLite and MariaDB: event order, writes to the database, refusals.

#include "core/Abort.h"
#include "db/Error.h"
#include "db/WriteConflict.h"
#include "support/DatasetFixture.h"
#include "support/DatasetRecorder.h"

#include <functional>
#include <map>

using namespace testsupport;
using db::DatasetState;

namespace {

// Adds nothing to the fixture. Its own name groups the tests of this file and lets them be
// instantiated for the engines separately from other users of the fixture.
class DatasetEditing : public DatasetFixture
{
};

// Builds the lists that are compared with the recorder's. The items are read as Latin-1, so keep
// them to plain ASCII.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result << QLatin1String(item);
    return result;
}

// One call on an open dataset and the exact events it must send, in order. An empty list means
// that the call has to be silent.
struct EventCase
{
    const char* name;
    // May be left empty, which is why the loop tests it before the call.
    std::function<void(db::Dataset&)> prepare; // after open, before recording
    std::function<void(db::Dataset&)> action;
    QStringList expected;
};

TEST_P(DatasetEditing, SendsEventsInContractOrder)
{
    // Fields accept a value only while the dataset is editing or inserting, so the cases that use
    // this call edit() first.
    auto setName = [](db::Dataset& q) {
        q.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("X"));
    };
    // A move or an append during an edit first sends UpdateRecord, which lets controls hand over
    // pending input. Only then is it decided whether the record is posted or cancelled. Posting
    // sends UpdateRecord again, hence two of them in the "next moves" case; cancelling doesn't,
    // hence one in the last case.
    const std::vector<EventCase> cases = {
        {"close", {}, [](db::Dataset& q) { q.close(); }, list({"beforeClose", "Closed", "afterClose"})},
        {"append",
         {},
         [](db::Dataset& q) { q.append(); },
         list({"beforeInsert", "onNewRecord", "RowInserted", "afterInsert"})},
        {"edit", {}, [](db::Dataset& q) { q.edit(); }, list({"beforeEdit", "RowChanged", "afterEdit"})},
        {"edit while editing", [](db::Dataset& q) { q.edit(); }, [](db::Dataset& q) { q.edit(); }, {}},
        {"set field", [](db::Dataset& q) { q.edit(); }, setName, list({"FieldChanged:Bezeichnung"})},
        {"post", [&](db::Dataset& q) { q.edit(), setName(q); }, [](db::Dataset& q) { q.post(); },
         list({"UpdateRecord", "beforePost", "RowChanged", "afterPost"})},
        {"cancel edit", [](db::Dataset& q) { q.edit(); }, [](db::Dataset& q) { q.cancel(); },
         list({"beforeCancel", "RowChanged", "afterCancel"})},
        {"cancel insert", [](db::Dataset& q) { q.append(); }, [](db::Dataset& q) { q.cancel(); },
         list({"beforeCancel", "RowRemoved", "afterCancel"})},
        {"delete", {}, [](db::Dataset& q) { q.deleteRecord(); }, list({"beforeDelete", "RowRemoved", "afterDelete"})},
        {"next", {}, [](db::Dataset& q) { q.next(); }, list({"Scrolled"})},
        {"first on first row", {}, [](db::Dataset& q) { q.first(); }, {}},
        {"next moves after posting a modified edit", [&](db::Dataset& q) { q.edit(), setName(q); },
         [](db::Dataset& q) { q.next(); },
         list({"UpdateRecord", "UpdateRecord", "beforePost", "RowChanged", "afterPost", "Scrolled"})},
        {"append cancels an unmodified edit", [](db::Dataset& q) { q.edit(); }, [](db::Dataset& q) { q.append(); },
         list({"UpdateRecord", "beforeCancel", "RowChanged", "afterCancel", "beforeInsert", "onNewRecord",
               "RowInserted", "afterInsert"})},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows are needed: next() must have a row to go to, and a delete must leave one
        // behind.
        insertPackage(QStringLiteral("SO8"));
        insertPackage(QStringLiteral("DIP8"));
        auto q = packages();
        // Attached before open(), otherwise the three opening events would be missed.
        DatasetRecorder recorder(*q);
        q->open();
        EXPECT_EQ(recorder.take(), list({"beforeOpen", "Opened", "afterOpen"}));
        if (c.prepare)
            c.prepare(*q);
        // Taking the events also empties the list, so what the preparation sent doesn't count
        // towards the action.
        recorder.take();
        c.action(*q);
        EXPECT_EQ(recorder.take(), c.expected);
        // The dataset goes before its rows are deleted, and the next case starts again with
        // exactly two rows.
        q.reset();
        DB().exec(QStringLiteral("DELETE FROM `case`"));
    }
}

TEST_P(DatasetEditing, DataChangeReachesThePageForEveryEventButClose)
{
    insertPackage(QStringLiteral("SO8"));
    auto q = packages();
    DatasetRecorder recorder(*q);
    db::Field* changed = nullptr;
    // Assigning the handler replaces whatever the recorder had set there, so the count has to be
    // kept here.
    recorder.source.onDataChange = [&](db::DataSource&, db::Field* field) {
        ++recorder.dataChanges;
        changed = field;
    };
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("Pins")).setAsInteger(8);
    // A change to a single field passes that field; a change that concerns the whole record, such
    // as the post below, passes null.
    EXPECT_EQ(changed, &q->fieldByName(QStringLiteral("Pins")));
    q->post();
    EXPECT_EQ(changed, nullptr);
    const int before = recorder.dataChanges;
    q->close();
    EXPECT_EQ(recorder.dataChanges, before);
    EXPECT_EQ(before, 4); // open, edit, field, post
}

TEST_P(DatasetEditing, EditOnAnEmptyDatasetAppends)
{
    auto q = packages();
    q->open();
    EXPECT_TRUE(q->isEmpty());
    // There is no row to edit, so edit() goes into the Insert state. The new row counts at once,
    // before any post, and the dataset is no longer empty.
    q->edit();
    EXPECT_EQ(q->state(), DatasetState::Insert);
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_FALSE(q->isEmpty());
}

TEST_P(DatasetEditing, PostInsertsNonNullFieldsAndTakesTheAssignedId)
{
    // With a row already in the table, the ID read after the post has to belong to the new row for
    // the queries below to find its values.
    insertPackage(QStringLiteral("SO8"));
    auto q = packages();
    q->open();
    q->append();
    // The quotes and the SQL inside the text would break or change the statement if the value were
    // pasted into it.
    q->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("TO-220 \"Ö\"'; DROP TABLE x"));
    q->fieldByName(QStringLiteral("Raster")).setAsFloat(2.54);
    q->post();
    // The test never sets the ID. The engine assigns it during the insert and the dataset takes it
    // over without being reopened.
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_GT(id, 0);
    EXPECT_EQ(q->state(), DatasetState::Browse);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM `case` WHERE ID = :id"), {{QStringLiteral("id"), id}}),
              QStringLiteral("TO-220 \"Ö\"'; DROP TABLE x"));
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT Raster FROM `case` WHERE ID = :id"), {{QStringLiteral("id"), id}}).toDouble(),
        2.54);
    // A field left untouched is stored as NULL and not as 0.
    EXPECT_TRUE(
        scalar(QStringLiteral("SELECT Pins FROM `case` WHERE ID = :id"), {{QStringLiteral("id"), id}}).isNull());
}

// Another program changed the row after the dataset read it: the save writes nothing and keeps the input.
TEST_P(DatasetEditing, PostOfARowChangedMeanwhileWritesNothingAndKeepsTheEdit)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto q = packages();
    q->open();
    const int id = q->fieldByName(QStringLiteral("ID")).asInteger();
    // Goes straight through the connection, so the dataset still holds Pins = 8 and knows nothing
    // of the change.
    DB().exec(QStringLiteral("UPDATE `case` SET Pins = 14"));
    q->edit();
    // The edit touches Text while the other program changed Pins. The conflict is found all the
    // same, so the check covers columns that the user left alone.
    q->fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("small outline"));
    EXPECT_THROW(q->post(), db::WriteConflict);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case` WHERE ID = :id"), {{QStringLiteral("id"), id}}).toInt(),
              14);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Text FROM `case` WHERE ID = :id"), {{QStringLiteral("id"), id}})
                    .toString()
                    .isEmpty());
    // The dataset stays in Edit with the typed text, so nothing the user entered is lost by the
    // refusal.
    EXPECT_EQ(q->state(), db::DatasetState::Edit);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Text")).asString(), QStringLiteral("small outline"));
}

// What the dataset knows of the table's columns outlives a reopen only while its fields are the same.
TEST_P(DatasetEditing, AFieldThatANewQueryAddsIsWrittenAndChecked)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto q = packages();
    // The first query knows only two columns. The first post makes the dataset gather what it
    // needs about them, which must not be used for the longer field list later.
    q->setSql(QStringLiteral("SELECT ID, Bezeichnung FROM `case`"));
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("SO-8"));
    q->post();
    q->close();
    q->setSql(QStringLiteral("SELECT * FROM `case`"));
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("Pins")).setAsInteger(14);
    q->post();
    // If the knowledge from the first query were kept, Pins would be missing from the update and
    // the table would still hold 8.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Pins FROM `case`")).toInt(), 14);
    DB().exec(QStringLiteral("UPDATE `case` SET Pins = 16"));
    q->edit();
    // Only the name is edited, so a conflict can come from nothing but Pins, the column that the
    // second query added.
    q->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("SOIC-8"));
    EXPECT_THROW(q->post(), db::WriteConflict) << "the added field is part of the check";
}

TEST_P(DatasetEditing, WritingAnEqualValueStillCountsAsAChange)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto q = packages();
    DatasetRecorder recorder(*q);
    q->open();
    q->edit();
    recorder.take();
    // The stored value is 8 already. No comparison takes place: the assignment alone marks the
    // record as modified, and that makes a later move post it instead of cancelling it.
    q->fieldByName(QStringLiteral("Pins")).setAsInteger(8);
    EXPECT_EQ(recorder.take(), list({"FieldChanged:Pins"}));
    EXPECT_TRUE(q->modified());
}

TEST_P(DatasetEditing, EmptyTextClearsTheField)
{
    insertPackage(QStringLiteral("SO8"), 8);
    auto q = packages();
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QString());
    // For a number field an empty text means null; it is neither an error nor 0.
    q->fieldByName(QStringLiteral("Pins")).setText(QString());
    q->post();
    // The field is null right after the post, in agreement with the table, without reading the row
    // again.
    EXPECT_TRUE(q->fieldByName(QStringLiteral("Bezeichnung")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Bezeichnung FROM `case`")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Pins FROM `case`")).isNull());
}

TEST_P(DatasetEditing, DeleteRemovesTheRowAndKeepsAPositionNearby)
{
    for (const char* name : {"A", "B", "C"})
        insertPackage(QLatin1String(name));
    auto q = packages();
    q->open();
    // Moves to B. Deleting it makes C current, the row that follows.
    q->next();
    q->deleteRecord();
    EXPECT_EQ(column(*q, QStringLiteral("Bezeichnung")), list({"A", "C"}));
    EXPECT_EQ(q->fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("C"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case`")).toInt(), 2);
    q->last();
    // Now C is the last row, so the position falls back to A, which the second call deletes. With
    // no row left, a further delete is refused with an error and is not silently ignored.
    q->deleteRecord();
    q->deleteRecord();
    EXPECT_TRUE(q->isEmpty());
    EXPECT_THROW(q->deleteRecord(), db::Error);
}

TEST_P(DatasetEditing, ASilentAbortInBeforeDeleteKeepsTheRow)
{
    insertPackage(QStringLiteral("A"));
    auto q = packages();
    // The exception leaves deleteRecord() with its own type, so callers can tell a silent stop
    // from a db::Error. It is thrown before anything is deleted, in the dataset or in the table.
    q->beforeDelete = [](db::Dataset&) { throw core::Abort(); };
    q->open();
    EXPECT_THROW(q->deleteRecord(), core::Abort);
    EXPECT_EQ(q->recordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case`")).toInt(), 1);
}

TEST_P(DatasetEditing, AFailedPostKeepsStateInputAndRows)
{
    DB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    // Made by hand because the test needs the table bauteil, whose unique index provokes an error
    // from the database itself.
    db::Dataset q(DB(), QStringLiteral("qBauteil"));
    q.setSql(QStringLiteral("SELECT * FROM bauteil ORDER BY Bezeichnung"));
    q.open();
    q.append();
    q.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("BC547"));
    q.fieldByName(QStringLiteral("Library")).setAsString(QStringLiteral("transistors"));
    EXPECT_THROW(q.post(), db::Error); // the unique index on Bezeichnung
    EXPECT_EQ(q.state(), DatasetState::Insert);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Library")).asString(), QStringLiteral("transistors"));
    // One stored row and the new one that could not be posted. The failure doesn't drop it.
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_TRUE(q.modified());
    // Correcting the name is enough: the state and the other input survived, so the same insert
    // can be posted again.
    q.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("BC548"));
    q.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), 2);

    // The query sorts by name, so the first row is BC547, and renaming it to BC548 collides with
    // the row just added.
    q.first();
    q.edit();
    q.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("BC548"));
    EXPECT_THROW(q.post(), db::Error);
    EXPECT_EQ(q.state(), DatasetState::Edit);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("BC548"));
    // Cancelling brings back the text from before the edit, although a post with the new one was
    // tried in between.
    q.cancel();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("BC547"));
}

TEST_P(DatasetEditing, RefusesToModifyWhatItCannotWrite)
{
    DB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    // Gives the joins below a row. On an empty result edit() would turn into an append, and the
    // edit case would not be tested.
    DB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Menge) VALUES (1, 5)"));
    struct Case
    {
        const char* sql;
        bool readOnly;
        const char* reason;
    };
    // The first statement is refused for the flag alone. A join is recognised in both spellings,
    // with JOIN and with a comma between the tables.
    const Case cases[] = {
        {"SELECT * FROM bauteil", true, "read-only"},
        {"SELECT b.ID, l.Menge FROM bauteil b JOIN bauteillager l ON l.Bauteil_ID = b.ID", false, "several tables"},
        {"SELECT b.ID, l.Menge FROM bauteil b, bauteillager l WHERE l.Bauteil_ID = b.ID", false, "several tables"},
        {"SELECT * FROM (SELECT * FROM bauteil) x", false, "sub-select"},
    };
    const std::vector<std::pair<const char*, std::function<void(db::Dataset&)>>> operations = {
        {"edit", [](db::Dataset& q) { q.edit(); }},
        {"append", [](db::Dataset& q) { q.append(); }},
        {"delete", [](db::Dataset& q) { q.deleteRecord(); }},
    };
    for (const Case& c : cases)
        for (const auto& [operation, run] : operations) {
            SCOPED_TRACE(std::string(c.sql) + " / " + operation);
            db::Dataset q(DB(), QStringLiteral("qRefuse"), c.readOnly);
            q.setSql(QLatin1String(c.sql));
            q.open();
            // Caught by hand and not with EXPECT_THROW, because the message has to name the right
            // reason and not just any error.
            try {
                run(q);
                ADD_FAILURE() << "not refused";
            } catch (const db::Error& error) {
                EXPECT_TRUE(error.message().contains(QLatin1String(c.reason))) << error.what();
            }
            // The refusal comes before the state changes, so there is nothing to cancel
            // afterwards.
            EXPECT_EQ(q.state(), DatasetState::Browse);
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), 1);
        }
}

TEST_P(DatasetEditing, RefusesWritesOutsideEditingAndToReadOnlyOrTooLongFields)
{
    insertPackage(QStringLiteral("SO8"));
    auto q = packages();
    q->open();
    db::Field& name = q->fieldByName(QStringLiteral("Bezeichnung"));
    // The dataset is still browsing here; the same call is tried again in Edit below, where the
    // field's own flag is what refuses it.
    EXPECT_THROW(name.setAsString(QStringLiteral("X")), db::Error);
    q->edit();
    name.readOnly = true;
    EXPECT_THROW(name.setAsString(QStringLiteral("X")), db::Error);
    name.readOnly = false;
    EXPECT_EQ(name.size(), 50);
    EXPECT_THROW(name.setAsString(QString(51, u'x')), db::Error);
    // The limit counts characters, not bytes: 50 times "ä" takes 100 bytes in UTF-8 and is
    // accepted, while 51 times "x" is not.
    name.setAsString(QString(50, u'ä'));
    // A text that is no number is refused at the assignment. The record stays usable, and the post
    // that follows succeeds.
    EXPECT_THROW(q->fieldByName(QStringLiteral("Pins")).setAsString(QStringLiteral("acht")), db::Error);
    q->post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM `case`")), QString(50, u'ä'));
}

TEST_P(DatasetEditing, DisconnectClosesEveryDatasetOnTheConnection)
{
    insertPackage(QStringLiteral("SO8"));
    auto a = packages();
    auto b = packages(true);
    DatasetRecorder recordA(*a), recordB(*b);
    a->open();
    b->open();
    a->edit();
    // Leaves an edit that is modified but not posted. Disconnecting throws it away: the events
    // show neither a post nor a cancel, and the table keeps SO8.
    a->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("discarded"));
    recordA.take();
    recordB.take();
    DB().disconnect();
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(b->active());
    EXPECT_EQ(recordA.take(), list({"beforeClose", "Closed", "afterClose"}));
    EXPECT_EQ(recordB.take(), list({"beforeClose", "Closed", "afterClose"}));
    // The connection object can be used again after a disconnect, which the query below needs.
    DB().connect();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Bezeichnung FROM `case`")), QStringLiteral("SO8"));
}

TEST_P(DatasetEditing, DestroyingADatasetRunsNoHandler)
{
    insertPackage(QStringLiteral("SO8"));
    auto q = packages();
    bool ran = false;
    // The dataset is destroyed in the middle of an edit, so both the closing and the cancelling
    // handlers would have a reason to run.
    q->beforeClose = q->afterClose = q->beforeCancel = [&](db::Dataset&) { ran = true; };
    db::DataSource source(QStringLiteral("dsCase"), q.get());
    source.onDataChange = [&](db::DataSource&, db::Field*) { ran = true; };
    q->open();
    q->edit();
    // Opening and editing have already called the data-change handler, so the flag is cleared just
    // before the part that matters.
    ran = false;
    q.reset();
    EXPECT_FALSE(ran);
    // The source outlives the dataset here. Its pointer has to be cleared, or it would refer to a
    // destroyed object.
    EXPECT_EQ(source.dataset(), nullptr);
}

TEST_P(DatasetEditing, DisabledControlsHearNoDataChangeUntilTheLastEnableSendsOneReset)
{
    for (const char* name : {"A", "B"})
        insertPackage(QLatin1String(name));
    auto q = packages();
    DatasetRecorder recorder(*q);
    q->open();
    recorder.take();
    q->disableControls();
    // Calls nest: two disables need two enables. Moving, editing and posting still work meanwhile,
    // and the before and after handlers run; RowChanged, FieldChanged and Scrolled are held back.
    q->disableControls();
    q->next();
    q->edit();
    q->fieldByName(QStringLiteral("Pins")).setAsInteger(3);
    q->post();
    q->enableControls();
    // Only the call for input the controls still hold passes: it must not be lost by a post meanwhile.
    EXPECT_EQ(recorder.take(), list({"beforeEdit", "afterEdit", "UpdateRecord", "beforePost", "afterPost"}));
    EXPECT_EQ(q->disableCount(), 1);
    q->enableControls();
    // One Reset stands for everything that was held back, so the controls read the data afresh
    // once instead of following each change.
    EXPECT_EQ(recorder.take(), list({"Reset"}));
    // One call too many is harmless: the count stays at 0 and no second Reset is sent.
    q->enableControls();
    EXPECT_EQ(q->disableCount(), 0);
    EXPECT_TRUE(recorder.take().isEmpty());
}

TEST_P(DatasetEditing, MovesReportBeginningAndEnd)
{
    // Moves: F first, N next, P prior, L last. Both flags are set only when there are no rows, whatever
    // the walk before, so that edit() after a walk edits the current row instead of appending one.
    struct Case
    {
        int rows;
        const char* moves;
        bool bof, eof;
        const char* current; // empty: no row
    };
    // Walking onto a row and walking past it differ. With two rows, "FN" reaches B with both flags
    // false, and only another N, as in "NN", stays on B and sets eof. Going back, "NNPP" reaches A
    // with the first P and sets bof with the second.
    const Case cases[] = {
        {0, "", true, true, ""},       {0, "FNPL", true, true, ""},  {1, "", true, false, "A"},
        {1, "FN", false, true, "A"},   {1, "LP", true, false, "A"},  {1, "FNP", true, false, "A"},
        {1, "FNNP", true, false, "A"}, {1, "LNP", true, false, "A"}, {2, "NN", false, true, "B"},
        {2, "NNPP", true, false, "A"}, {2, "L", false, true, "B"},   {2, "LPP", true, false, "A"},
        {2, "FN", false, false, "B"},  {2, "NNF", true, false, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, moves " + c.moves);
        // The table is emptied for every case, and the rows are then named A, B and so on, so the
        // expected name tells the position.
        DB().exec(QStringLiteral("DELETE FROM `case`"));
        for (int i = 0; i < c.rows; ++i)
            insertPackage(QString(QLatin1Char(char('A' + i))));
        auto q = packages();
        EXPECT_TRUE(q->isEmpty()); // closed
        q->open();
        // at() throws for a letter that isn't in the map, so a typing error in a case can't pass
        // as no move.
        const std::map<char, std::function<void()>> moves = {{'F', [&] { q->first(); }},
                                                             {'N', [&] { q->next(); }},
                                                             {'P', [&] { q->prior(); }},
                                                             {'L', [&] { q->last(); }}};
        for (const char* move = c.moves; *move; ++move)
            moves.at (*move)();
        EXPECT_EQ(q->bof(), c.bof);
        EXPECT_EQ(q->eof(), c.eof);
        EXPECT_EQ(q->isEmpty(), c.rows == 0);
        if (c.rows == 0)
            continue;
        EXPECT_EQ(q->fieldByName(QStringLiteral("Bezeichnung")).asString(), QLatin1String(c.current));
        // Even with eof set, as after "NN", edit() must work on the current row: the state is
        // Edit, not Insert, and the number of rows stays the same.
        q->edit();
        EXPECT_EQ(q->state(), DatasetState::Edit);
        EXPECT_EQ(q->recordCount(), c.rows);
        q->cancel();
    }
}

TEST_P(DatasetEditing, ExecSqlBindsNamedParametersAsValues)
{
    db::Dataset q(DB(), QStringLiteral("qExec"));
    // The second :name is inside a string literal and has to reach the table as written; only the
    // first is a parameter.
    q.setSql(QStringLiteral("INSERT INTO `case` (Bezeichnung, Text) VALUES (:name, ':name is no parameter here')"));
    // Would end the literal and empty the table if it were put into the statement as text.
    q.setParam(QStringLiteral("name"), QStringLiteral("x'); DELETE FROM `case`; --"));
    q.execSQL();
    // The parameter keeps its value between runs, so the same statement can be executed again. The
    // count of 2 below shows both rows.
    q.execSQL();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM `case` WHERE Bezeichnung = :n"),
                     {{QStringLiteral("n"), QStringLiteral("x'); DELETE FROM `case`; --")}})
                  .toInt(),
              2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Text FROM `case`")), QStringLiteral(":name is no parameter here"));
}

TEST_P(DatasetEditing, ReportsTheEnginesOwnMessage)
{
    db::Dataset q(DB(), QStringLiteral("qBad"));
    q.setSql(QStringLiteral("SELECT * FROM no_such_table"));
    try {
        q.open();
        ADD_FAILURE() << "opened";
    } catch (const db::Error& error) {
        // Only the table's name is looked for, since the rest of the message is worded by each
        // engine in its own way.
        EXPECT_TRUE(error.message().contains(QLatin1String("no_such_table"))) << error.what();
    }
    // A failed open leaves the dataset closed.
    EXPECT_FALSE(q.active());
}

// Runs the DatasetEditing tests above on both engines. The connection tests below are plain TESTs
// that choose their own protocol and run once.
TV_ON_BOTH_ENGINES(DatasetEditing);

TEST(Connection, NamesAnUnknownProtocol)
{
    db::Connection connection;
    connection.protocol = QStringLiteral("xyz");
    try {
        connection.connect();
        ADD_FAILURE() << "connected";
    } catch (const db::Error& error) {
        // This text is the program's own and is compared in full, unlike the messages that come
        // from a server.
        EXPECT_EQ(error.message(), QStringLiteral("Unknown database protocol: xyz"));
    }
    EXPECT_FALSE(connection.connected());
}

TEST(Connection, PassesOnTheServersMessageForAWrongPassword)
{
    db::Connection connection;
    // This test needs a running server, since the refusal has to come from there.
    configureMysqlServer(connection);
    // Appending to the configured password makes it wrong whatever it is.
    connection.password += QStringLiteral("-wrong");
    try {
        connection.connect();
        ADD_FAILURE() << "connected";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("Access denied"))) << error.what();
    }
    EXPECT_FALSE(connection.connected());
}

TEST(Connection, AcceptsProtocolNamesRegardlessOfCase)
{
    db::Connection connection;
    connection.protocol = QStringLiteral("SQLite-3");
    // The answer comes from the protocol name alone, without connecting, so no database is needed.
    EXPECT_TRUE(connection.isSqlite());
    connection.protocol = QStringLiteral("MySQL-5");
    EXPECT_FALSE(connection.isSqlite());
}

TEST(Connection, ShowsTheBusyCursorAroundStatementsWhenAsked)
{
    QTemporaryDir dir;
    db::Connection connection;
    connection.protocol = QStringLiteral("sqlite-3");
    connection.database = dir.filePath(QStringLiteral("busy.sq3"));
    connection.connect();
    QStringList calls;
    // The hook is static and applies to all connections. It is set after connect(), so that
    // statements run while connecting don't count.
    db::Connection::setBusyHook([&](bool busy) { calls << (busy ? QStringLiteral("on") : QStringLiteral("off")); });
    connection.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY)"));
    // The switch belongs to this connection and works from the next statement on. It is on by
    // default, as the first statement shows with its "on" and "off".
    connection.sqlHourGlass = false;
    connection.exec(QStringLiteral("INSERT INTO t DEFAULT VALUES"));
    // The hook refers to the local list, so it has to be removed before the test ends; otherwise
    // statements in later tests would write to a list that is gone.
    db::Connection::setBusyHook({});
    EXPECT_EQ(calls, list({"on", "off"}));
}

} // namespace
