// Speed buttons, record-button glyphs and the type tree on real widgets.

#include "core/ExceptionEvent.h"
#include "ui/Glyphs.h"
#include "ui/SpeedButton.h"
#include "ui/TypeTreeView.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Drives real widgets with simulated clicks and keys, and checks drawn icons pixel by pixel. The
// button and tree tests observe through assigned callbacks that write to local lists, so the order
// and content of notifications are checked along with the final state. An exception thrown in a
// callback ends up at the handler held by core::ExceptionEvent; that handler is shared state, so
// whoever replaces it here saves the previous one and puts it back. The tree tests start from a
// fixture that builds the same five keyed nodes, and their expectations refer to nodes by key.
TEST(SpeedButton, IsASmallFlatButtonWithAHint)
{
    ui::SpeedButton button(QStringLiteral("spBNew"), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(button.size(), QSize(27, 27));
    EXPECT_TRUE(button.autoRaise());
    EXPECT_EQ(button.objectName(), QStringLiteral("spBNew"));
    EXPECT_EQ(button.hint(), QStringLiteral("Neuer Datensatz"));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Neuer Datensatz"));
}

TEST(SpeedButton, ClicksRunTheHandlerAndAToggleStaysDownUntilTheNextClick)
{
    // One row for a plain button, which is up again after a click, and one for a toggle, which
    // goes down on the first click and up on the second.
    struct Case
    {
        bool toggle;
        bool downAfterFirst, downAfterSecond;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(c.toggle ? "toggle" : "plain");
        ui::SpeedButton button;
        button.setAllowAllUp(c.toggle);
        QList<bool> seen; // the down state the handler sees
        button.onClick = [&] { seen << button.down(); };
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(button.down(), c.downAfterFirst);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(button.down(), c.downAfterSecond);
        // The handler runs after the state has changed: for the toggle it sees {true, false}.
        // Called before the change it would see {false, true}.
        EXPECT_EQ(seen, (QList<bool>{c.downAfterFirst, c.downAfterSecond}));
    }
}

// Only a click counts as a command. Code may set the down state to mirror something else without
// setting off the action behind the button, so both changes leave the counter at 0.
TEST(SpeedButton, SettingTheToggleInCodeRunsNoHandler)
{
    ui::SpeedButton button;
    button.setAllowAllUp(true);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    button.setDown(true);
    EXPECT_TRUE(button.down());
    button.setDown(false);
    EXPECT_FALSE(button.down());
    EXPECT_EQ(clicks, 0);
}

TEST(SpeedButton, AFailingHandlerReachesTheExceptionEvent)
{
    // Kept because the handler installed below refers to the local list and must not outlive this
    // test.
    const core::ExceptionHandler previous = core::ExceptionEvent::handler();
    QStringList errors;
    core::ExceptionEvent::setHandler([&](QObject*, const std::exception& e) { errors << e.what(); });
    ui::SpeedButton button;
    button.onClick = [] { throw std::runtime_error("kaputt"); };
    button.show();
    // The exception must not leave this call: Qt does not support exceptions passing through its
    // event delivery, so the button has to catch it and hand it on.
    QTest::mouseClick(&button, Qt::LeftButton);
    core::ExceptionEvent::setHandler(previous);
    EXPECT_EQ(errors, QStringList{QStringLiteral("kaputt")});
}

// Counts the visible pixels of an image and those that are not grey.
struct Ink
{
    // Coloured pixels are counted among the opaque ones, so the second number is at most the
    // first.
    int opaque = 0, coloured = 0;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Soft edges less than half opaque do not count: alpha 127 is skipped, alpha 128 is
            // counted.
            if (c.alpha() < 128)
                continue;
            ++ink.opaque;
            // The comparison adds 0 or 1. Grey (80, 80, 80) adds 0, while (80, 80, 81) adds 1; two
            // comparisons suffice, since equal pairs make the three channels equal.
            ink.coloured += c.red() != c.green() || c.green() != c.blue();
        }
    }
    return ink;
}

TEST(Glyphs, EveryRecordButtonHasADrawnGlyphAndAGreyDisabledLook)
{
    using ui::RecordButton;
    for (RecordButton kind : {RecordButton::New, RecordButton::Copy, RecordButton::Save, RecordButton::Abort,
                              RecordButton::Delete, RecordButton::Print}) {
        SCOPED_TRACE(int(kind));
        const QIcon glyph = ui::Glyphs::drawn(kind);
        const QImage normal = glyph.pixmap(18, 18, QIcon::Normal).toImage();
        const QImage disabled = glyph.pixmap(18, 18, QIcon::Disabled).toImage();
        const Ink normalInk = inkOf(normal), disabledInk = inkOf(disabled);
        // An 18 by 18 image has 324 pixels, so more than 20 rules out an empty or nearly empty
        // drawing without fixing its shape.
        EXPECT_GT(normalInk.opaque, 20);
        EXPECT_GT(normalInk.coloured, 0);
        EXPECT_GT(disabledInk.opaque, 20);
        EXPECT_EQ(disabledInk.coloured, 0);
        // For the icon from recordButton() only the existence of a disabled pixmap is checked; the
        // ink limits above apply to the drawn glyph.
        EXPECT_FALSE(ui::Glyphs::recordButton(kind).pixmap(18, 18, QIcon::Disabled).isNull());
    }
}

TEST(Glyphs, DifferentButtonsLookDifferent)
{
    using ui::RecordButton;
    const QImage a = ui::Glyphs::drawn(RecordButton::New).pixmap(18, 18).toImage();
    const QImage b = ui::Glyphs::drawn(RecordButton::Delete).pixmap(18, 18).toImage();
    EXPECT_NE(a, b);
}

class TypeTreeWidget : public ::testing::Test
{
protected:
    // Elektronik(1) > Widerstand(2), Kondensator(3) > Elko(5); Bauform(4)
    void SetUp() override
    {
        // Siblings are added out of alphabetical order, Elektronik before Bauform and Widerstand
        // before Kondensator, so a sorted walk shows that the tree did the sorting.
        QTreeWidgetItem* root = tree.addNode(nullptr, QStringLiteral("Elektronik"), 1);
        tree.addNode(root, QStringLiteral("Widerstand"), 2);
        QTreeWidgetItem* capacitor = tree.addNode(root, QStringLiteral("Kondensator"), 3);
        tree.addNode(nullptr, QStringLiteral("Bauform"), 4);
        tree.addNode(capacitor, QStringLiteral("Elko"), 5);
        previous = core::ExceptionEvent::handler();
        core::ExceptionEvent::setHandler([this](QObject*, const std::exception& e) { errors << e.what(); });
    }
    // GoogleTest also calls this after a failed ASSERT, and before the fixture is destroyed, so
    // the handler that captures this is gone in time.
    void TearDown() override { core::ExceptionEvent::setHandler(previous); }

    // Lists nodes as "text=key" by their flat index, so one comparison covers order, texts and
    // keys.
    QStringList depthFirst(const ui::TypeTreeView& view)
    {
        QStringList texts;
        for (int i = 0; i < view.nodeCount(); ++i)
            texts
                << QStringLiteral("%1=%2").arg(view.nodeAt(i)->text(0)).arg(ui::TypeTreeView::nodeKey(view.nodeAt(i)));
        return texts;
    }

    // The line edit exists only while a node is being edited, so it is looked up anew at each use;
    // null means that no edit is open.
    QLineEdit* editor() { return tree.findChild<QLineEdit*>(); }

    ui::TypeTreeView tree;
    QStringList errors;
    core::ExceptionHandler previous;
};

TEST_F(TypeTreeWidget, KeepsEveryLevelSortedAndWalksDepthFirst)
{
    EXPECT_EQ(depthFirst(tree), (QStringList{"Bauform=4", "Elektronik=1", "Kondensator=3", "Elko=5", "Widerstand=2"}));
    EXPECT_EQ(tree.nodeCount(), 5);
    // Valid indexes run from 0 to 4 here; those just outside give null.
    EXPECT_EQ(tree.nodeAt(5), nullptr);
    EXPECT_EQ(tree.nodeAt(-1), nullptr);

    tree.findNodeByKey(4)->setText(0, QStringLiteral("Gehäuse")); // re-sorted on a change of text
    EXPECT_EQ(depthFirst(tree), (QStringList{"Elektronik=1", "Kondensator=3", "Elko=5", "Widerstand=2", "Gehäuse=4"}));
}

TEST_F(TypeTreeWidget, FindsTheFirstNodeOfAKeyInDepthFirstOrder)
{
    // The path Elektronik > Kondensator > Elko > A is walked before the top-level Zubehör, so the
    // deeper node wins. A search level by level would return Zubehör.
    QTreeWidgetItem* deep = tree.addNode(tree.findNodeByKey(5), QStringLiteral("A"), 7);
    tree.addNode(nullptr, QStringLiteral("Zubehör"), 7);
    EXPECT_EQ(tree.findNodeByKey(7), deep);
    EXPECT_EQ(tree.findNodeByKey(3)->text(0), QStringLiteral("Kondensator"));
    EXPECT_EQ(tree.findNodeByKey(99), nullptr);
}

TEST_F(TypeTreeWidget, CopiesTextsStructureAndKeys)
{
    ui::TypeTreeView copy;
    // This node must vanish: copying replaces the old content instead of adding to it.
    copy.addNode(nullptr, QStringLiteral("old"), 9);
    copy.copyFrom(tree);
    EXPECT_EQ(depthFirst(copy), depthFirst(tree));
    // The flat listing would look the same without nesting, so the parent is checked too.
    EXPECT_EQ(copy.findNodeByKey(5)->parent()->text(0), QStringLiteral("Kondensator"));
    EXPECT_EQ(copy.findNodeByKey(9), nullptr);
}

TEST_F(TypeTreeWidget, ConfirmedEditReportsTheNewTextBeforeTheNodeTakesIt)
{
    QStringList events;
    tree.onEditing = [&](QTreeWidgetItem* node) { events << "editing " + node->text(0); };
    // Node text and new text are logged together: "Widerstand -> Drossel" proves that the node
    // still had its old text during the call.
    tree.onEdited = [&](QTreeWidgetItem* node, const QString& text) { events << node->text(0) + " -> " + text; };
    tree.onEditCancelled = [&](QTreeWidgetItem*) { events << QStringLiteral("cancelled"); };
    tree.show();

    QTreeWidgetItem* node = tree.findNodeByKey(2);
    tree.startEdit(node);
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("Drossel"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // Qt commits the editor's text on the next pass of the event loop
    EXPECT_EQ(events, (QStringList{"editing Widerstand", "Widerstand -> Drossel"}));
    EXPECT_EQ(node->text(0), QStringLiteral("Drossel"));
    EXPECT_EQ(tree.findNodeByKey(1)->child(0), node); // sorted before "Kondensator" now
}

TEST_F(TypeTreeWidget, CancelledEditReportsAndKeepsTheText)
{
    QStringList events;
    tree.onEdited = [&](QTreeWidgetItem*, const QString& text) { events << text; };
    tree.onEditCancelled = [&](QTreeWidgetItem* node) { events << "cancelled " + node->text(0); };
    tree.show();

    tree.startEdit(tree.findNodeByKey(4));
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("egal"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    // The cancel is reported during the key press itself. Had the text been committed, "egal"
    // would be in the list.
    EXPECT_EQ(events, QStringList{QStringLiteral("cancelled Bauform")});
    EXPECT_EQ(tree.findNodeByKey(4)->text(0), QStringLiteral("Bauform"));
}

TEST_F(TypeTreeWidget, AFailingEditHandlerLeavesTheTextAndReachesTheExceptionEvent)
{
    // Throwing is how a handler refuses an edit: the node keeps its old text and the message
    // reaches the fixture's errors.
    tree.onEdited = [](QTreeWidgetItem*, const QString&) { throw std::runtime_error("not saved"); };
    tree.show();
    tree.startEdit(tree.findNodeByKey(4));
    ASSERT_NE(editor(), nullptr);
    editor()->setText(QStringLiteral("Neu"));
    QTest::keyClick(editor(), Qt::Key_Return);
    QCoreApplication::processEvents(); // Qt commits the editor's text on the next pass of the event loop
    EXPECT_EQ(tree.findNodeByKey(4)->text(0), QStringLiteral("Bauform"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("not saved")});
}

TEST_F(TypeTreeWidget, AReadOnlyTreeStartsNoEdit)
{
    int edits = 0;
    // Counts attempts, so the test also shows that onEditing stays silent when the tree refuses
    // the edit.
    tree.onEditing = [&](QTreeWidgetItem*) { ++edits; };
    tree.setEditable(false);
    tree.show();
    tree.startEdit(tree.findNodeByKey(4));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(edits, 0);
}

} // namespace
