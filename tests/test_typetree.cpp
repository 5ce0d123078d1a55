// The type tree on the page "Typ", the type dialog of the component page and the filter by type, driven
// through the real main window on a temporary SQLite database.

#include "app/fTypAuswahl.h"
#include "core/uErrMessages.h"
#include "db/Rows.h"
#include "editing/ComponentPage.h"
#include "editing/TypePage.h"
#include "support/MainWindowFixture.h"
#include "support/PinnedClock.h"
#include "ui/DBEdit.h"
#include "ui/SpeedButton.h"
#include "ui/TypeTreeView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// One row for tree_typ. The parent is written to ID_ID, where 0 marks a top-level type, and the
// name is read as UTF-8, so umlauts in the literals survive.
struct TypeRow
{
    int id;
    int parent;
    const char* name;
};

// Types: two top-level types, a second level, a third level.
const TypeRow StandardTypes[] = {
    {1, 0, "Halbleiter"}, {2, 1, "Transistor"}, {3, 1, "Diode"}, {4, 0, "Passiv"}, {5, 2, "NPN"},
};

// Tests write rows behind the window's back through checkDB() and then call reconnect(), because
// the tree does not pick up such rows by itself. They act through buttons, mouse and keys and
// compare three views of the result: the table, the dataset qTyp and the tree.
class TypeTree : public testsupport::MainWindowFixture
{
protected:
    db::Dataset& qTyp() { return frm().qTyp; }
    ui::TypeTreeView& tree() { return *frm().tabTyp->tvTyp; }

    // Inserts the half-open range from first up to but not including last, in array order and with
    // the given IDs. Nothing appears in the tree until reconnect().
    void insertTypes(const TypeRow* first, const TypeRow* last)
    {
        for (const TypeRow* row = first; row != last; ++row)
            checkDB().exec(QStringLiteral("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (:id, :parent, :name)"),
                           {{QStringLiteral("id"), row->id},
                            {QStringLiteral("parent"), row->parent},
                            {QStringLiteral("name"), QString::fromUtf8(row->name)}});
    }
    // The tree is built when the connection opens, as at program start.
    void reconnect()
    {
        // Disconnecting first forces a full reload. Calling the timer's handler directly opens the
        // connection again without waiting for the timer to fire.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
    }
    void loadStandardTypes()
    {
        insertTypes(std::begin(StandardTypes), std::end(StandardTypes));
        reconnect();
    }

    // The tree as "text#key(children)" in the shown order.
    static QString nodeText(const QTreeWidgetItem* node)
    {
        // Recurses depth first, so a parent's text is followed by its children in parentheses.
        // Type 2 with the child 5 gives "Transistor#2(NPN#5)", and a leaf such as "Diode#3" gets
        // no parentheses.
        QString text = node->text(0) + QLatin1Char('#') + QString::number(ui::TypeTreeView::nodeKey(node));
        if (node->childCount() == 0)
            return text;
        QStringList children;
        for (int i = 0; i < node->childCount(); ++i)
            children << nodeText(node->child(i));
        return text + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Joins the top-level nodes with commas; an empty tree gives an empty string.
    QString treeText()
    {
        QStringList top;
        for (int i = 0; i < tree().topLevelItemCount(); ++i)
            top << nodeText(tree().topLevelItem(i));
        return top.join(QLatin1Char(','));
    }

    // Looks the button up by its object name anywhere below the main window, so the name passed
    // must match the form exactly.
    QAbstractButton& button(const char* name)
    {
        auto* found = frm().findChild<QAbstractButton*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    void showTypePage() { frm().pgMain->setCurrentWidget(frm().tabTyp); }
    // A click on the node, as the user selects a type.
    void clickNode(int key)
    {
        QTreeWidgetItem* node = tree().findNodeByKey(key);
        ASSERT_NE(node, nullptr) << key;
        // visualItemRect() gives viewport coordinates. Without scrolling, a node outside the
        // visible area would get a click that misses it.
        tree().scrollToItem(node);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualItemRect(node).center());
    }
    // An item view puts its editor below the viewport, not below the tree widget itself. Hidden
    // line edits are skipped because a closed editor can live on until its deferred deletion runs.
    // Returns null when no edit is open.
    QLineEdit* inPlaceEditor()
    {
        for (QLineEdit* editor : tree().viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    void typeInPlace(const QString& text, Qt::Key key)
    {
        QLineEdit* editor = inPlaceEditor();
        ASSERT_NE(editor, nullptr) << "no in-place edit open";
        // Selecting everything makes the typed text replace the current name instead of being
        // inserted into it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents(); // the view commits a confirmed edit queued
    }

    // Gives the first column of the first row as stored, regardless of unposted changes in qTyp.
    // The statement must contain the placeholder :id. A missing row gives the text "<no row>",
    // which keeps it distinct from a row whose value is NULL; after toInt() both would be 0.
    QVariant dbValue(const QString& sql, int id)
    {
        const std::vector<db::Row> rows = db::queryRows(checkDB(), sql, {{QStringLiteral("id"), id}});
        return rows.empty() ? QVariant(QStringLiteral("<no row>")) : rows.front().at(0);
    }
    QVariant nameInDb(int id) { return dbValue(QStringLiteral("SELECT Bezeichnung FROM tree_typ WHERE ID = :id"), id); }
    QVariant parentInDb(int id) { return dbValue(QStringLiteral("SELECT ID_ID FROM tree_typ WHERE ID = :id"), id); }
    // The condition is there because dbValue() binds :id. No test row has the ID -1, so the count
    // covers the whole table.
    int typeCount() { return dbValue(QStringLiteral("SELECT COUNT(*) FROM tree_typ WHERE ID <> :id"), -1).toInt(); }
};

TEST_F(TypeTree, LoadingLeavesOutRowsWhoseParentIsMissingOrComesLaterWithTheirSubtrees)
{
    // Row 4 names the parent 99, which does not exist, and takes its child 7 with it. Row 5 names
    // row 8, which comes after it, and takes its child 6 with it. Of 11 rows, 7 remain.
    const TypeRow rows[] = {
        {1, 0, "Halbleiter"}, {2, 1, "Transistor"}, {3, 1, "Diode"},  {4, 99, "Waise"},
        {5, 8, "Zu früh"},    {6, 5, "Enkel"},      {7, 4, "Kind"},   {8, 0, "Passiv"},
        {9, 8, "Widerstand"}, {10, 2, "NPN"},       {11, 0, "Aktiv"},
    };
    insertTypes(std::begin(rows), std::end(rows));
    reconnect();
    // Siblings are ordered by text and not by key, which is why Aktiv with key 11 stands before
    // Halbleiter with key 1.
    EXPECT_EQ(treeText(), "Aktiv#11,Halbleiter#1(Diode#3,Transistor#2(NPN#10)),Passiv#8(Widerstand#9)");
    EXPECT_EQ(tree().nodeCount(), 7);
}

TEST_F(TypeTree, ClosingTheTypesEmptiesTheTreeAndSwitchesTheButtonsOff)
{
    loadStandardTypes();
    ASSERT_EQ(tree().nodeCount(), 5);
    EXPECT_TRUE(button("spTNew").isEnabled());
    // The tree and the buttons must react to the closing itself; no reload happens between this
    // line and the checks.
    frm().DB.disconnect();
    EXPECT_EQ(tree().nodeCount(), 0);
    for (const char* name : {"spTNew", "spTCopy", "spTSave", "spTAbort", "spTDelete", "spTPrint"})
        EXPECT_FALSE(button(name).isEnabled()) << name;
}

TEST_F(TypeTree, ClickingANodeShowsItsRecord)
{
    insertTypes(std::begin(StandardTypes), std::end(StandardTypes));
    // insertTypes() leaves the Text column unset, so it is filled here, before reconnect() loads
    // the records.
    checkDB().exec(QStringLiteral("UPDATE tree_typ SET Text = 'Sperrschicht' WHERE ID = 3"));
    reconnect();
    showTypePage();
    clickNode(3);
    EXPECT_EQ(qTyp().fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_EQ(frm().tabTyp->DBEdit22->text(), "Sperrschicht");
}

// New types: the record is stored at once under the time of day, then named in place.
TEST_F(TypeTree, NewTypeIsStoredUnderTheTimeThenNamedInPlace)
{
    // spTNew adds a sibling of the selected node, spTCopy a child of it. With type 2 selected,
    // whose parent is 1, the new record gets the parent 1 from spTNew and 2 from spTCopy. With
    // nothing selected both create a top-level type with the parent 0.
    struct Case
    {
        const char* button;
        int selected; // 0: nothing selected
        int parent;   // expected ID_ID
        const char* tree;
    };
    const Case cases[] = {
        {"spTNew", 0, 0, "Halbleiter#1(Diode#3,Transistor#2(NPN#5)),Passiv#4,Zener#6"},
        {"spTNew", 1, 0, "Halbleiter#1(Diode#3,Transistor#2(NPN#5)),Passiv#4,Zener#6"},
        {"spTNew", 2, 1, "Halbleiter#1(Diode#3,Transistor#2(NPN#5),Zener#6),Passiv#4"},
        {"spTCopy", 2, 2, "Halbleiter#1(Diode#3,Transistor#2(NPN#5,Zener#6)),Passiv#4"},
        {"spTCopy", 4, 4, "Halbleiter#1(Diode#3,Transistor#2(NPN#5)),Passiv#4(Zener#6)"},
        {"spTCopy", 0, 0, "Halbleiter#1(Diode#3,Transistor#2(NPN#5)),Passiv#4,Zener#6"},
    };
    // The temporary name is the time of day, so the clock is fixed to make it predictable as
    // "14:03:07".
    testsupport::PinnedClock clock(QDateTime(QDate(2024, 5, 6), QTime(14, 3, 7)));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.selected) + " selected");
        // Emptying the table does not reset the key counter. The standard types return with keys 1
        // to 5, but the new record gets 6 in the first case, 7 in the second and so on.
        checkDB().exec(QStringLiteral("DELETE FROM tree_typ"));
        loadStandardTypes();
        showTypePage();
        if (c.selected)
            clickNode(c.selected);
        button(c.button).click();

        // Stored under the temporary name, now being named; above every key given before (6 in the first case).
        const int id = qTyp().fieldByName(QStringLiteral("ID")).asInteger();
        // The distance of c from the start of the array is the case's index, which works because
        // the loop takes c by reference and not as a copy.
        ASSERT_EQ(id, 6 + int(&c - cases));
        EXPECT_EQ(nameInDb(id).toString(), "14:03:07");
        EXPECT_EQ(parentInDb(id).toInt(), c.parent);
        EXPECT_EQ(qTyp().state(), db::DatasetState::Edit);
        // Table and dataset differ on purpose at this point: the stored record carries the time,
        // while the record being edited has an empty name ready for typing.
        EXPECT_TRUE(qTyp().fieldByName(QStringLiteral("Bezeichnung")).isNull());
        QTreeWidgetItem* node = tree().selectedNode();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(ui::TypeTreeView::nodeKey(node), id);
        EXPECT_EQ(node->text(0), "");
        // A top-level node has no parent item, so nodeKey() must answer 0 for a null pointer to
        // match the expected parent.
        EXPECT_EQ(ui::TypeTreeView::nodeKey(node->parent()), c.parent);
        EXPECT_TRUE(button("spTSave").isEnabled());

        // Return both closes the in-place edit and posts the record, which is why the state falls
        // back to Browse and the save button goes off without a click on it.
        typeInPlace(QStringLiteral("Zener"), Qt::Key_Return);
        EXPECT_EQ(nameInDb(id).toString(), "Zener");
        EXPECT_EQ(qTyp().state(), db::DatasetState::Browse);
        EXPECT_FALSE(button("spTSave").isEnabled());
        // The expected trees are written with key 6. In the second case "Zener#6" becomes
        // "Zener#7" before the comparison; no other key in these texts starts with 6.
        EXPECT_EQ(treeText(), QString::fromLatin1(c.tree).replace(QLatin1String("#6"), QStringLiteral("#%1").arg(id)));
    }
}

TEST_F(TypeTree, CancellingTheNameOfANewTypeLeavesTheRecordToTheButtons)
{
    // Escape ends the in-place edit but not the edit of the record. Saving then stores the empty
    // name as NULL, for which the invalid QVariant stands, while aborting leaves the time of day
    // that was stored at creation.
    struct Case
    {
        const char* button;
        QVariant stored;
    };
    const Case cases[] = {{"spTSave", QVariant()}, {"spTAbort", QStringLiteral("09:00:00")}};
    testsupport::PinnedClock clock(QDateTime(QDate(2024, 5, 6), QTime(9, 0, 0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        checkDB().exec(QStringLiteral("DELETE FROM tree_typ"));
        loadStandardTypes();
        showTypePage();
        button("spTNew").click();
        const int id = qTyp().fieldByName(QStringLiteral("ID")).asInteger();
        ASSERT_EQ(id, 6 + int(&c - cases)) << "above every key given before";
        // Real text is typed before Escape, so that a discarded name would show up in the table if
        // it were posted by mistake.
        typeInPlace(QStringLiteral("verworfen"), Qt::Key_Escape);
        EXPECT_EQ(qTyp().state(), db::DatasetState::Edit);
        EXPECT_EQ(nameInDb(id).toString(), "09:00:00");
        button(c.button).click();
        EXPECT_EQ(qTyp().state(), db::DatasetState::Browse);
        EXPECT_EQ(nameInDb(id), c.stored);
        EXPECT_EQ(tree().findNodeByKey(id)->text(0), "") << "the node keeps its empty text until the next load";
    }
}

TEST_F(TypeTree, NewChildOnAnEmptyTableDoesNothing)
{
    showTypePage();
    // The button is enabled even without a type, so the handler itself has to stop the click. This
    // differs from a filled table with nothing selected, where the same button adds a top-level
    // type.
    ASSERT_TRUE(button("spTCopy").isEnabled());
    button("spTCopy").click();
    EXPECT_EQ(typeCount(), 0);
    EXPECT_EQ(tree().nodeCount(), 0);
    EXPECT_EQ(qTyp().state(), db::DatasetState::Browse);
}

TEST_F(TypeTree, ASingleStoredTypeCanBeRenamedGivenAChildAndDeleted)
{
    // Loading the tree walks every type; with one type that walk must not leave the types looking empty.
    struct Case
    {
        const char* what;
        std::function<void()> act;
        int types;
        const char* tree;
    };
    // The actions run later, inside the loop, and reach the fixture through the captured this. The
    // loop starts each of them from a table holding only type 1, so the expected counts are 1
    // unchanged, 2 with the child and 0 after deletion.
    const Case cases[] = {
        {"typing into the text field",
         [&] {
             // No button is pressed to begin editing: the first key typed into the bound field has
             // to put the dataset into Edit.
             QTest::keyClicks(frm().tabTyp->DBEdit22, QStringLiteral("e"));
             EXPECT_EQ(qTyp().state(), db::DatasetState::Edit);
             button("spTSave").click();
             EXPECT_EQ(dbValue(QStringLiteral("SELECT Text FROM tree_typ WHERE ID = :id"), 1).toString(), "e");
         },
         1, "Halbleiter#1"},
        {"a new child",
         [&] {
             tree().selectNode(tree().findNodeByKey(1));
             button("spTCopy").click();
             typeInPlace(QStringLiteral("Diode"), Qt::Key_Return);
         },
         2, "Halbleiter#1(Diode#2)"},
        {"deleting it",
         [&] {
             tree().selectNode(tree().findNodeByKey(1));
             // The answer has to be given before the click, because the question is asked while
             // the click is still being handled.
             dialogs().answer(ui::mbYes);
             button("spTDelete").click();
         },
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        checkDB().exec(QStringLiteral("DELETE FROM tree_typ"));
        // Adding 1 to the start makes a range of one row, Halbleiter.
        insertTypes(std::begin(StandardTypes), std::begin(StandardTypes) + 1);
        reconnect();
        showTypePage();
        // Keys need a focused field, and the cursor goes to the end without selecting, so typing
        // would append to existing text and not replace it.
        frm().tabTyp->DBEdit22->setFocus();
        frm().tabTyp->DBEdit22->end(false);
        c.act();
        EXPECT_EQ(typeCount(), c.types);
        EXPECT_EQ(treeText(), c.tree);
        EXPECT_FALSE(reported());
    }
}

TEST_F(TypeTree, RenamingInPlaceStoresTheNameAndKeepsTheLevelSorted)
{
    loadStandardTypes();
    showTypePage();
    clickNode(1); // another record is current: the rename must reach the edited node's record
    tree().selectNode(tree().findNodeByKey(3));
    // Opening the in-place edit is enough to put the dataset into Edit, before a single key is
    // typed.
    tree().startEdit(tree().findNodeByKey(3));
    EXPECT_EQ(qTyp().state(), db::DatasetState::Edit);
    typeInPlace(QStringLiteral("Zenerdiode"), Qt::Key_Return);
    EXPECT_EQ(nameInDb(3).toString(), "Zenerdiode");
    EXPECT_EQ(nameInDb(1).toString(), "Halbleiter");
    // The renamed node moves within its level: as Diode it stood before Transistor, as Zenerdiode
    // it stands after it. The node keeps its key 3.
    EXPECT_EQ(treeText(), "Halbleiter#1(Transistor#2(NPN#5),Zenerdiode#3),Passiv#4");
}

TEST_F(TypeTree, DeleteRemovesOnlyALeafAfterTheQuestion)
{
    // A deletion needs a selected leaf and a Yes. For a type with subtypes, or with no selection,
    // the question itself must not appear, so an expected answer of mbNone also means that the
    // number of dialogs stays the same.
    struct Case
    {
        int selected;
        ui::MsgButton answer; // mbNone: no question expected
        bool deleted;
    };
    const Case cases[] = {
        {3, ui::mbYes, true},   // a leaf
        {3, ui::mbNo, false},   // declined
        {2, ui::mbNone, false}, // has a subtype: nothing, no question
        {0, ui::mbNone, false}, // nothing selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        checkDB().exec(QStringLiteral("DELETE FROM tree_typ"));
        loadStandardTypes();
        showTypePage();
        if (c.selected)
            clickNode(c.selected);
        clickNode(1); // the selection decides, not the record that happens to be current
        if (c.selected)
            tree().selectNode(tree().findNodeByKey(c.selected));
        else
            tree().clearSelection();
        // The list of dialogs grows over all cases, so the count before the click is kept and the
        // difference checked.
        const std::size_t questions = dialogs().calls().size();
        if (c.answer != ui::mbNone)
            dialogs().answer(c.answer);
        button("spTDelete").click();
        EXPECT_EQ(dialogs().calls().size(), questions + (c.answer != ui::mbNone ? 1 : 0));
        // With nothing selected, type 1 is checked instead. Its record was just made current by
        // the click, so it is the one a handler going by the current record would try to delete.
        const int key = c.selected ? c.selected : 1;
        // dbValue() answers "<no row>" for a missing record, which makes the text a test for
        // deletion.
        EXPECT_EQ(nameInDb(key).toString() == "<no row>", c.deleted);
        EXPECT_EQ(tree().findNodeByKey(key) == nullptr, c.deleted);
        EXPECT_EQ(typeCount(), c.deleted ? 4 : 5);
        EXPECT_EQ(tree().nodeCount(), c.deleted ? 4 : 5);
        EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
        EXPECT_FALSE(reported());
    }
}

// The type dialog of the component page: a test acts inside it while it is shown modally.
class TypeDialog : public TypeTree
{
protected:
    // The base set-up provides the window and database first. The types go in before the
    // components that refer to them, and reconnect() comes last so that both are loaded. BC547 has
    // type 5, while "Ohne Typ" has NULL.
    void SetUp() override
    {
        TypeTree::SetUp();
        insertTypes(std::begin(StandardTypes), std::end(StandardTypes));
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Bezeichnung) VALUES (5, 'BC547')"));
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Bezeichnung) VALUES (NULL, 'Ohne Typ')"));
        reconnect();
    }
    db::Dataset& qBauteil() { return frm().qBauteil; }
    // Reads the dataset, so a change that is not yet posted is already visible here. typeInDb()
    // reads the table, and comparing the two shows whether a choice has been saved.
    int typeOfComponent() { return qBauteil().fieldByName(QStringLiteral("tree_typ_ID")).asInteger(); }
    QVariant typeInDb(const char* name)
    {
        return db::queryValue(checkDB(), QStringLiteral("SELECT tree_typ_ID FROM bauteil WHERE Bezeichnung = :name"),
                              {{QStringLiteral("name"), QString::fromUtf8(name)}});
    }
    void showComponent(const char* name)
    {
        // Moves qBauteil to the component, whose type the dialog and the filter then take. The
        // assertion ends only this helper, not the calling test.
        ASSERT_TRUE(qBauteil().locate(QStringLiteral("Bezeichnung"), QString::fromUtf8(name)));
    }

    // Presses "..." and runs `act` on the dialog once it is shown modally.
    void chooseType(std::function<void(TfrmTypAuswahl&)> act)
    {
        bool acted = false;
        // The timer must be set before the click, which does not return until the modal dialog
        // closes; the dialog's own event loop runs the callback. Capturing locals by reference is
        // possible because this function is still waiting in the click at that time. For the same
        // reason `act` has to close the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmTypAuswahl*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "the type dialog is not shown modally";
                // A different modal window is closed here, since the click would otherwise never
                // return and the test would hang instead of failing.
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            acted = true;
            act(*dialog);
        });
        frm().tabBauteil->spBauteilTyp->click();
        // Stays false also when the click returned without opening a dialog, because the callback
        // then had no event loop to run in.
        EXPECT_TRUE(acted);
        EXPECT_TRUE(frm().findChildren<TfrmTypAuswahl*>().isEmpty()) << "the dialog is freed after the choice";
    }
    static void pickAndConfirm(TfrmTypAuswahl& dialog, int key)
    {
        dialog.tvTyp->selectNode(dialog.tvTyp->findNodeByKey(key));
        dialog.btnOK->click();
    }
};

TEST_F(TypeDialog, ShowsACopyOfTheTreeWithTheComponentsTypeSelected)
{
    showComponent("BC547");
    chooseType([&](TfrmTypAuswahl& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Auswahl Typ");
        EXPECT_EQ(dialog.size(), QSize(320, 266));
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
        // Centres of rectangles are rounded to whole pixels, so a total offset of up to 2 is
        // accepted.
        EXPECT_LE((dialog.geometry().center() - frm().geometry().center()).manhattanLength(), 2);
        EXPECT_EQ(dialog.btnOK->text(), "OK");
        EXPECT_TRUE(dialog.btnOK->isDefault());
        EXPECT_EQ(dialog.btnAbbruch->text(), "Abbruch");
        EXPECT_EQ(dialog.tvTyp->nodeCount(), tree().nodeCount());
        // Comparing text and key position by position covers the order of the nodes as well as
        // their content.
        for (int i = 0; i < tree().nodeCount(); ++i) {
            EXPECT_EQ(dialog.tvTyp->nodeAt(i)->text(0), tree().nodeAt(i)->text(0));
            EXPECT_EQ(ui::TypeTreeView::nodeKey(dialog.tvTyp->nodeAt(i)), ui::TypeTreeView::nodeKey(tree().nodeAt(i)));
        }
        EXPECT_EQ(ui::TypeTreeView::nodeKey(dialog.tvTyp->selectedNode()), 5);
        // The tree on the page can be renamed in place; the copy in the dialog serves for choosing
        // and must not open an editor.
        EXPECT_EQ(dialog.tvTyp->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Closes the dialog so that the click in chooseType() can return.
        dialog.btnAbbruch->click();
    });
    EXPECT_EQ(typeOfComponent(), 5);
    EXPECT_EQ(qBauteil().state(), db::DatasetState::Browse);
}

TEST_F(TypeDialog, OnlyAnotherChosenTypeChangesTheComponentAndWaitsForSave)
{
    struct Case
    {
        const char* what;
        std::function<void(TfrmTypAuswahl&)> act;
        int type;
        bool editing;
    };
    // The order matters: the first three cases leave type 5 in place, and the last one changes it
    // to 3. Placed earlier, it would break the expected type of the cases after it.
    const Case cases[] = {
        {"same type again", [](TfrmTypAuswahl& d) { d.btnOK->click(); }, 5, false},
        {"OK without a selection",
         [](TfrmTypAuswahl& d) {
             d.tvTyp->clearSelection();
             d.btnOK->click();
         },
         5, false},
        {"another type, cancelled",
         [](TfrmTypAuswahl& d) {
             d.tvTyp->selectNode(d.tvTyp->findNodeByKey(3));
             d.btnAbbruch->click();
         },
         5, false},
        {"another type", [](TfrmTypAuswahl& d) { pickAndConfirm(d, 3); }, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showComponent("BC547");
        chooseType(c.act);
        EXPECT_EQ(typeOfComponent(), c.type);
        EXPECT_EQ(qBauteil().editing(), c.editing);
        // Holds for the last case too: the dataset already shows 3 while the table still has 5,
        // until the save button below posts it.
        EXPECT_EQ(typeInDb("BC547").toInt(), 5) << "not posted by the dialog";
        // The field stays closed to direct input even after the dialog has changed its value.
        EXPECT_TRUE(qBauteil().fieldByName(QStringLiteral("tree_typ_ID")).readOnly);
        if (qBauteil().editing())
            frm().findChild<QAbstractButton*>(QStringLiteral("spBSave"))->click();
    }
    EXPECT_EQ(typeInDb("BC547").toInt(), 3);
}

TEST_F(TypeDialog, AComponentWithoutTypeGetsOneWithNothingPreselected)
{
    showComponent("Ohne Typ");
    chooseType([](TfrmTypAuswahl& dialog) {
        // NULL matches no node, so the dialog opens without a selection. The choice of 4 then also
        // shows that a top-level type can be assigned.
        EXPECT_EQ(dialog.tvTyp->selectedNode(), nullptr);
        pickAndConfirm(dialog, 4);
    });
    EXPECT_EQ(typeOfComponent(), 4);
    EXPECT_TRUE(qBauteil().editing());
}

class TypeFilter : public TypeDialog
{
protected:
    void SetUp() override
    {
        // The inherited set-up already connects once; the second reconnect() is needed to load the
        // two rows added after it. Types are now 5 for BC337 and BC547, 2 for BD139 and NULL for
        // "Ohne Typ".
        TypeDialog::SetUp();
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Bezeichnung) VALUES (5, 'BC337')"));
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (tree_typ_ID, Bezeichnung) VALUES (2, 'BD139')"));
        reconnect();
    }
    QStringList shownComponents()
    {
        QStringList names;
        // The walk over the rows moves the current record, on whose type the filter button
        // depends. The bookmark puts it back, provided it is still valid.
        const db::Bookmark mark = qBauteil().bookmark();
        for (qBauteil().first(); !qBauteil().eof(); qBauteil().next())
            names << qBauteil().fieldByName(QStringLiteral("Bezeichnung")).asString();
        if (qBauteil().bookmarkValid(mark))
            qBauteil().gotoBookmark(mark);
        return names;
    }
    ui::SpeedButton& filterButton() { return *frm().tabBauteil->spFilterTyp; }
};

TEST_F(TypeFilter, ToggleShowsExactlyTheCurrentTypeWhileDown)
{
    const QStringList all = {"BC337", "BC547", "BD139", "Ohne Typ"};
    ASSERT_EQ(shownComponents(), all);
    showComponent("BC547");
    filterButton().click();
    EXPECT_TRUE(filterButton().down());
    // BD139 has type 2, the parent of type 5, and is therefore missing here.
    EXPECT_EQ(shownComponents(), QStringList({"BC337", "BC547"})) << "subtypes and parents are not included";

    // Moving while down keeps the filter; up and down again takes the new component's type.
    showComponent("BC337");
    filterButton().click();
    EXPECT_FALSE(filterButton().down());
    EXPECT_EQ(shownComponents(), all);
    showComponent("BD139");
    filterButton().click();
    // The reverse direction: filtering by type 2 leaves out BC337 and BC547, although their type 5
    // lies below it.
    EXPECT_EQ(shownComponents(), QStringList({"BD139"}));
    filterButton().click();
    EXPECT_EQ(shownComponents(), all);
}

TEST_F(TypeFilter, AComponentWithoutTypeFiltersToNoRowsWithoutAnError)
{
    showComponent("Ohne Typ");
    filterButton().click();
    // The component's own row vanishes as well, since a missing type matches no row, not even one
    // that also has none.
    EXPECT_EQ(shownComponents(), QStringList());
    EXPECT_FALSE(reported());
    // The button has to release the filter even with no current record left to take a type from.
    filterButton().click();
    EXPECT_EQ(shownComponents().size(), 4);
}

} // namespace
