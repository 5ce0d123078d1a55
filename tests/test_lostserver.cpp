// A database server that goes away while the program runs and comes back, and one that never answers.
#include "app/fMain.h"
#include "core/uErrMessages.h"
#include "db/Error.h"
#include "debug/DebugPage.h"
#include "editing/ComponentPage.h"
#include "editing/SupplierSubPage.h"
#include "support/MainWindowFixture.h"
#include "support/MariaDbServer.h"
#include "support/SilentListener.h"
#include "ui/DBEdit.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using testsupport::Engine;

namespace {

// The main window on a MariaDB server of the test's own, which the test stops, starts, freezes and thaws.
class OwnServerTest : public testsupport::OnOwnServer<testsupport::MainWindowFixture>
{
protected:
    Engine engine() const override { return Engine::Mysql; }

    void save() { frm().findChild<QAbstractButton*>(QStringLiteral("spBSave"))->click(); }
    int linesStartingWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : logLines())
            count += line.section(QLatin1Char(' '), 1).startsWith(text) ? 1 : 0;
        return count;
    }
};

// How the program first meets the server's absence: at the next tick, or at the user's save.
struct Loss
{
    const char* name;
    bool savedWhileGone;
};

class LostServerTest : public OwnServerTest, public ::testing::WithParamInterface<Loss>
{
};

} // namespace

TEST_P(LostServerTest, PendingEditSurvivesARestartOfTheServerAndIsSavedAfterwards)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_EQ(frm().qBauteil.recordCount(), 1);
    auto* name = frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit24"));
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral("-neu"));
    ASSERT_EQ(frm().qBauteil.state(), db::DatasetState::Edit);

    server().stop();
    if (GetParam().savedWhileGone) {
        save();
        EXPECT_EQ(linesStartingWith(QStringLiteral("E: ")), 1);
    }
    frm().tmrBackgroundTimer();
    frm().tmrBackgroundTimer();
    EXPECT_EQ(linesStartingWith(QStringLiteral("Error: Lost connection to the database! ")), 1);
    EXPECT_EQ(frm().PendingErrors.count(QStringLiteral("Error: Lost connection to the database! ")), 1);
    EXPECT_TRUE(frm().DB.linkLost());
    for (db::Dataset* dataset :
         {&frm().qAdr, &frm().qCase, &frm().qKiste, &frm().qTyp, &frm().qBauteil, &frm().qBestell})
        EXPECT_TRUE(dataset->active()) << dataset->name().toStdString();
    EXPECT_EQ(frm().qBauteil.recordCount(), 1);
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Edit);
    EXPECT_EQ(name->text(), "BC547-neu");

    server().resume();
    frm().tmrBackgroundTimer();
    EXPECT_FALSE(frm().DB.linkLost());
    EXPECT_EQ(linesStartingWith(QStringLiteral("Database Reconnected.")), 1);
    save();
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Browse);
    checkDB().reconnect();
    db::Dataset check(checkDB(), QStringLiteral("qCheck"), true);
    check.setSql(QStringLiteral("SELECT Bezeichnung FROM bauteil"));
    check.open();
    EXPECT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.fieldByName(QStringLiteral("Bezeichnung")).asString(), "BC547-neu");
    EXPECT_EQ(linesStartingWith(QStringLiteral("E: ")), GetParam().savedWhileGone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LostServerTest,
                         ::testing::Values(Loss{"NoticedByTheTimer", false}, Loss{"NoticedBySaving", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the server is gone, every painted type path and every keystroke fails with the loss message: the tick's
// line is the only report of it.
TEST_F(OwnServerTest, DisplayTextsFailingWhileTheServerIsGoneAddNoReports)
{
    checkDB().exec(QStringLiteral("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (1, 0, 'Transistoren')"));
    for (const char* name : {"BC547", "BC548", "BC549"})
        checkDB().exec(
            QStringLiteral("INSERT INTO bauteil (Bezeichnung, tree_typ_ID) VALUES ('%1', 1)").arg(QLatin1String(name)));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_EQ(frm().qBauteil.recordCount(), 3);

    server().stop();
    frm().tmrBackgroundTimer();
    frm().grab();
    QTest::keyClicks(frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit24")), QStringLiteral("xy"));
    frm().grab();
    EXPECT_EQ(linesStartingWith(QStringLiteral("Error: Lost connection to the database! ")), 1);
    EXPECT_EQ(linesStartingWith(QStringLiteral("E: ")), 0) << logLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
    server().resume();
    frm().tmrBackgroundTimer();
    EXPECT_FALSE(frm().DB.linkLost());
}

// A move to another component while the server is gone cannot fetch its stock entries; once the link is new,
// they are there without another move.
TEST_F(OwnServerTest, DetailsOfAComponentChosenWhileTheServerWasGoneAreFetchedAfterTheReconnect)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'A1'), (2, 'A2')"));
    checkDB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Menge) VALUES (1, 5), (2, 7)"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_EQ(frm().qBLager.fieldByName(QStringLiteral("Menge")).asInteger(), 5);

    server().stop();
    frm().tmrBackgroundTimer();
    try {
        frm().qBauteil.next();
    } catch (const db::Error&) {
        uErrMessages::ClearTrace(); // the failed detail query of the move; reported like any handler's failure
    }
    ASSERT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "A2");
    server().resume();
    frm().tmrBackgroundTimer();
    ASSERT_FALSE(frm().DB.linkLost());
    ASSERT_TRUE(frm().qBLager.active());
    EXPECT_EQ(frm().qBLager.recordCount(), 1);
    EXPECT_EQ(frm().qBLager.fieldByName(QStringLiteral("Menge")).asInteger(), 7);
}

// The new link reads the component's details anew, but not a supplier entry being edited: a component without
// stock entries used to have all of its details closed, and the pending input with them.
TEST_F(OwnServerTest, APendingSupplierEntryEditIsSavedOnceAfterTheReconnect)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'A1')"));
    checkDB().exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, BestellNr) VALUES (1, 'R-1')"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBAdr);
    auto* number = frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit27"));
    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClicks(number, QStringLiteral("-neu"));
    ASSERT_EQ(frm().qBAdr.state(), db::DatasetState::Edit);

    server().stop();
    frm().tmrBackgroundTimer();
    server().resume();
    frm().tmrBackgroundTimer();
    ASSERT_FALSE(frm().DB.linkLost());
    EXPECT_EQ(frm().qBAdr.state(), db::DatasetState::Edit);
    EXPECT_EQ(number->text(), "R-1-neu");
    frm().findChild<QAbstractButton*>(QStringLiteral("spBSave2"))->click();
    EXPECT_EQ(frm().qBAdr.state(), db::DatasetState::Browse);
    checkDB().reconnect();
    db::Dataset check(checkDB(), QStringLiteral("qCheck"), true);
    check.setSql(QStringLiteral("SELECT BestellNr FROM bauteiladr"));
    check.open();
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.field(0).asString(), "R-1-neu");
    EXPECT_EQ(linesStartingWith(QStringLiteral("E: ")), 0) << logLines().join(QLatin1Char('\n')).toStdString();
}

// A server that stops answering in the middle of the run (its process frozen) makes the tick's question fail
// after its own few seconds, not after the read timeout of statements (here ten minutes, so the test would run
// into its time limit): the link counts as lost, and once the server answers again the tick makes a new one.
// Statements keep their read timeout: the question does not shorten it.
TEST_F(OwnServerTest, TicksQuestionToAServerThatStopsAnsweringGivesUpBeforeTheReadTimeout)
{
    frm().DB.timeouts.readSeconds = 600;
    frm().DB.timeouts.pingSeconds = 1;
    frm().DB.reconnect();
    frm().tmrBackgroundTimer();
    ASSERT_FALSE(frm().DB.linkLost());
    EXPECT_NO_THROW(frm().DB.exec(QStringLiteral("DO SLEEP(2)")));

    server().freeze();
    frm().tmrBackgroundTimer();
    EXPECT_TRUE(frm().DB.linkLost());
    server().thaw();
    frm().tmrBackgroundTimer();
    EXPECT_FALSE(frm().DB.linkLost());
    frm().qAdr.close();
    frm().qAdr.open();
    EXPECT_TRUE(frm().qAdr.active());
    EXPECT_EQ(linesStartingWith(QStringLiteral("Error: Lost connection to the database! ")), 1);
}

// A server that accepts the connection and never answers: connecting gives up after the connect timeout with
// an error, instead of waiting for ever.
TEST(SilentServerTest, ConnectingGivesUpWithinTheConnectTimeout)
{
    const testsupport::SilentListener listener;
    db::Connection DB;
    DB.protocol = QStringLiteral("mysql-5");
    DB.hostName = QStringLiteral("127.0.0.1");
    DB.port = listener.port();
    DB.database = QStringLiteral("teilvorrat");
    DB.user = QStringLiteral("teilvorrat");
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(DB.connect(), db::Error);
    EXPECT_LT(waited.elapsed(), 3 * 1000 * qint64(DB.timeouts.connectSeconds));
    EXPECT_FALSE(DB.connected());
}
