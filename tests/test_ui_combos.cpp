// The lookup combo over a real SQLite database, and the plain combo whose items carry integers.

#include "test_ui_fixture.h"

#include "db/Field.h"
#include "ui/DBLookupComboBox.h"
#include "ui/IntComboBox.h"

#include <QAbstractItemView>
#include <QTest>

using uitest::UiDatabase;

namespace {

// Opens the drop-down list of a shown combo and closes it the way a user does: Return on an item, or Escape.
void chooseInList(QComboBox& combo, int row)
{
    // The list has to be really open, since it is its closing that sets off the close-up under
    // test. The row is made current in the list's view, not in the combo, so nothing is chosen
    // until Return.
    combo.showPopup();
    combo.view()->setCurrentIndex(combo.model()->index(row, 0));
    QTest::keyClick(combo.view(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Escape closes the list and leaves the combo on the item it had, so a handler sees the old
// choice.
void closeListWithoutChoice(QComboBox& combo)
{
    combo.showPopup();
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
}

// The keys 1, 2, 3 belong to TO92, DIP8, SO8, but the list is sorted by name, so the item
// positions 0, 1, 2 carry the keys 2, 3, 1. A mix-up of position and key therefore shows in each
// item.
class LookupCombo : public UiDatabase
{
protected:
    void SetUp() override
    {
        // The base creates the tables, so it has to run before the insert.
        UiDatabase::SetUp();
        DB.exec(QStringLiteral("INSERT INTO cases (ID, Bezeichnung) VALUES (1, 'TO92'), (2, 'DIP8'), (3, 'SO8')"));
    }

    // The combo on Case_ID of the parts, listing the cases (ordered by name: DIP8, SO8, TO92).
    void bind(ui::DBLookupComboBox& combo)
    {
        // Needs openCases() and openParts() to have run, as they create `list` and `source`. The
        // combo is shown because the tests open its drop-down list.
        combo.setDataSource(source.get());
        combo.setDataField(QStringLiteral("Case_ID"));
        combo.setListSource(list.get());
        combo.show();
    }
};

TEST_P(LookupCombo, ShowsTheNameOfTheKeyOrNothing)
{
    // Only key 3 names a case. 0 and 99 match no row and the null is no key at all; all three must
    // show as no choice instead of the first item or the text of the record before.
    DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, Case_ID) VALUES ('a', 3), ('b', 0), ('c', NULL), "
                           "('d', 99)"));
    openCases();
    db::Dataset& data = openParts();
    ui::DBLookupComboBox combo;
    bind(combo);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("DIP8"));
    EXPECT_EQ(combo.itemInt(0), 2);

    const QString shown[] = {QStringLiteral("SO8"), QString(), QString(), QString()};
    for (const QString& expected : shown) {
        EXPECT_EQ(combo.selectedText(), expected) << "row " << data.recNo();
        EXPECT_EQ(combo.itemIndex() == -1, expected.isEmpty());
        data.next();
    }
    // Stepping over keys the list does not know must not write to the record, or looking at it
    // would already change it.
    EXPECT_EQ(data.state(), db::DatasetState::Browse);
}

TEST_P(LookupCombo, ChoosingWritesTheKeyInEditModeBeforeTheCloseUp)
{
    DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, Case_ID) VALUES ('a', 1)"));
    openCases();
    db::Dataset& data = openParts();
    ui::DBLookupComboBox combo;
    bind(combo);
    QStringList closeUps;
    // Text, key and edit state go into one string at the moment of the call. "SO8 3 1" thus proves
    // that the key was written and the record in edit before the handler ran.
    combo.onCloseUp = [&] {
        closeUps << QStringLiteral("%1 %2 %3")
                        .arg(combo.selectedText())
                        .arg(data.fieldByName(QStringLiteral("Case_ID")).asInteger())
                        .arg(data.editing() ? 1 : 0);
    };

    chooseInList(combo, 1); // SO8, key 3
    EXPECT_EQ(closeUps, QStringList{QStringLiteral("SO8 3 1")});
    EXPECT_EQ(data.state(), db::DatasetState::Edit);
    data.post();
    EXPECT_EQ(stored(QStringLiteral("Case_ID")), QStringList{QStringLiteral("3")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(LookupCombo, ClosingTheListWithoutAChoiceStillClosesUpAndChangesNothing)
{
    DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, Case_ID) VALUES ('a', 1)"));
    openCases();
    db::Dataset& data = openParts();
    ui::DBLookupComboBox combo;
    bind(combo);
    int closeUps = 0;
    combo.onCloseUp = [&] { ++closeUps; };

    closeListWithoutChoice(combo);
    EXPECT_EQ(closeUps, 1);
    // Choosing TO92 again counts as a close-up but writes no key, so the record stays in Browse.
    chooseInList(combo, combo.itemIndex()); // the item shown already
    EXPECT_EQ(closeUps, 2);
    EXPECT_EQ(data.state(), db::DatasetState::Browse);
    EXPECT_EQ(combo.selectedText(), QStringLiteral("TO92"));
}

TEST_P(LookupCombo, ChoosingOnAnEmptyDatasetAppendsARecordWithTheKey)
{
    openCases();
    db::Dataset& data = openParts();
    ui::DBLookupComboBox combo;
    bind(combo);
    EXPECT_EQ(combo.itemIndex(), -1);

    // There is no record to write to, so the choice has to append one first, as typing into an
    // edit field does.
    chooseInList(combo, 0); // DIP8, key 2
    EXPECT_EQ(data.state(), db::DatasetState::Insert);
    data.post();
    EXPECT_EQ(stored(QStringLiteral("Case_ID")), QStringList{QStringLiteral("2")});
}

TEST_P(LookupCombo, ItemsFollowTheListDataset)
{
    DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, Case_ID) VALUES ('a', 2)"));
    db::Dataset& names = openCases();
    openParts();
    ui::DBLookupComboBox combo;
    bind(combo);
    ASSERT_EQ(combo.selectedText(), QStringLiteral("DIP8"));

    // Closing the list takes the items away, while the part keeps its key 2. That is why the combo
    // can find its item again, under the new name, once the list is reopened.
    names.close();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.itemIndex(), -1);

    DB.exec(QStringLiteral("UPDATE cases SET Bezeichnung = 'DIL8' WHERE ID = 2"));
    names.open();
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.selectedText(), QStringLiteral("DIL8"));

    // Display-text handlers locate rows of the list dataset while painting: that changes no item.
    ASSERT_TRUE(names.locate(QStringLiteral("ID"), 3));
    EXPECT_EQ(combo.selectedText(), QStringLiteral("DIL8"));
}

TEST(IntComboBox, ItemsCarryIntegersAndStartWithoutAChoice)
{
    ui::IntComboBox combo;
    combo.addItem(QStringLiteral("TO92 / A1"), 17);
    combo.addItem(QStringLiteral("SO8 / B2"), 4);
    // A plain QComboBox selects the first item added to it; this one must stay without a choice
    // until one is made.
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(combo.itemInt(0), 17);
    EXPECT_EQ(combo.itemInt(1), 4);
    combo.setItemIndex(1);
    EXPECT_EQ(combo.currentText(), QStringLiteral("SO8 / B2"));
}

TEST(IntComboBox, CloseUpFiresWithAndWithoutAChoiceAndCanBeDetached)
{
    ui::IntComboBox combo;
    combo.addItem(QStringLiteral("a"), 10);
    combo.addItem(QStringLiteral("b"), 20);
    combo.show();
    QList<int> seen; // the item's integer the handler sees, -1 for none
    const auto handler = [&] { seen << (combo.itemIndex() < 0 ? -1 : combo.itemInt(combo.itemIndex())); };
    combo.onCloseUp = handler;

    chooseInList(combo, 1);
    closeListWithoutChoice(combo);
    // Escape leaves "b" selected, so the second close-up reports 20 again and not -1.
    EXPECT_EQ(seen, (QList<int>{20, 20}));

    // With the handler detached, choosing "a" adds nothing and the size stays 2; the choice of "b"
    // after it is attached again adds the third 20.
    combo.onCloseUp = {};
    chooseInList(combo, 0);
    EXPECT_EQ(seen.size(), 2);

    combo.onCloseUp = handler;
    chooseInList(combo, 1);
    EXPECT_EQ(seen, (QList<int>{20, 20, 20}));
}

TEST(IntComboBox, SettingTheIndexInCodeFiresNoCloseUp)
{
    ui::IntComboBox combo;
    combo.addItem(QStringLiteral("a"), 10);
    int closeUps = 0;
    combo.onCloseUp = [&] { ++closeUps; };
    combo.setItemIndex(0);
    // clear() takes the index from 0 back to -1. Neither this change nor the one before comes from
    // the list closing, and the event loop runs once so that a delayed call would be counted too.
    combo.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(closeUps, 0);
}

// Covers the lookup combo only; the IntComboBox tests are plain TESTs without a database and run
// once.
TV_ON_BOTH_ENGINES(LookupCombo);

} // namespace
