// The program on a Galera cluster, its host name listing the three nodes: a node killed under it, two workstations
// on two nodes editing one component, causal reads between nodes, and a list of servers of which the first does not
// answer.
#include "app/fMain.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "db/ServerList.h"
#include "support/GaleraCluster.h"
#include "support/MainWindowFixture.h"
#include "support/MariaDbServer.h"
#include "ui/DBEdit.h"

#include <QAbstractButton>
#include <QTest>
#include <optional>

using namespace testsupport;

namespace {

// The main window started on the cluster, connected to the first node of its list; the test has the cluster
// alone, as it kills a node.
class ClusterWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(FCluster.emplace(GaleraCluster::Use::Alone));
        MainWindowFixture::SetUp();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        FCluster.reset(); // the killed node rejoins
    }
    Engine engine() const override { return Engine::Mysql; }
    GaleraCluster& cluster() { return *FCluster; }
    int linesStartingWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : logLines())
            count += line.section(QLatin1Char(' '), 1).startsWith(text) ? 1 : 0;
        return count;
    }

private:
    std::optional<GaleraCluster> FCluster;
};

} // namespace

// The node the program works on dies (kill -9) while a component is being edited; the save that meets the loss
// fails and keeps the input, the tick makes a new link to the next node, and the second save stores the edit
// there once.
TEST_F(ClusterWindowTest, ANodeKilledUnderTheProgramLeavesItWorkingOnTheNextNode)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_EQ(frm().DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(0)));
    EXPECT_GT(linesStartingWith(QStringLiteral("Database server: 127.0.0.1:%1").arg(cluster().port(0))), 0);
    ASSERT_EQ(frm().qBauteil.recordCount(), 1);
    auto* name = frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit24"));
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("-neu"));
    ASSERT_EQ(frm().qBauteil.state(), db::DatasetState::Edit);

    cluster().kill(0);
    auto* save = frm().findChild<QAbstractButton*>(QStringLiteral("spBSave"));
    save->click();
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Edit) << "the failed save keeps the input";
    frm().tmrBackgroundTimer();
    EXPECT_FALSE(frm().DB.linkLost());
    EXPECT_EQ(frm().DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(1)));
    EXPECT_EQ(linesStartingWith(QStringLiteral("Database Reconnected.")), 1);
    EXPECT_EQ(linesStartingWith(QStringLiteral("Database server: 127.0.0.1:%1").arg(cluster().port(1))), 1);
    EXPECT_EQ(name->text(), "BC547-neu");
    save->click();
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Browse);

    db::Connection third; // another workstation, on the third node
    cluster().configure(third, 2, database().database());
    third.connect();
    EXPECT_EQ(db::queryValue(third, QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), 1);
    EXPECT_EQ(db::queryValue(third, QStringLiteral("SELECT Bezeichnung FROM bauteil")).toString(), "BC547-neu");
}

// A node cut off from the others still answers, but takes no statements: the tick notices it, the program goes on
// through a node of the cluster, and a new start passes the cut-off node over.
TEST_F(ClusterWindowTest, ANodeCutOffFromTheClusterIsLeftForOneThatBelongsToIt)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    frm().Aktualisieren();
    ASSERT_EQ(frm().DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(0)));
    auto* name = frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit24"));
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("-neu"));

    cluster().isolate(0);
    frm().tmrBackgroundTimer(); // notices the node is not ready
    frm().tmrBackgroundTimer(); // connects anew
    EXPECT_EQ(frm().DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(1)));
    EXPECT_EQ(linesStartingWith(QStringLiteral("Database Reconnected.")), 1);
    EXPECT_EQ(name->text(), "BC547-neu");
    frm().findChild<QAbstractButton*>(QStringLiteral("spBSave"))->click();
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Browse);

    db::Connection fresh; // a program started now, its list naming the cut-off node first
    configureMysqlServer(fresh);
    fresh.database = database().database();
    fresh.connect();
    EXPECT_EQ(fresh.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(1)));
    EXPECT_EQ(db::queryValue(fresh, QStringLiteral("SELECT Bezeichnung FROM bauteil")).toString(), "BC547-neu");
}

// Two workstations on two nodes edit the same component: the second save meets the other's commit (the row no
// longer as read) and asks; keeping on editing writes nothing, writing mine stores it once on every node.
TEST_F(ClusterWindowTest, TheSecondSaveOnAnotherNodeAsksAndLosesNothing)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    frm().Aktualisieren();
    ASSERT_EQ(frm().DB.serverName(), QStringLiteral("127.0.0.1:%1").arg(cluster().port(0)));
    ASSERT_EQ(frm().qBauteil.recordCount(), 1);
    db::Connection other; // the second workstation, on the second node
    cluster().configure(other, 1, database().database());
    other.connect();
    const auto stored = [&](const char* column) {
        return db::queryValue(other, QStringLiteral("SELECT %1 FROM bauteil").arg(QLatin1String(column))).toString();
    };

    auto* name = frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit24"));
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("-A"));
    other.exec(QStringLiteral("UPDATE bauteil SET Beschreibung = 'von B'"));
    auto* save = frm().findChild<QAbstractButton*>(QStringLiteral("spBSave"));

    dialogs().answerVersion(ui::VersionChoice::Keep);
    save->click();
    ASSERT_EQ(dialogs().comparisons().size(), 1u);
    EXPECT_TRUE(dialogs().comparisons().back().theirs.contains(QStringLiteral("von B")));
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Edit);
    EXPECT_EQ(name->text(), "BC547-A");
    EXPECT_EQ(stored("Bezeichnung"), "BC547") << "nothing written over the other's change";
    EXPECT_EQ(stored("Beschreibung"), "von B");

    dialogs().answerVersion(ui::VersionChoice::WriteMine);
    save->click();
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Browse);
    EXPECT_EQ(stored("Bezeichnung"), "BC547-A");
    EXPECT_EQ(db::queryValue(other, QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), 1);
}

// Galera applies another node's commit a moment later; the program's sessions wait for it before they read.
TEST(GaleraNodes, AReadOnAnotherNodeSeesWhatWasJustCommittedThere)
{
    GaleraCluster cluster;
    TestDatabase database(Engine::Mysql);
    db::Connection writer, reader;
    cluster.configure(writer, 0, database.database());
    cluster.configure(reader, 1, database.database());
    writer.connect();
    reader.connect();
    EXPECT_EQ(db::queryValue(reader, QStringLiteral("SELECT @@SESSION.wsrep_sync_wait")).toInt(), 3);
    int missed = 0;
    for (int i = 0; i < 200; ++i) {
        writer.exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES (:name)"),
                    {{QStringLiteral("name"), QStringLiteral("K%1").arg(i)}});
        const long long id = writer.lastInsertId();
        missed += db::queryValue(reader, QStringLiteral("SELECT COUNT(*) FROM kiste WHERE ID = :id"),
                                 {{QStringLiteral("id"), id}})
                      .toInt() == 0;
    }
    EXPECT_EQ(missed, 0);
}

// Of the servers a host name lists, the first that answers serves; a reconnect starts after it and comes round
// to it again when the others do not answer. A single server behaves as it always did.
TEST(ServerListOnMariaDb, ConnectsToTheFirstServerThatAnswers)
{
    db::Connection probe;
    configureMysqlServer(probe);
    const QString server = QStringLiteral("%1:%2").arg(probe.hostName).arg(probe.port);
    db::Connection connection;
    configureMysqlServer(connection);
    connection.hostName = QStringLiteral("%1:%2,%3").arg(probe.hostName).arg(freeLoopbackPort()).arg(server);
    connection.connect();
    EXPECT_EQ(connection.serverName(), server);
    EXPECT_EQ(db::queryValue(connection, QStringLiteral("SELECT @@SESSION.wsrep_sync_wait")).toInt(), 0)
        << "not a Galera node: the session as it was";
    connection.reconnect();
    EXPECT_EQ(connection.serverName(), server);
}

TEST(ServerList, ReadsEveryFormOfTheHostName)
{
    const struct
    {
        const char* hostName;
        QStringList servers;
    } cases[] = {
        {"db1", {"db1:3306"}},
        {"db1,db2:3307,db3", {"db1:3306", "db2:3307", "db3:3306"}},
        {" db1 , ,db2 ", {"db1:3306", "db2:3306"}},
        {"[::1]:3307,::1", {"[::1]:3307", "[::1]:3306"}},
        {"", {":3306"}},
    };
    for (const auto& c : cases) {
        QStringList servers;
        for (const db::ServerAddress& server : db::serverList(QString::fromUtf8(c.hostName), 3306))
            servers << server.text();
        EXPECT_EQ(servers, c.servers) << c.hostName;
    }
}
