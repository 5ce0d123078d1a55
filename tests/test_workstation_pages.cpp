// The pages of packages, types and components beside another workstation (the fixture's second connection): nothing
// that belongs to a record goes unless the record goes, a tree read anew keeps its place, and no refresh drops an
// edit of a component's details.
#include "editing/CasePage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "editing/TypePage.h"
#include "support/MainWindowFixture.h"
#include "support/PinnedClock.h"
#include "ui/DBEdit.h"
#include "ui/TypeTreeView.h"

#include <QAbstractButton>
#include <QTabWidget>
#include <QTest>

using namespace testsupport;
using db::DatasetState;
using ui::VersionChoice;

namespace {

// Deletes and refreshes packages, types and components in the window while a second connection
// changes the same rows, and checks that nothing is lost halfway. rows() counts what is really
// stored, while the tree and the datasets tell what the user sees; most tests compare the two.
// Refresh tests run once by F5 and once by the tick, both through readAnew(). For the tick,
// startLooking() must come before the other workstation's write, because its first look sets the
// state to compare with.
class WorkstationPages : public BesideAnotherWorkstation
{
protected:
    // The backticks are needed because one of the tables is called case, a reserved word in SQL.
    // The default condition holds for any row and so counts the whole table.
    int rows(const QString& table, const QString& condition = QStringLiteral("1=1"))
    {
        db::Dataset query(checkDB(), QStringLiteral("qCount"), true);
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM `%1` WHERE %2").arg(table, condition));
        query.open();
        return query.field(0).asInteger();
    }
    QAbstractButton& button(const char* name)
    {
        auto* found = frm().findChild<QAbstractButton*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // The tick's look, once its interval has passed; the first one notes what it sees.
    void startLooking()
    {
        frm().RefreshSeconds = 5;
        tick();
    }
    // Moves the clock by exactly one interval, so RefreshSeconds must be set beforehand, as
    // startLooking() does.
    void tick()
    {
        FNow = FNow.addSecs(frm().RefreshSeconds);
        FClock.set(FNow);
        frm().noticeOtherWorkstations();
    }
    void readAnew(bool byTheTick)
    {
        if (byTheTick)
            tick();
        else
            frm().Aktualisieren();
    }

    // Types: two top-level types, a second level, a third level; read by a new connection.
    void seedTypes()
    {
        // Clears the table first, since tests call this once per round and the fixed keys would
        // collide.
        other(QStringLiteral("DELETE FROM tree_typ"));
        other(QStringLiteral("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (1, 0, 'Halbleiter'), "
                             "(2, 1, 'Transistor'), (3, 1, 'Diode'), (4, 0, 'Passiv'), (5, 2, 'NPN')"));
        reconnect();
        frm().pgMain->setCurrentWidget(frm().tabTyp);
    }
    ui::TypeTreeView& tree() { return *frm().tabTyp->tvTyp; }
    // A click on the node, as the user selects a type (its branch opens to show it).
    void clickNode(int key)
    {
        QTreeWidgetItem* node = tree().findNodeByKey(key);
        ASSERT_NE(node, nullptr) << key;
        // Scrolling opens the closed branches above the node and brings it into view; without
        // that, visualItemRect would give no usable place to click.
        tree().scrollToItem(node);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(node).center());
        // The dataset has to follow the selection: the delete button and the text field work on
        // its current record, not on the tree node.
        ASSERT_EQ(frm().qTyp.fieldByName(QStringLiteral("ID")).asInteger(), key);
    }
    // 0 means that no node is selected; the seeded types have keys from 1 up.
    int selectedKey()
    {
        const QTreeWidgetItem* node = tree().selectedNode();
        return node ? ui::TypeTreeView::nodeKey(node) : 0;
    }

private:
    // Must stay above FClock, which is initialised from it: members are set up in the order of
    // their declaration.
    QDateTime FNow{QDate(2026, 5, 6), QTime(7, 0)};
    PinnedClock FClock{FNow};
};

struct DeleteChoice
{
    const char* name;
    VersionChoice choice;
    bool deleted;
};

// Package and picture are two rows in two tables, so a delete that stops at the version question
// must not have removed the picture already.
TEST_P(WorkstationPages, APackageChangedMeanwhileKeepsItsPictureUnlessItIsDeletedItself)
{
    const DeleteChoice choices[] = {
        {"not deleted", VersionChoice::Keep, false},
        {"their version taken", VersionChoice::TakeTheirs, false},
        {"deleted regardless", VersionChoice::WriteMine, true},
    };
    for (const DeleteChoice& c : choices) {
        SCOPED_TRACE(c.name);
        other(QStringLiteral("DELETE FROM `case`"));
        other(QStringLiteral("DELETE FROM foto"));
        other(QStringLiteral("INSERT INTO foto (Bezeichnung, Tabelle) VALUES ('SO8.png', 'case')"));
        // The picture's key is assigned by the database, so it is taken over with a SELECT; foto
        // holds just the one row at this point.
        other(QStringLiteral("INSERT INTO `case` (Foto_ID, Bezeichnung, Pins, SMD) SELECT ID, 'SO8', 8, 1 FROM foto"));
        reconnect();
        frm().pgMain->setCurrentWidget(frm().tabCase);
        // Comes after reconnect(), so the window holds the package without this text and its
        // delete meets a changed row.
        other(QStringLiteral("UPDATE `case` SET Text = 'von B'"));

        dialogs().answer(ui::mbYes);
        dialogs().answerVersion(c.choice);
        button("spCDelete").click();
        EXPECT_EQ(rows(QStringLiteral("case")), c.deleted ? 0 : 1);
        EXPECT_EQ(rows(QStringLiteral("foto")), c.deleted ? 0 : 1) << "the picture goes with its package, not before";
        EXPECT_FALSE(reported()) << logLines().join(u'\n').toStdString();
    }
}

// The change that makes the component's own conditional DELETE miss comes while its dependants go: a trigger of the
// stock entry's delete stands in for another workstation saving the component at that moment.
TEST_P(WorkstationPages, AComponentWhoseDeleteMeetsAChangeKeepsEverythingThatBelongsToIt)
{
    other(QStringLiteral("INSERT INTO foto (Bezeichnung, Tabelle) VALUES ('BC547.png', 'bauteil')"));
    other(QStringLiteral("INSERT INTO bauteil (Foto_ID, Bezeichnung) SELECT ID, 'BC547' FROM foto"));
    other(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Menge) SELECT ID, 5 FROM bauteil"));
    other(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, BestellNr) SELECT ID, 'R-1' FROM bauteil"));
    // Deleting the stock entry fires this within the same delete, so the component's row no longer
    // matches what the window read by the time its own DELETE comes.
    other(QStringLiteral("CREATE TRIGGER stock_entry_gone AFTER DELETE ON bauteillager FOR EACH ROW BEGIN "
                         "UPDATE bauteil SET Library = 'von B' WHERE ID = OLD.Bauteil_ID; END"));
    reconnect();

    dialogs().answer(ui::mbYes);
    dialogs().answerVersion(VersionChoice::Keep);
    button("spBDelete").click();
    ASSERT_EQ(dialogs().comparisons().size(), 1u) << "the user was asked";
    // Stock entry, supplier entry and picture must all be back. The stock entry was certainly
    // deleted in between, since that is what fired the trigger.
    EXPECT_EQ(rows(QStringLiteral("bauteil")), 1);
    EXPECT_EQ(rows(QStringLiteral("bauteillager")), 1);
    EXPECT_EQ(rows(QStringLiteral("bauteiladr")), 1);
    EXPECT_EQ(rows(QStringLiteral("foto")), 1);
    // Even the trigger's own change is gone, which shows that the whole transaction was undone and
    // not just the deletes.
    EXPECT_EQ(rows(QStringLiteral("bauteil"), QStringLiteral("Library IS NULL")), 1) << "all of it rolled back";
    EXPECT_EQ(frm().qBLager.recordCount(), 1);
    EXPECT_FALSE(reported()) << logLines().join(u'\n').toStdString();
}

// Rebuilding the tree creates new nodes, so selection and open branches have to be found again by
// key.
TEST_P(WorkstationPages, ReadingTheTypesAnewKeepsTheCurrentTypeSelectedAndItsBranchOpen)
{
    for (const bool byTheTick : {false, true}) {
        SCOPED_TRACE(byTheTick ? "the tick" : "F5");
        seedTypes();
        startLooking();
        clickNode(3);
        // One write adds a node elsewhere and the next changes the selected type itself, so the
        // refresh must both rebuild the tree and update the text field.
        other(QStringLiteral("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (6, 4, 'Widerstand')"));
        other(QStringLiteral("UPDATE tree_typ SET Text = 'Gleichrichter' WHERE ID = 3"));

        readAnew(byTheTick);
        EXPECT_EQ(tree().nodeCount(), 6);
        EXPECT_EQ(frm().qTyp.fieldByName(QStringLiteral("ID")).asInteger(), 3);
        EXPECT_EQ(selectedKey(), 3);
        EXPECT_EQ(frm().tabTyp->DBEdit22->text(), "Gleichrichter");
        // Type 3 lies under 1, so that branch is open from the click. Type 2 was never opened and
        // must stay closed, which rules out a refresh that simply expands everything.
        EXPECT_TRUE(tree().findNodeByKey(1)->isExpanded());
        EXPECT_FALSE(tree().findNodeByKey(2)->isExpanded());
    }
}

// The answer alone does not decide whether the node goes: what counts is whether the record still
// exists afterwards.
struct TypeDeleteChoice
{
    const char* name;
    VersionChoice choice;
    bool deletedWhileAsked; // the other workstation deletes the type while the question is open
    bool gone;
};

TEST_P(WorkstationPages, ATypeWhoseRecordIsGoneAfterTheDeleteQuestionLeavesTheTree)
{
    const TypeDeleteChoice choices[] = {
        {"not deleted", VersionChoice::Keep, false, false},
        {"their version taken", VersionChoice::TakeTheirs, false, false},
        {"deleted regardless", VersionChoice::WriteMine, false, true},
        {"their version taken, found deleted", VersionChoice::TakeTheirs, true, true},
        {"deleted regardless, found deleted", VersionChoice::WriteMine, true, true},
    };
    for (const TypeDeleteChoice& c : choices) {
        SCOPED_TRACE(c.name);
        seedTypes();
        clickNode(3);
        other(QStringLiteral("UPDATE tree_typ SET Text = 'von B' WHERE ID = 3"));
        // Runs while a dialog is being answered. Confirmation and version question both pass
        // through here, so the type of the call is checked to delete only once the version
        // question is open.
        dialogs().onCall = [&](const ScriptedDialogs::Call& call) {
            if (call.type == ScriptedDialogs::Type::Versions && c.deletedWhileAsked)
                other(QStringLiteral("DELETE FROM tree_typ WHERE ID = 3"));
        };

        dialogs().answer(ui::mbYes);
        dialogs().answerVersion(c.choice);
        button("spTDelete").click();
        // The handler refers to variables of this round, so it is taken off before they go out of
        // scope.
        dialogs().onCall = nullptr;
        EXPECT_EQ(rows(QStringLiteral("tree_typ"), QStringLiteral("ID = 3")), c.gone ? 0 : 1);
        EXPECT_EQ(tree().findNodeByKey(3) == nullptr, c.gone);
        // Five seeded types, four once type 3 has gone; tree and dataset have to agree on it.
        EXPECT_EQ(tree().nodeCount(), c.gone ? 4 : 5);
        EXPECT_EQ(frm().qTyp.recordCount(), c.gone ? 4 : 5);
        EXPECT_FALSE(reported()) << logLines().join(u'\n').toStdString();
    }
}

// The window's tree still shows type 3 without children, so the delete has to look in the database
// for subtypes.
TEST_P(WorkstationPages, ATypeThatGotASubtypeElsewhereIsNotDeletedAndShowsIt)
{
    seedTypes();
    clickNode(3);
    other(QStringLiteral("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (6, 3, 'Schottky')"));

    // No answer is queued, as none may be needed: the delete stops before the confirmation.
    button("spTDelete").click();
    EXPECT_TRUE(dialogs().calls().empty()) << "left alone without a question";
    EXPECT_EQ(rows(QStringLiteral("tree_typ"), QStringLiteral("ID = 3")), 1);
    // The refused delete also brings the subtype into the tree, under 3, so the user can see why
    // the type stayed.
    ASSERT_NE(tree().findNodeByKey(6), nullptr);
    EXPECT_EQ(ui::TypeTreeView::nodeKey(tree().findNodeByKey(6)->parent()), 3);
    EXPECT_EQ(selectedKey(), 3);
}

// Another workstation deletes the component whose stock entry is being edited: reading the components anew would
// move to another one and close the stock entries with the edit. The components wait until the edit is over.
TEST_P(WorkstationPages, ARefreshLeavesTheComponentOfAnEditedStockEntryUntilTheEditIsOver)
{
    for (const bool byTheTick : {false, true}) {
        SCOPED_TRACE(byTheTick ? "the tick" : "F5");
        // Stock entries and components of the round before go first, so that the seed gives the
        // same three components again.
        other(QStringLiteral("DELETE FROM bauteillager"));
        other(QStringLiteral("DELETE FROM bauteil"));
        seed();
        startLooking();
        frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBLager);
        ui::DBEdit* quantity = frm().tabBauteil->tabBLager->DBEdit26;
        quantity->setFocus();
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("7"));
        ASSERT_EQ(frm().qBLager.state(), DatasetState::Edit);
        // Removes the component but not its stock entry, whose edit is still open in the window.
        other(QStringLiteral("DELETE FROM bauteil WHERE Bezeichnung = 'B-Widerstand'"));

        readAnew(byTheTick);
        EXPECT_EQ(frm().qBLager.state(), DatasetState::Edit);
        EXPECT_EQ(quantity->text(), "7");
        EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "B-Widerstand");
        // Three, with B-Widerstand still among them, although only two components are stored by
        // now.
        EXPECT_EQ(frm().qBauteil.recordCount(), 3);

        // Giving up the edit removes the reason to wait, so the next refresh has to make up for
        // the one that was held back.
        button("spBAbort1").click();
        readAnew(byTheTick);
        EXPECT_EQ(frm().qBauteil.recordCount(), 2) << "once the edit is over, the components catch up";
    }
}

TV_ON_BOTH_ENGINES(WorkstationPages);

} // namespace
