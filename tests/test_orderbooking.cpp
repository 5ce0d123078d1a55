// Booking on the order page when the database does not go along: a commit that fails, another workstation that
// booked or changed the order first, tables that cannot roll back; and the state filter while an order is being
// edited.
#include "db/Dataset.h"
#include "debug/DebugPage.h"
#include "orders/OrderPage.h"
#include "orders/StateSquare.h"
#include "support/GaleraCluster.h"
#include "support/OrderFixture.h"
#include "ui/SpeedButton.h"

#include <QListWidget>
#include <QPushButton>
#include <optional>

using namespace testsupport;

namespace {

class OrderBookingTest : public OrderFixture
{
protected:
    db::Dataset& orders() { return frm().qBestell; }
    int status() { return orders().fieldByName(QStringLiteral("Status")).asInteger(); }
    int stock() { return value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(); }
    int storedOrders() { return value(QStringLiteral("SELECT COUNT(*) FROM bestellen")).toInt(); }
    bool canBook() { return page().btnBestellLagerBuch->isEnabled(); }
    // The IDs of the orders the page holds.
    QList<int> shownOrders()
    {
        QList<int> ids;
        for (int row = 0; row < orders().recordCount(); ++row) {
            db::Dataset::RowScope scope(orders(), row);
            ids << orders().fieldByName(QStringLiteral("ID")).asInteger();
        }
        return ids;
    }
    void write(const char* name, const QVariant& value)
    {
        db::Field& field = orders().fieldByName(QString::fromUtf8(name));
        const bool locked = field.readOnly;
        field.readOnly = false;
        field.setValue(value);
        field.readOnly = locked;
    }
    // Every commit that follows a change of a stock quantity fails (a deferred foreign key the change breaks),
    // after the booking's writes went through; SQLite then keeps the transaction open for the rollback.
    void refuseCommits()
    {
        for (const char* sql :
             {"CREATE TABLE fk_parent (ID INTEGER PRIMARY KEY)",
              "CREATE TABLE fk_child (Parent_ID INTEGER REFERENCES fk_parent (ID) DEFERRABLE INITIALLY DEFERRED)",
              "CREATE TRIGGER refuse_commit AFTER UPDATE ON bauteillager BEGIN INSERT INTO fk_child VALUES (1); END"})
            checkDB().exec(QString::fromUtf8(sql));
        frm().DB.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    void allowCommits() { checkDB().exec(QStringLiteral("DROP TRIGGER refuse_commit")); }
};

} // namespace

TEST_F(OrderBookingTest, AFailedCommitShowsTheStoredOrderWithTheInputBack)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 1)"});
    refuseCommits();
    showOrderPage();
    gotoOrder(300);
    page().stateSquares[2]->onClick(); // "G": delivered, pending
    ASSERT_TRUE(canBook());
    click("btnBestellLagerBuch");
    EXPECT_TRUE(reported(QStringLiteral("FOREIGN KEY constraint failed")));
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(stored(300, "Status").toInt(), 1);
    EXPECT_EQ(orders().state(), db::DatasetState::Edit) << "the pending state is kept";
    EXPECT_EQ(status(), 2);
    EXPECT_TRUE(canBook());
    click("spOAbort");
    EXPECT_EQ(status(), 1) << "the page holds what the database holds";

    allowCommits();
    page().stateSquares[2]->onClick();
    click("btnBestellLagerBuch");
    EXPECT_EQ(stock(), 9);
    EXPECT_EQ(stored(300, "Status").toInt(), 3);
    EXPECT_EQ(status(), 3);
}

TEST_F(OrderBookingTest, ANewOrderWhoseBookingFailedKeepsNoKeyTheDatabaseDidNotGive)
{
    refuseCommits();
    showOrderPage();
    click("spONew");
    write("Bauteil_ID", 1);
    write("BauteilLager_ID", 100);
    write("Menge", 4);
    write("Status", 2);
    ASSERT_TRUE(canBook());
    click("btnBestellLagerBuch");
    EXPECT_TRUE(reported(QStringLiteral("FOREIGN KEY constraint failed")));
    EXPECT_EQ(storedOrders(), 0);
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(orders().state(), db::DatasetState::Insert) << "still a new order, with its input";
    EXPECT_TRUE(orders().fieldByName(QStringLiteral("ID")).isNull());
    EXPECT_EQ(orders().fieldByName(QStringLiteral("Menge")).asInteger(), 4);
    EXPECT_EQ(status(), 2);

    allowCommits();
    click("btnBestellLagerBuch");
    EXPECT_EQ(storedOrders(), 1);
    EXPECT_EQ(stock(), 9);
    const int id = orders().fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(stored(id, "Status").toInt(), 3) << "the page's key is the stored order's";
    EXPECT_EQ(shownOrders(), QList<int>({id}));
}

TEST_F(OrderBookingTest, TheStateFilterLeavesAnOrderBeingEditedAsItIs)
{
    addOrders({"INSERT INTO bestellen (ID, Status) VALUES (300, 1), (301, 2)"});
    showOrderPage();
    gotoOrder(300);
    page().stateSquares[2]->onClick();
    dialogs().expectMessage();
    click("spBestelltFilter");
    EXPECT_FALSE(page().spBestelltFilter->down());
    EXPECT_FALSE(orders().filtered());
    EXPECT_EQ(orders().state(), db::DatasetState::Edit);
    EXPECT_EQ(status(), 2);
    EXPECT_EQ(stored(300, "Status").toInt(), 1) << "nothing is saved";
    click("spOAbort");

    click("spONew");
    dialogs().expectMessage();
    click("spBestelltFilter");
    EXPECT_EQ(orders().state(), db::DatasetState::Insert) << "the new order is not dropped";
    EXPECT_EQ(orders().recordCount(), 3);
    ASSERT_FALSE(dialogs().calls().empty());
    EXPECT_TRUE(dialogs().calls().back().text.contains(QStringLiteral("erst speichern oder verwerfen")));
    expectNoReport();
}

namespace {

class OrderBookingOnMariaDb : public OrderBookingTest
{
protected:
    Engine engine() const override { return Engine::Mysql; }
};

} // namespace

TEST_F(OrderBookingOnMariaDb, TablesThatCannotRollBackAreNotBookedInto)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2)"});
    checkDB().exec(QStringLiteral("ALTER TABLE bauteillager ENGINE = MyISAM"));
    reconnect();
    showOrderPage();
    gotoOrder(300);
    click("btnBestellLagerBuch");
    EXPECT_TRUE(reported(QStringLiteral("die Tabelle bauteillager kann Änderungen nicht zurücknehmen")));
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(stored(300, "Status").toInt(), 2);
    EXPECT_EQ(status(), 2);

    checkDB().exec(QStringLiteral("ALTER TABLE bauteillager ENGINE = InnoDB"));
    reconnect();
    gotoOrder(300);
    click("btnBestellLagerBuch");
    EXPECT_EQ(stock(), 9);
    EXPECT_EQ(stored(300, "Status").toInt(), 3);
}

namespace {

class OrderChangedElsewhere : public OrderBookingTest, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
};

// What another workstation did to the delivered order 300 (4 pieces into stock entry 100, which holds 5) after
// this page read it, and how the order stands then.
struct OtherChange
{
    const char* name;
    std::vector<const char*> statements;
    int status;
    int quantity;
};

} // namespace

// Nothing is booked, no question of which version stands is asked, and the page shows the order as stored: a
// delivered order can then be booked with what it now holds.
TEST_P(OrderChangedElsewhere, NothingIsBookedAndTheOrderIsShownAsItNowStands)
{
    const OtherChange changes[] = {
        {"booked it",
         {"UPDATE bauteillager SET Menge = Menge + 4 WHERE ID = 100", "UPDATE bestellen SET Status = 3 WHERE ID = 300"},
         3,
         4},
        {"changed its quantity", {"UPDATE bestellen SET Menge = 6 WHERE ID = 300"}, 2, 6},
    };
    for (const OtherChange& change : changes) {
        SCOPED_TRACE(change.name);
        checkDB().exec(QStringLiteral("DELETE FROM bestellen"));
        checkDB().exec(QStringLiteral("UPDATE bauteillager SET Menge = 5 WHERE ID = 100"));
        addOrders(
            {"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2)"});
        frm().tabDebug->lstDebug->clear();
        showOrderPage();
        gotoOrder(300);
        for (const char* sql : change.statements)
            checkDB().exec(QString::fromUtf8(sql));
        const int theirStock = stock();

        click("btnBestellLagerBuch");
        EXPECT_TRUE(reported(QStringLiteral("an einem anderen Arbeitsplatz geändert")));
        EXPECT_TRUE(dialogs().comparisons().empty()) << "no save conflict during a booking";
        EXPECT_EQ(stock(), theirStock);
        EXPECT_EQ(stored(300, "Status").toInt(), change.status);
        EXPECT_EQ(stored(300, "Menge").toInt(), change.quantity) << "the other's change stands";
        EXPECT_EQ(orders().state(), db::DatasetState::Browse);
        EXPECT_EQ(orders().fieldByName(QStringLiteral("ID")).asInteger(), 300);
        EXPECT_EQ(status(), change.status) << "the order as it now is";
        EXPECT_EQ(orders().fieldByName(QStringLiteral("Menge")).asInteger(), change.quantity);
        EXPECT_EQ(canBook(), change.status == 2);
        if (!canBook())
            continue;
        click("btnBestellLagerBuch");
        EXPECT_EQ(stock(), theirStock + change.quantity);
        EXPECT_EQ(stored(300, "Status").toInt(), 3);
    }
}

TV_ON_BOTH_ENGINES(OrderChangedElsewhere);

namespace {

// The window on the first node of the cluster, and another workstation on the second.
class OrderBookingOnGalera : public OrderBookingTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(FCluster.emplace());
        OrderBookingTest::SetUp();
        if (HasFatalFailure())
            return;
        FCluster->configure(FOther, 1, database().database());
        FOther.connect();
    }
    void TearDown() override
    {
        FOther.disconnect();
        OrderBookingTest::TearDown();
        FCluster.reset();
    }
    Engine engine() const override { return Engine::Mysql; }
    db::Connection& other() { return FOther; }

private:
    std::optional<GaleraCluster> FCluster;
    db::Connection FOther;
};

} // namespace

// The other node changes the order's quantity while this node's booking has written it but not yet committed: the
// cluster gives the booking up (a certification conflict), and the booking must not run again over the other's
// change, neither booking the quantity the order no longer says nor writing the user's version over it.
TEST_F(OrderBookingOnGalera, AnOrderChangedOnAnotherNodeDuringTheBookingIsNotBookedAgain)
{
    const std::pair<const char*, const char*> cases[] = {{"browsing", nullptr}, {"editing its name", "meins"}};
    addOrders({"INSERT INTO bestellen (ID, Bezeichnung, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES "
               "(300, 'A-Diode', 1, 100, 4, 2)"});
    showOrderPage();
    const auto pageAfterPost = orders().afterPost;
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        checkDB().exec(QStringLiteral("UPDATE bestellen SET Menge = 4, Status = 2 WHERE ID = 300"));
        checkDB().exec(QStringLiteral("UPDATE bauteillager SET Menge = 5 WHERE ID = 100"));
        frm().Aktualisieren();
        frm().tabDebug->lstDebug->clear();
        gotoOrder(300);
        if (input) {
            orders().edit();
            write("Bezeichnung", QString::fromUtf8(input));
        }
        bool changed = false;
        orders().afterPost = [&](db::Dataset& dataset) {
            pageAfterPost(dataset);
            if (!std::exchange(changed, true))
                other().exec(QStringLiteral("UPDATE bestellen SET Menge = 6 WHERE ID = 300"));
        };
        click("btnBestellLagerBuch");
        orders().afterPost = pageAfterPost;
        ASSERT_TRUE(changed);
        EXPECT_TRUE(reported(QStringLiteral("an einem anderen Arbeitsplatz geändert")));
        EXPECT_EQ(stock(), 5);
        EXPECT_EQ(stored(300, "Menge").toInt(), 6);
        EXPECT_EQ(stored(300, "Status").toInt(), 2);
        EXPECT_EQ(stored(300, "Bezeichnung").toString(), "A-Diode");
        EXPECT_EQ(orders().state(), db::DatasetState::Browse);
        EXPECT_EQ(orders().fieldByName(QStringLiteral("Menge")).asInteger(), 6) << "the order as it now is";
    }
}
