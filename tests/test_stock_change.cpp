// The one path of every stock quantity change (src/stock) and the dataset hook it writes typed quantities through,
// on a real SQLite file and a real MariaDB server.

#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "db/WriteConflict.h"
#include "stock/StockChange.h"
#include "support/Databases.h"

using namespace testsupport;

namespace {

// Seeds two stock entries of component 1 in box 5: entry 10 with quantity 10 and a remark, entry
// 11 with NULL in both. Component 2 has no entry, so a test can add its first one.
class StockChangeTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'R 1k'), (2, 'C 10n')");
        DB().exec("INSERT INTO kiste (ID, Bezeichnung) VALUES (5, 'Kiste A')");
        DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Kiste_ID, Menge, Bemerkung) VALUES "
                  "(10, 1, 5, 10, 'oben'), (11, 1, 5, NULL, NULL)");
    }
    // Reads the table itself, not a dataset's row, so it shows what was really written. The column
    // name is spliced into the SQL because an identifier can't be bound; pass literals only.
    QVariant stored(int entry, const char* column = "Menge")
    {
        return db::queryValue(DB(), QStringLiteral("SELECT %1 FROM bauteillager WHERE ID = :id").arg(column),
                              db::keyParam(entry));
    }
    // The stock entries as a page holds them, writing "Menge" through the stock's path.
    std::unique_ptr<db::Dataset> stockEntries(db::Connection& connection)
    {
        // Sorted by ID, the dataset starts on entry 10, which the tests edit without locating it
        // first.
        auto dataset = std::make_unique<db::Dataset>(connection, QStringLiteral("qBLager"));
        dataset->setSql(QStringLiteral("SELECT * FROM bauteillager ORDER BY ID"));
        dataset->open();
        stock::writeQuantityApart(*dataset);
        return dataset;
    }
};

TEST_P(StockChangeTest, AddingAndTakingOutNameTheQuantitiesAndNeverGoBelowZeroOrIntoAnotherComponentsEntry)
{
    struct Case
    {
        const char* name;
        int entry, component;
        qint64 quantity;
        bool changed;
        qint64 before, after; // when changed
        qint64 left;          // the entry's quantity afterwards
    };
    // The rows build on each other, so their order matters: entry 10 goes 10 - 3 = 7, 7 - 7 = 0,
    // refuses -1 at 0, then 0 + 4 = 4. Component 0 matches any component. Entry 11's NULL counts
    // as 0, and the missing entry 99 also reads back as 0.
    const Case cases[] = {
        {"taken out", 10, 1, -3, true, 10, 7, 7},
        {"all of it", 10, 1, -7, true, 7, 0, 0},
        {"more than there is", 10, 1, -1, false, 0, 0, 0},
        {"added, any component", 10, 0, 4, true, 0, 4, 4},
        {"into another component's entry", 10, 2, 4, false, 0, 0, 4},
        {"into a missing entry", 99, 0, 4, false, 0, 0, 0},
        {"to an empty quantity", 11, 1, 2, true, 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<stock::Quantities> done = stock::addQuantity(DB(), c.entry, c.component, c.quantity);
        // Ends the whole test, since later rows start from the quantity this one should have left.
        ASSERT_EQ(done.has_value(), c.changed);
        if (done) {
            EXPECT_EQ(std::pair(done->before, done->after), std::pair(c.before, c.after));
        }
        EXPECT_EQ(stored(c.entry).toLongLong(), c.left);
    }
}

TEST_P(StockChangeTest, ATypedQuantityIsWrittenThroughTheStockPathAndOnlyWhenItChanged)
{
    auto entries = stockEntries(DB());
    entries->edit();
    entries->fieldByName("Menge").setAsInteger(25);
    EXPECT_EQ(entries->fieldByName("Menge").oldValue().toInt(), 10) << "the value as read stays while editing";
    entries->post();
    EXPECT_EQ(stored(10).toInt(), 25);
    EXPECT_EQ(entries->fieldByName("Menge").asInteger(), 25);

    // Another workstation books 5 meanwhile; this one then overwrites its remark only: the booking stays.
    db::Connection other;
    database().configure(other);
    other.connect();
    // Raises the stored quantity from 25 to 30 while the dataset still holds 25; that difference
    // makes the plain post below conflict.
    ASSERT_TRUE(stock::addQuantity(other, 10, 1, 5));
    entries->edit();
    entries->fieldByName("Bemerkung").setAsString("unten");
    EXPECT_THROW(entries->post(), db::WriteConflict);
    entries->postOverwriting();
    EXPECT_EQ(stored(10, "Bemerkung").toString(), "unten");
    EXPECT_EQ(stored(10).toInt(), 30) << "a quantity read before the booking is not written back";

    // A new stock entry with its quantity.
    entries->append();
    entries->fieldByName("Bauteil_ID").setAsInteger(2);
    entries->fieldByName("Menge").setAsInteger(8);
    entries->post();
    // The new ID is taken from the dataset's current row, so this also needs the post to leave the
    // generated key there.
    EXPECT_EQ(stored(entries->fieldByName("ID").asInteger()).toInt(), 8);
}

TEST_P(StockChangeTest, AQuantityChangedAloneStillChecksTheRowAsRead)
{
    auto entries = stockEntries(DB());
    db::Connection other;
    database().configure(other);
    other.connect();
    // Only the remark changes here and only the quantity is edited below, so the conflict can't
    // come from comparing quantities.
    other.exec("UPDATE bauteillager SET Bemerkung = 'anders' WHERE ID = 10");
    entries->edit();
    entries->fieldByName("Menge").setAsInteger(1);
    EXPECT_THROW(entries->post(), db::WriteConflict);
    EXPECT_EQ(stored(10).toInt(), 10);
}

// The hook runs in the write's transaction: when it fails, the record's own write is rolled back with it.
TEST_P(StockChangeTest, AFailingWriteHookRollsTheRecordsWriteBack)
{
    auto entries = stockEntries(DB());
    entries->writeDependants = [](db::Dataset& d) {
        // Written over the dataset's own connection, so it belongs to the same transaction.
        // Throwing afterwards means two writes must vanish: the remark of entry 10 and this one on
        // entry 11.
        d.connection().exec("UPDATE bauteillager SET Bemerkung = 'vom Haken' WHERE ID = 11");
        throw db::Error(QStringLiteral("abgelehnt"));
    };
    entries->edit();
    entries->fieldByName("Bemerkung").setAsString("neu");
    EXPECT_THROW(entries->post(), db::Error);
    EXPECT_EQ(stored(10, "Bemerkung").toString(), "oben");
    EXPECT_TRUE(stored(11, "Bemerkung").isNull());
    EXPECT_TRUE(entries->editing()) << "the input is kept";
}

// TEST_P bodies run only for instantiated parameters, so a new fixture needs such a line too.
TV_ON_BOTH_ENGINES(StockChangeTest);

} // namespace
