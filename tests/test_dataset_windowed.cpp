// A windowed dataset holds only its rows' keys and reads the rows a window at a time; what it shows, and what
// it tells its handlers, must be what the dataset that holds every row shows and tells, step by step.
#include "db/Error.h"
#include "db/WindowedQuery.h"
#include "db/WriteConflict.h"
#include "support/CuttableLink.h"
#include "support/DatasetFixture.h"
#include "support/DatasetRecorder.h"
#include "support/GaleraCluster.h"

#include <functional>

using namespace testsupport;
using db::SortType;

namespace {

// More rows than the windows a windowed dataset keeps, so reading them all lets windows go again.
constexpr int Packages = 20000;

// Runs windowed datasets against a table of 20000 generated rows and compares them with a dataset
// that reads the whole list, with the table itself, or with the row versions read earlier. The
// fixture fills the test's own database before the test body; the dataset from windowedPackages()
// is still closed, and opening it takes the row keys that later positions refer to. Rows written
// past the dataset, through exec() on the connection, therefore show up only when a window is read
// again or after refresh(). Positions count from 0, so moveTo(500) stands on P00501 as long as the
// list is in key order.
class WindowedDataset : public DatasetFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, because fill() needs the connection it has set up.
        DatasetFixture::SetUp();
        fill(DB());
    }

    // Static and given its connection, so that the step test can fill a second database with
    // exactly the same rows. Names are padded to five digits, which makes their text order the
    // same as their number order: P00002 comes before P00010.
    static void fill(db::Connection& connection)
    {
        QStringList rows;
        // Every tenth row has no Pins and the others have i % 7: P00009 gets 2, P00010 gets NULL,
        // P00011 gets 4. So sorting by Pins meets long runs of equal values and 2000 NULLs, where
        // only a second criterion gives the rows a fixed order.
        for (int i = 1; i <= Packages; ++i)
            rows << (i % 10 ? QStringLiteral("('P%1', %2)").arg(i, 5, 10, QLatin1Char('0')).arg(i % 7)
                            : QStringLiteral("('P%1', NULL)").arg(i, 5, 10, QLatin1Char('0')));
        // One statement for all rows, which spares 20000 round trips; the keys are left to the
        // table and rise with the names.
        connection.exec(QStringLiteral("INSERT INTO `case` (Bezeichnung, Pins) VALUES ") + rows.join(u','));
    }

    // setWindowed() has to come before open(), and it is only a request: windowed() tells after
    // the open whether the query could be read that way.
    std::unique_ptr<db::Dataset> windowedPackages()
    {
        auto dataset = packages();
        dataset->setWindowed(true);
        return dataset;
    }

    static QString name(const db::Dataset& dataset)
    {
        return dataset.fieldByName(QStringLiteral("Bezeichnung")).asString();
    }

    static void setName(db::Dataset& dataset, const QString& name)
    {
        dataset.fieldByName(QStringLiteral("Bezeichnung")).setAsString(name);
    }

    // What a user and the handlers can see of a dataset.
    static QStringList look(const db::Dataset& dataset)
    {
        // The order counts: the step test compares the first six entries as a list and the joined
        // names, which come last, on their own. Joining the column reads all rows, so on a
        // windowed dataset this also moves windows in and out between the steps.
        return {QString::number(dataset.recordCount()),
                QString::number(dataset.recNo()),
                QString::number(int(dataset.state())),
                dataset.bof() ? QStringLiteral("bof") : QString(),
                dataset.eof() ? QStringLiteral("eof") : QString(),
                name(dataset),
                column(dataset, QStringLiteral("Bezeichnung")).join(u'|')};
    }
};

// Runs one list of steps on a whole dataset and then on a windowed one, and compares the look and
// the recorded events after every step. The steps build on each other: sort, filter, position and
// changed rows carry over to the next, so moving or removing one changes what the later ones test.
TEST_P(WindowedDataset, EveryStepShowsAndTellsWhatTheWholeListDoes)
{
    using Step = std::function<void(db::Dataset&)>;
    // Takes P01200 to P01299 in any case of the letter. It has to outlive the steps array, whose
    // lambda holds it by reference.
    const auto startsWithP012 = [](const QVariant& value) {
        return value.toString().startsWith(QLatin1String("p012"), Qt::CaseInsensitive);
    };
    const struct
    {
        const char* name;
        Step step;
    } steps[] = {
        {"move far", [](db::Dataset& q) { q.moveTo(4321); }},
        {"over a window's edge", [](db::Dataset& q) { q.moveTo(99), q.next(), q.next(); }},
        {"sort by a number with ties", [](db::Dataset& q) { q.setSortedFields(QStringLiteral("Pins")); }},
        // Descending, rows of equal value come by descending key (an index read backwards), so no ties here.
        {"by name, descending",
         [](db::Dataset& q) { q.setSortedFields(QStringLiteral("Bezeichnung")), q.setSortType(SortType::Descending); }},
        {"locate a name", [](db::Dataset& q) { q.locate(QStringLiteral("Bezeichnung"), QStringLiteral("P01234")); }},
        {"locate a number", [](db::Dataset& q) { q.locate(QStringLiteral("Pins"), 3); }},
        {"locate a key", [](db::Dataset& q) { q.locate(QStringLiteral("ID"), 77); }},
        {"locate nothing", [](db::Dataset& q) { q.locate(QStringLiteral("Bezeichnung"), QStringLiteral("p01234")); }},
        {"locate a prefix",
         [&](db::Dataset& q) {
             q.locatePrefix(QStringLiteral("Bezeichnung"), QStringLiteral("p012"), startsWithP012);
         }},
        // Descending by name, P00001 is the last of the 9,999 names that begin with "P0".
        {"locate a prefix past many it does not take",
         [](db::Dataset& q) {
             // The function refuses every name but P00001, so the search has to go on through 9998
             // candidates with the right prefix before it reaches the one that is taken. A search
             // that gave up after its first window would miss it.
             q.locatePrefix(QStringLiteral("Bezeichnung"), QStringLiteral("p0"),
                            [](const QVariant& value) { return value.toString() == QLatin1String("P00001"); });
         }},
        {"filter", [](db::Dataset& q) { q.setFilter(QStringLiteral("Pins=3")), q.setFiltered(true); }},
        {"last under the filter", [](db::Dataset& q) { q.last(); }},
        {"filter off, ascending", [](db::Dataset& q) { q.setFiltered(false), q.setSortType(SortType::Ascending); }},
        {"bookmark across a sort",
         [](db::Dataset& q) {
             // The list is sorted by name here, so position 150 is P00151. Its Pins is 151 % 7 =
             // 4, so sorting by Pins puts it elsewhere, and the bookmark has to find the record
             // and not the old position.
             q.moveTo(150);
             const db::Bookmark mark = q.bookmark();
             q.setSortedFields(QStringLiteral("Pins"));
             q.gotoBookmark(mark);
         }},
        {"edit at a window's edge",
         [](db::Dataset& q) { q.moveTo(99), q.edit(), setName(q, QStringLiteral("Q00099")), q.post(); }},
        {"edit, posted by the move",
         [](db::Dataset& q) { q.moveTo(100), q.edit(), setName(q, QStringLiteral("Q00100")), q.next(); }},
        {"delete at a window's edge", [](db::Dataset& q) { q.moveTo(199), q.deleteRecord(); }},
        {"append and post", [](db::Dataset& q) { q.append(), setName(q, QStringLiteral("NEU")), q.post(); }},
        {"append and cancel", [](db::Dataset& q) { q.moveTo(10), q.append(), q.cancel(); }},
        {"refresh after another workstation's insert and delete",
         [](db::Dataset& q) {
             // The insert and the delete go past the dataset, which learns of them only in
             // refresh(). One row more and two fewer make the list one row shorter while the
             // current record is far from its start.
             q.moveTo(3000);
             q.connection().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung, Pins) VALUES ('P00000', 1)"));
             q.connection().exec(QStringLiteral("DELETE FROM `case` WHERE Bezeichnung IN ('P00002', 'P00005')"));
             q.refresh();
         }},
        {"before the first", [](db::Dataset& q) { q.first(), q.prior(); }},
        {"past the last", [](db::Dataset& q) { q.last(), q.next(); }},
    };
    // The steps change the table, so the whole list does them on a database of its own with the same start.
    std::vector<std::pair<QStringList, QStringList>> whole;
    {
        // The second database lives only in this block; what is kept of it are the strings in
        // whole, which don't refer to the dataset any more.
        TestDatabase same(GetParam());
        fill(same.connection());
        db::Dataset w(same.connection(), QStringLiteral("qCase"));
        w.setSql(QStringLiteral("SELECT * FROM `case` ORDER BY ID"));
        DatasetRecorder recorder(w);
        w.open();
        for (const auto& step : steps) {
            // Drops what was recorded by the open or while looking at the rows, so that the next
            // take() holds the events of this step alone.
            recorder.take();
            step.step(w);
            whole.emplace_back(look(w), recorder.take());
        }
    }
    auto q = windowedPackages();
    DatasetRecorder recorder(*q);
    q->open();
    // A dataset that had fallen back to reading everything would pass all comparisons below and
    // prove nothing about windows.
    ASSERT_TRUE(q->windowed());
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        recorder.take();
        steps[i].step(*q);
        const QStringList looks = look(*q);
        EXPECT_EQ(looks.mid(0, 6), whole[i].first.mid(0, 6));
        // Only equal or not is checked, since a failing EXPECT_EQ would print two strings of some
        // 20000 names.
        EXPECT_TRUE(looks.last() == whole[i].first.last()) << "the rows in view differ";
        EXPECT_EQ(recorder.take(), whole[i].second);
    }
}

// Follows P00006 through two reads. The version the user saw has to stay with the current record
// even after its window is let go, or the write conflict would go unnoticed; once the record has
// been left, a new read has to bring the changed value.
TEST_P(WindowedDataset, HoldsOnlySomeWindowsAndKeepsTheCurrentRecordAsRead)
{
    auto whole = packages();
    whole->open();
    auto q = windowedPackages();
    q->open();
    q->moveTo(5);
    const QString read = name(*q);
    // Another user's change: Pins goes from 6 to 99 in the table, while the dataset still holds
    // the 6 it read with the name.
    DB().exec(QStringLiteral("UPDATE `case` SET Pins = 99 WHERE Bezeichnung = :n"), {{QStringLiteral("n"), read}});
    column(*q, QStringLiteral("Bezeichnung")); // every row read once: the windows read first go again
    // Measured after all rows have been read once, when a dataset that kept its windows would have
    // grown to about the size of the whole one.
    EXPECT_LT(q->rowMemory(), whole->rowMemory() / 2);
    EXPECT_GT(q->rowMemory(), 0);
    q->edit();
    setName(*q, QStringLiteral("P5 neu"));
    EXPECT_THROW(q->post(), db::WriteConflict) << "the record is compared with the version the user saw";
    q->cancel();
    // Leaving the record ends the hold on its old version, and walking the column from the far end
    // replaces the windows, so that the move back to 5 has to ask the database again.
    q->moveTo(Packages - 1);
    column(*q, QStringLiteral("Bezeichnung"));
    q->moveTo(5);
    EXPECT_EQ(q->fieldByName(QStringLiteral("Pins")).asInteger(), 99) << "a window read again shows the row as now";
}

TEST_P(WindowedDataset, ARowDeletedElsewhereWhileScrollingIsEmptyUntilTheRefreshAndCannotBeSaved)
{
    auto q = windowedPackages();
    q->open();
    // The key of P00501 is already in the list from the open, but the window with its row has not
    // been read yet.
    DB().exec(QStringLiteral("DELETE FROM `case` WHERE Bezeichnung = 'P00501'"));
    q->moveTo(500);
    EXPECT_EQ(name(*q), QString()) << "not read before the delete";
    // The count comes from the keys, so the missing row still has its place until refresh().
    EXPECT_EQ(q->recordCount(), Packages);
    q->edit();
    setName(*q, QStringLiteral("P501 wieder"));
    // There is no row left to update. Saving has to fail here, or the user's text would be lost
    // without a word.
    EXPECT_THROW(q->post(), db::WriteConflict);
    q->cancel();
    q->refresh();
    EXPECT_EQ(q->recordCount(), Packages - 1);
    EXPECT_EQ(name(*q), QStringLiteral("P00502")) << "the position is kept where the record is gone";
}

TEST_P(WindowedDataset, ASortMakesItsIndexOnceAndSortsWithoutRegardToCase)
{
    // In plain byte order the small "a" (97) comes after "P" (80) and this row would be last.
    // Finding it first shows that the sort ignores case.
    DB().exec(QStringLiteral("UPDATE `case` SET Bezeichnung = 'a-klein' WHERE Bezeichnung = 'P00003'"));
    auto q = windowedPackages();
    q->open();
    q->setSortedFields(QStringLiteral("Bezeichnung"));
    q->last();
    EXPECT_EQ(name(*q), QStringLiteral("P20000"));
    q->first();
    EXPECT_EQ(name(*q), QStringLiteral("a-klein"));
    q->setSortedFields(QStringLiteral("Pins"));
    // Counts the indexes of a given name in the engine's own catalogue. STATISTICS has one row for
    // each column of an index, so a result of 1 on the server also means an index on a single
    // column.
    const auto indexes = [&](const char* name) {
        const QString sql =
            isSqlite() ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = :n")
                       : QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                        "DATABASE() AND INDEX_NAME = :n");
        return scalar(sql, {{QStringLiteral("n"), QLatin1String(name)}}).toInt();
    };
    EXPECT_EQ(indexes("tv_sort_case_Pins"), 1);
    // Sorting by another column and back again must find the index that is there already; the
    // count stays at 1.
    q->setSortedFields(QStringLiteral("Bezeichnung"));
    q->setSortedFields(QStringLiteral("Pins"));
    EXPECT_EQ(indexes("tv_sort_case_Pins"), 1);
    // A sort by the key needs no index in either direction. The highest key belongs to the row
    // inserted last, P20000.
    q->setSortedFields(QStringLiteral("ID"));
    q->setSortType(SortType::Descending);
    q->first();
    EXPECT_EQ(name(*q), QStringLiteral("P20000"));
    EXPECT_EQ(indexes("tv_sort_case_ID"), 0) << "the key is its table's own order";
}

TEST_P(WindowedDataset, AQueryThatCannotBeReadInWindowsIsReadWhole)
{
    // Each query breaks a different condition: a limited list, groups, two tables, DISTINCT and a
    // result without the key. The second one does have a column called ID, but it is a count and
    // identifies no row.
    const char* queries[] = {
        "SELECT * FROM `case` ORDER BY ID LIMIT 20",
        "SELECT Pins, COUNT(*) AS ID FROM `case` GROUP BY Pins",
        "SELECT c.* FROM `case` c JOIN `case` d ON d.ID = c.ID",
        "SELECT DISTINCT * FROM `case`",
        "SELECT Bezeichnung, Pins FROM `case` ORDER BY Bezeichnung", // no key to place its rows by
    };
    for (const char* sql : queries) {
        SCOPED_TRACE(sql);
        db::Dataset q(DB(), QStringLiteral("qCase"), true);
        q.setSql(QLatin1String(sql));
        q.setWindowed(true);
        q.open();
        // The fallback is silent: the open succeeds and shows rows, and only windowed() tells the
        // difference.
        EXPECT_FALSE(q.windowed());
        EXPECT_GT(q.recordCount(), 0);
    }
    // A parameter named as the windowed statements name theirs would be taken for one of them.
    db::Dataset q(DB(), QStringLiteral("qCase"), true);
    q.setSql(QStringLiteral("SELECT * FROM `case` WHERE Pins = :tv_filter"));
    q.setParam(QStringLiteral("tv_filter"), 3);
    q.setWindowed(true);
    q.open();
    EXPECT_FALSE(q.windowed());
    // The parameter must still do its own work, so the count has to be that of the rows with 3
    // Pins.
    EXPECT_EQ(q.recordCount(), scalar(QStringLiteral("SELECT COUNT(*) FROM `case` WHERE Pins = 3")).toInt());
}

TV_ON_BOTH_ENGINES(WindowedDataset);

constexpr int NumberedPackages = 2000;

// P1 … P2000, in the order of their keys.
void insertNumberedPackages(db::Connection& DB)
{
    // These names are not padded, so P10 sorts before P2 as text. The tests that use them order by
    // ID, where position n shows P(n + 1).
    QStringList rows;
    for (int i = 1; i <= NumberedPackages; ++i)
        rows << QStringLiteral("('P%1')").arg(i);
    DB.exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ") + rows.join(u','));
}

// The server goes away while the list is shown: a row the grid paints is empty until the link is back, but a row
// read for work (an export walking the list, a handler following the current record) fails, instead of passing
// on values that were never read.
TEST(WindowedDatasetLinkLost, ARowNotReadFailsUnlessPaintedAndIsReadOnceTheLinkIsBack)
{
    TestDatabase database(Engine::Mysql);
    insertNumberedPackages(database.connection());
    // The dataset's connection goes through this link, while the one of the test database goes
    // straight to the server and isn't cut.
    CuttableLink link(database.connection().port);
    db::Connection DB;
    database.configure(DB);
    // Set after configure(), so that host and port point to the link and not to the server itself.
    DB.hostName = QStringLiteral("127.0.0.1");
    DB.port = link.port();
    DB.connect();
    db::Dataset q(DB, QStringLiteral("qCase"));
    q.setSql(QStringLiteral("SELECT * FROM `case` ORDER BY ID"));
    q.setWindowed(true);
    q.open();
    const db::Field& name = q.fieldByName(QStringLiteral("Bezeichnung"));
    // Reads the window at the start of the list. Row 1500 is far outside it and stays unread until
    // after the cut.
    EXPECT_EQ(name.asString(), QStringLiteral("P1"));
    link.cutAfterNextRequest();
    // This request uses up the link. Its failure is what makes the connection notice the loss,
    // which linkLost() then reports.
    EXPECT_THROW(DB.exec(QStringLiteral("SELECT 1")), db::Error);
    ASSERT_TRUE(DB.linkLost());
    {
        // For the life of this object the fields give the values of row 1500 as for painting; the
        // current record doesn't move.
        db::Dataset::RowScope painted(q, 1500);
        EXPECT_EQ(name.asString(), QString());
    }
    // Moving needs only the keys, which are held already, so it works without the link. The row is
    // read, and fails, when the field is asked for its value.
    q.moveTo(1500);
    EXPECT_THROW(name.asString(), db::Error) << "an export would write an empty row and report success";
    // A sort or a filter whose keys cannot be read leaves the dataset as it shows its rows.
    EXPECT_THROW(q.setSort(QStringLiteral("Pins"), SortType::Descending), db::Error);
    EXPECT_EQ(q.sortedFields(), QString());
    EXPECT_EQ(q.sortType(), SortType::Ascending);
    q.setFilter(QStringLiteral("Pins=3"));
    // Needs the keys of the matching rows from the server. As they can't be read, the flag has to
    // stay off, or the dataset would claim a filter its rows don't follow.
    EXPECT_THROW(q.setFiltered(true), db::Error);
    EXPECT_FALSE(q.filtered());
    q.setFiltered(false);
    DB.reconnect();
    // The position set during the loss is still 1500, and the failed read was not remembered as an
    // empty row.
    EXPECT_EQ(name.asString(), QStringLiteral("P1501"));
    {
        db::Dataset::RowScope painted(q, 1501);
        EXPECT_EQ(name.asString(), QStringLiteral("P1502")) << "a painted row is read again once the link is back";
    }
}

TEST(WindowedQuery, TakesOneTableWithWhereAndOrderAndNothingElse)
{
    struct Case
    {
        const char* sql;
        bool windowed;
        // The parts as parse() should return them, without their keywords; an absent clause is an
        // empty text. For refused statements they are not compared.
        const char *columns, *table, *condition, *order;
    };
    // The third case hides a LIMIT and commas in brackets and in a quoted text, where they must
    // not count as parts of the outer statement; it also has small keywords and a table alias,
    // which stays with the table.
    const Case cases[] = {
        {"SELECT * FROM bauteil ORDER BY Bezeichnung", true, "*", "bauteil", "", "Bezeichnung"},
        {"SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE :pattern", true, "ID, Bezeichnung", "bauteil",
         "Bezeichnung LIKE :pattern", ""},
        {"select a, (SELECT 1 FROM x LIMIT 1) b FROM `t` q where (a = 'x, y' OR b IN (1, 2)) order by a DESC, ID", true,
         "a, (SELECT 1 FROM x LIMIT 1) b", "`t` q", "(a = 'x, y' OR b IN (1, 2))", "a DESC, ID"},
        {"SELECT * FROM a, b", false, "", "", "", ""},
        {"SELECT * FROM a JOIN b ON a.x = b.x", false, "", "", "", ""},
        {"SELECT * FROM a LIMIT 5", false, "", "", "", ""},
        {"SELECT * FROM a ORDER BY x LIMIT 5", false, "", "", "", ""},
        {"SELECT * FROM a GROUP BY x", false, "", "", "", ""},
        {"SELECT * FROM a UNION SELECT * FROM b", false, "", "", "", ""},
        {"SELECT * FROM a; DELETE FROM a", false, "", "", "", ""},
        {"SELECT * FROM (SELECT * FROM a) s", false, "", "", "", ""},
        {"SELECT * FROM a WHERE", false, "", "", "", ""},
        {"SELECT * FROM a ORDER x", false, "", "", "", ""},
        {"SELECT FROM a", false, "", "", "", ""},
        {"DELETE FROM a", false, "", "", "", ""},
        {"SELECT * FROM a -- ORDER BY x", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto query = db::WindowedQuery::parse(QLatin1String(c.sql));
        ASSERT_EQ(query.has_value(), c.windowed);
        // A refused statement has no parts to look at.
        if (!query)
            continue;
        EXPECT_EQ(query->columns, QLatin1String(c.columns));
        EXPECT_EQ(query->table, QLatin1String(c.table));
        EXPECT_EQ(query->condition, QLatin1String(c.condition));
        EXPECT_EQ(query->order, QLatin1String(c.order));
    }
}

// On the cluster: the list is read through one node while another workstation writes through another; the node
// goes away and the list goes on through the next one, with the rows as they are there.
TEST(WindowedDatasetOnTheCluster, AnotherNodesWritesAndAFailoverKeepTheListAsTheClusterHoldsIt)
{
    GaleraCluster cluster(GaleraCluster::Use::Alone);
    TestDatabase database(Engine::Mysql);
    insertNumberedPackages(database.connection());
    db::Connection DB, other;
    database.configure(DB); // every node, the first one first
    DB.connect();
    // The second connection goes to node 1 of the same database, so its writes reach the list only
    // through the cluster.
    cluster.configure(other, 1, database.database());
    other.connect();
    db::Dataset q(DB, QStringLiteral("qCase"));
    q.setSql(QStringLiteral("SELECT * FROM `case` ORDER BY ID"));
    q.setWindowed(true);
    q.open();
    const db::Field& name = q.fieldByName(QStringLiteral("Bezeichnung"));
    q.moveTo(1200);
    EXPECT_EQ(name.asString(), QStringLiteral("P1201"));
    // One row goes and one comes, so the count after the refresh is 2000 again. P0 has the lowest
    // name but gets the highest key, which puts it last in the order by ID.
    other.exec(QStringLiteral("DELETE FROM `case` WHERE Bezeichnung = 'P1601'"));
    other.exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('P0')"));
    q.moveTo(1600);
    EXPECT_EQ(name.asString(), QString()) << "deleted on the other node before it was read here";
    cluster.kill(0);
    // Row 1800 has not been read before the node is killed, so its value can't come from a window
    // held already.
    q.moveTo(1800);
    EXPECT_THROW(name.asString(), db::Error);
    DB.reconnect();
    // The list still has the keys of the first open, P1601 included, so position 1800 is P1801.
    // After the refresh that record is one place further up, and the dataset has to follow it by
    // its key.
    EXPECT_EQ(name.asString(), QStringLiteral("P1801"));
    q.refresh();
    EXPECT_EQ(q.recordCount(), NumberedPackages);
    EXPECT_EQ(name.asString(), QStringLiteral("P1801")) << "the refresh keeps the current record";
    q.last();
    EXPECT_EQ(name.asString(), QStringLiteral("P0"));
}

} // namespace
