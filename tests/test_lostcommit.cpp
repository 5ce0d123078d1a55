// The link to the server breaks while the program's own transaction commits (here an order booked into stock):
// once connected again the program finds out whether the booking arrived and says "gebucht" or "nicht gebucht",
// or, with no server to ask, that the outcome is unknown and where to look. On a server of the test's own that
// is frozen, restarted or stopped at the COMMIT, and on the Galera cluster with the node killed or frozen.
#include "db/CheckedCommit.h"
#include "db/Rows.h"
#include "orders/StockBooking.h"
#include "support/CuttableLink.h"
#include "support/Databases.h"
#include "support/GaleraCluster.h"
#include "support/MariaDbServer.h"
#include "support/OrderFixture.h"

#include <QThread>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using namespace testsupport;

namespace {

constexpr int StockEntry = 100;
constexpr int Component = 1;
constexpr int InStock = 5;
constexpr int Delivered = 7;

// A delivered order of 7 for the stock entry; returns its key.
int deliveredOrder(db::Connection& DB)
{
    DB.exec(QStringLiteral("INSERT INTO bestellen (Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (1, 100, 7, 2)"));
    return int(DB.lastInsertId());
}

// A stock entry holding 5 and a delivered order for it.
int seedOrder(db::Connection& DB)
{
    DB.exec(QStringLiteral("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'BC547')"));
    DB.exec(QStringLiteral("INSERT INTO bauteillager (ID, Bauteil_ID, Menge) VALUES (100, 1, 5)"));
    return deliveredOrder(DB);
}

// Books the order as the order page does: the stock entry's quantity and the order's state in one transaction.
void book(db::Connection& DB, int order, const std::function<void()>& whileBooking = {})
{
    orders::bookIntoStock(
        DB, {order, 2, StockEntry, Delivered, Component},
        [&] {
            if (whileBooking)
                whileBooking();
            DB.exec(QStringLiteral("UPDATE bestellen SET Status = 3 WHERE ID = :id"), {{QStringLiteral("id"), order}});
            return order;
        },
        {});
}

// What the program told the user.
struct Told
{
    QString error;
    bool unknown = false; // the error was OutcomeUnknown
    QString notice;       // the settled notice
    int number = 0;       // the error's engine number

    std::string shown() const
    {
        return QStringLiteral("error %1 \"%2\", notice \"%3\"").arg(number).arg(error, notice).toStdString();
    }
};

// Books with `atCommit` run once, right before the COMMIT.
Told bookCutAtCommit(db::Connection& DB, int order, const std::function<void()>& atCommit)
{
    Told told;
    db::setSettledNotice([&](const QString& text) { told.notice = text; });
    bool cut = false;
    db::setBeforeCheckedCommit([&] {
        if (!std::exchange(cut, true))
            atCommit();
    });
    try {
        book(DB, order);
    } catch (const db::OutcomeUnknown& error) {
        told.error = error.message();
        told.unknown = true;
    } catch (const db::Error& error) {
        told.error = error.message();
        told.number = error.number();
    }
    db::setBeforeCheckedCommit({});
    db::setSettledNotice({});
    return told;
}

// What the database holds: the stock entry's quantity, the order's state, and the tokens by what they say.
struct Held
{
    int stock = 0;
    int state = 0;
    int booked = 0;    // tokens written with a booking
    int notBooked = 0; // tokens written when a lost booking was found missing

    bool operator==(const Held&) const = default;
};

void PrintTo(const Held& held, std::ostream* out)
{
    *out << "stock " << held.stock << ", state " << held.state << ", tokens " << held.booked << "/" << held.notBooked;
}

Held held(db::Connection& DB, int order)
{
    const auto count = [&](int booked) {
        return db::queryValue(DB, QStringLiteral("SELECT COUNT(*) FROM tv_vorgang WHERE Gebucht = :g"),
                              {{QStringLiteral("g"), booked}})
            .toInt();
    };
    return {db::queryValue(DB, QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(),
            db::queryValue(DB, QStringLiteral("SELECT Status FROM bestellen WHERE ID = :id"),
                           {{QStringLiteral("id"), order}})
                .toInt(),
            count(1), count(0)};
}

const Held NotStored{InStock, 2, 0, 1};
const Held Stored{InStock + Delivered, 3, 1, 0};

// The booking's own connection on a database of the server; it gives up on a COMMIT after two silent seconds.
class BookingOnItsServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDatabase = std::make_unique<TestDatabase>(Engine::Mysql);
        FDatabase->configure(DB);
        DB.sqlHourGlass = false;
        DB.timeouts.readSeconds = 2;
        DB.connect();
        order = seedOrder(FDatabase->connection());
    }
    void TearDown() override
    {
        DB.disconnect();
        FDatabase.reset();
    }
    int secondOrder() { return deliveredOrder(FDatabase->connection()); }
    // The database as another workstation reads it now.
    Held heldNow()
    {
        FDatabase->connection().reconnect();
        return held(FDatabase->connection(), order);
    }

    db::Connection DB;
    int order = 0;

private:
    std::unique_ptr<TestDatabase> FDatabase;
};

class LostCommit : public OnOwnServer<BookingOnItsServer>
{
};

} // namespace

// The COMMIT reaches the server, which stores the booking, and its answer is lost with the link: the program,
// connected again, finds the booking and says so instead of reporting the lost link. The workstation has booked
// before, so that the COMMIT is one request (its statement prepared).
TEST_F(LostCommit, ACommitWhoseAnswerIsLostWasStoredAndTheProgramSaysGebucht)
{
    CuttableLink link(server().port());
    DB.disconnect();
    DB.hostName = QStringLiteral("127.0.0.1");
    DB.port = link.port();
    DB.connect();
    book(DB, secondOrder());

    const Told told = bookCutAtCommit(DB, order, [&] { link.cutAfterNextRequest(); });
    EXPECT_EQ(told.error, "");
    EXPECT_TRUE(told.notice.startsWith(
        QStringLiteral("Gebucht: Die Verbindung zum Server 127.0.0.1:%1 ist beim Abschluss abgerissen.")
            .arg(link.port())))
        << told.notice.toStdString();
    EXPECT_TRUE(told.notice.contains(QStringLiteral("die Einlagerung der Bestellung %1 ist angekommen").arg(order)));
    EXPECT_EQ(heldNow(), (Held{InStock + 2 * Delivered, 3, 2, 0}));
}

// The server restarts under the COMMIT: the booking is gone with the old process, the program says "nicht gebucht",
// and booking again stores it once.
TEST_F(LostCommit, AServerRestartedUnderTheCommitHasNotStoredItAndTheBookingCanBeRepeated)
{
    const Told told = bookCutAtCommit(DB, order, [&] {
        server().stop();
        server().resume();
    });
    EXPECT_FALSE(told.unknown);
    EXPECT_TRUE(told.error.startsWith(QStringLiteral("Nicht gebucht: Die Verbindung zum Server")))
        << told.error.toStdString();
    EXPECT_TRUE(told.error.contains(QStringLiteral("ist nicht angekommen und kommt auch nicht mehr an")));
    EXPECT_EQ(told.notice, "");
    EXPECT_EQ(heldNow(), NotStored);

    book(DB, order);
    EXPECT_EQ(heldNow(), (Held{InStock + Delivered, 3, 1, 1}));
}

// No server answers after the cut: nobody can tell, and the message says so in German and where to look.
TEST_F(LostCommit, WithNoServerToAskTheOutcomeIsUnknownAndTheMessageSaysWhereToLook)
{
    const Told told = bookCutAtCommit(DB, order, [&] { server().stop(); });
    EXPECT_TRUE(told.unknown) << told.error.toStdString();
    EXPECT_TRUE(told.error.startsWith(QStringLiteral("Ausgang unbekannt: "))) << told.error.toStdString();
    EXPECT_TRUE(told.error.contains(QStringLiteral("Bitte nicht noch einmal buchen")));
    EXPECT_TRUE(told.error.contains(QStringLiteral("auf der Seite Bestellung")));
    server().resume();
    EXPECT_EQ(heldNow(), (Held{InStock, 2, 0, 0})) << "a server that shut down rolled the open booking back";
}

// A link lost before the COMMIT was sent leaves nothing to look for: nothing was booked, and the message says so.
TEST_F(LostCommit, ALinkLostBeforeTheCommitBookedNothing)
{
    bool cut = false;
    try {
        book(DB, order, [&] {
            if (!std::exchange(cut, true)) {
                server().stop();
                server().resume();
            }
        });
        FAIL() << "a booking on a lost link was reported as done";
    } catch (const db::Error& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Nicht gebucht: Die Verbindung zum Server")))
            << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("bevor die Einlagerung der Bestellung")));
        EXPECT_EQ(error.kind(), db::ErrorKind::LinkLost);
    }
    EXPECT_EQ(heldNow(), (Held{InStock, 2, 0, 0}));
}

namespace {

// The booking's connection names the cluster's three nodes and works on the first; another workstation reads on
// the third. The test has the cluster alone, as it kills or freezes a node.
class LostCommitOnTheCluster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(FCluster.emplace(GaleraCluster::Use::Alone));
        FDatabase = std::make_unique<TestDatabase>(Engine::Mysql);
        FDatabase->configure(DB);
        DB.sqlHourGlass = false;
        DB.timeouts.readSeconds = 2;
        DB.connect();
        ASSERT_EQ(DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(0)));
        order = seedOrder(DB);
        database = FDatabase->database();
        cluster().configure(third, 2, database);
        third.connect();
    }
    void TearDown() override
    {
        DB.disconnect();
        third.disconnect();
        FCluster.reset(); // the killed node rejoins, the frozen one goes on
        FDatabase.reset();
    }
    GaleraCluster& cluster() { return *FCluster; }

    db::Connection DB, third;
    QString database;
    int order = 0;

private:
    std::optional<GaleraCluster> FCluster;
    std::unique_ptr<TestDatabase> FDatabase;
};

} // namespace

// The node dies at the COMMIT: the program goes on through the next node, which has not got the booking, says
// "nicht gebucht", and a second booking there is stored once on every node.
TEST_F(LostCommitOnTheCluster, ANodeKilledUnderTheCommitHasNotStoredItAndTheNextNodeSaysSo)
{
    const Told told = bookCutAtCommit(DB, order, [&] { cluster().kill(0); });
    EXPECT_FALSE(told.unknown);
    EXPECT_TRUE(told.error.startsWith(QStringLiteral("Nicht gebucht: Die Verbindung zum Server 127.0.0.1:%1 ist beim "
                                                     "Abschluss abgerissen.")
                                          .arg(cluster().port(0))))
        << told.shown();
    EXPECT_EQ(DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(1)));
    EXPECT_EQ(held(third, order), NotStored);

    book(DB, order);
    EXPECT_EQ(held(third, order), (Held{InStock + Delivered, 3, 1, 1}));
}

// The node stops answering at the COMMIT and goes on after the program has asked the next node: whichever the
// cluster put first, the late COMMIT or the program's question, what the program said is what every node keeps,
// also after the frozen node has gone on.
TEST_F(LostCommitOnTheCluster, ACommitFrozenOnItsNodeEndsAsTheProgramSaid)
{
    std::thread thawer;
    const Told told = bookCutAtCommit(DB, order, [&] {
        cluster().freeze(0);
        thawer = std::thread([this] {
            QThread::msleep(3500);
            cluster().thaw(0);
        });
    });
    thawer.join();
    ASSERT_FALSE(told.unknown) << told.error.toStdString();
    const bool booked = told.error.isEmpty();
    EXPECT_EQ(booked, !told.notice.isEmpty()) << "either gebucht or nicht gebucht, said once";
    if (!booked) {
        EXPECT_TRUE(told.error.startsWith(QStringLiteral("Nicht gebucht: "))) << told.error.toStdString();
    }
    const Held said = booked ? Stored : NotStored;
    EXPECT_EQ(held(third, order), said);
    QThread::msleep(1000); // the frozen node has gone on and sent whatever it held
    db::Connection first;
    cluster().configure(first, 0, database);
    first.connect();
    EXPECT_EQ(held(first, order), said) << "the node that was frozen";
    EXPECT_EQ(held(third, order), said) << "the late COMMIT did not arrive after the program said otherwise";
}

// The COMMIT reaches the node, which stores the booking and passes it on, and its answer is lost with the link: the
// next node may not have applied it yet when the program asks, and still the program finds it and says "gebucht".
TEST_F(LostCommitOnTheCluster, ACommitWhoseAnswerIsLostIsFoundThroughTheNextNode)
{
    CuttableLink link(cluster().port(0));
    DB.disconnect();
    DB.hostName = QStringLiteral("127.0.0.1:%1,127.0.0.1:%2,127.0.0.1:%3")
                      .arg(link.port())
                      .arg(cluster().port(1))
                      .arg(cluster().port(2));
    DB.connect();
    book(DB, deliveredOrder(DB));

    const Told told = bookCutAtCommit(DB, order, [&] { link.cutAfterNextRequest(); });
    EXPECT_EQ(told.error, "");
    EXPECT_TRUE(told.notice.startsWith(QStringLiteral("Gebucht: "))) << told.notice.toStdString();
    EXPECT_EQ(DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(1)));
    EXPECT_EQ(held(third, order), (Held{InStock + 2 * Delivered, 3, 2, 0}));
}

namespace {

// The order page of the window on a server of the suite's own, every link of the window and of the test through a
// relay the test cuts.
class LostCommitOnThePage : public OnOwnServer<OrderFixture>
{
protected:
    Engine engine() const override { return Engine::Mysql; }
    void SetUp() override
    {
        FSavedPort = qgetenv("TV_MYSQL_PORT");
        FLink = std::make_unique<CuttableLink>(FSavedPort.toInt());
        qputenv("TV_MYSQL_PORT", QByteArray::number(FLink->port()));
        OnOwnServer<OrderFixture>::SetUp();
    }
    void TearDown() override
    {
        OnOwnServer<OrderFixture>::TearDown();
        qputenv("TV_MYSQL_PORT", FSavedPort);
        FLink.reset();
    }
    CuttableLink& link() { return *FLink; }

private:
    QByteArray FSavedPort;
    std::unique_ptr<CuttableLink> FLink;
};

} // namespace

// "In Lager buchen" whose COMMIT loses its answer: the window says that it is booked, and shows it so.
TEST_F(LostCommitOnThePage, TheWindowSaysGebuchtForABookingWhoseAnswerWasLost)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2), "
               "(301, 1, 100, 3, 2)"});
    showOrderPage();
    gotoOrder(301);
    click("btnBestellLagerBuch"); // the window has booked before: its COMMIT is one request
    ASSERT_EQ(stored(301, "Status").toInt(), 3);

    gotoOrder(300);
    bool cut = false;
    db::setBeforeCheckedCommit([&] {
        if (!std::exchange(cut, true))
            link().cutAfterNextRequest();
    });
    dialogs().expectMessage();
    click("btnBestellLagerBuch");
    db::setBeforeCheckedCommit({});
    checkDB().reconnect(); // its link was cut too
    ASSERT_TRUE(cut);
    ASSERT_FALSE(dialogs().calls().empty());
    EXPECT_TRUE(dialogs().calls().back().text.startsWith(QStringLiteral("Gebucht: Die Verbindung zum Server")))
        << dialogs().calls().back().text.toStdString();
    EXPECT_FALSE(reported()) << errorLines().join(u'\n').toStdString();
    EXPECT_EQ(stored(300, "Status").toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(), 5 + 3 + 4);
    EXPECT_EQ(frm().qBestell.fieldByName(QStringLiteral("Status")).asInteger(), 3);
    EXPECT_FALSE(frm().DB.linkLost());
}
