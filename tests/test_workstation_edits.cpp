// The window working beside another workstation on the same database (the fixture's second connection): a save or
// delete that meets the other's change asks which version stands, F5 reads anew, and the tick notices changes by
// itself without touching an edit in progress; the pick lists filled by hand follow.
#include "core/Clock.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "editing/SupplierSubPage.h"
#include "orders/OrderPage.h"
#include "support/MainWindowFixture.h"
#include "support/OrderFixture.h"
#include "support/PickLists.h"
#include "support/PinnedClock.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/IntComboBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

using namespace testsupport;
using db::DatasetState;
using ui::VersionChoice;

namespace {

// Sets the main window's edits against writes that reach the same database through a second
// connection, then compares what the window shows with what is stored. A test lets the window
// read, starts an edit, has other() change the row, queues the dialog answers and only then
// clicks, because the click itself meets the question. stored() reads through checkDB(), past the
// window's datasets, so a value the window merely displays cannot pass for a saved one. The second
// half does the same for the pick lists of the order page and the supplier sub-page, with fixed
// keys instead of names. Looks by the tick depend on a pinned clock that the tests move by hand.
class WorkstationEdits : public BesideAnotherWorkstation
{
protected:
    // Gives the first column of the first row as text. "(none)" marks a query without rows, so a
    // deleted record differs from a NULL column, which the tests expect to come back as empty
    // text.
    QString stored(const QString& sql)
    {
        db::Dataset query(checkDB(), QStringLiteral("qCheck"), true);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QStringLiteral("(none)") : query.field(0).asString();
    }
    // The default type suits the buttons; edits and memos name their own type, and findChild gives
    // null when the name exists but with another type.
    template <class T = QAbstractButton> T* control(const char* name)
    {
        T* found = frm().findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Types as a user would, so that the key events, not a call on the dataset, put the component
    // into the Edit state.
    void typeLibrary(const QString& text)
    {
        auto* edit = control<ui::DBEdit>("DBEdit31");
        // The page has to be in front first: a widget on a hidden tab does not get the keyboard
        // focus.
        frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBBauteil);
        edit->setFocus();
        // With the old text selected the first key replaces it; otherwise "meins" would be added
        // to what the field already held.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

// One answer to the version question with the state of database, dataset and edit field it must
// lead to.
struct Choice
{
    const char* name;
    VersionChoice choice;
    // As stored() returns it: the empty text stands for the NULL the other workstation wrote at
    // the start of the round.
    const char* libraryStored;
    const char* descriptionStored;
    DatasetState state;
    const char* libraryShown;
};

// The two sides change different columns of one row: the user the Library, the other workstation
// the Beschreibung. That shows whether writing the user's version touches the column the user left
// alone.
TEST_P(WorkstationEdits, TheSecondSaveOfAComponentAsksWhichVersionStands)
{
    const Choice choices[] = {
        {"keep editing", VersionChoice::Keep, "", "von B", DatasetState::Edit, "meins"},
        {"take theirs", VersionChoice::TakeTheirs, "", "von B", DatasetState::Browse, ""},
        // Their description stays: the user changed the library only.
        {"write mine", VersionChoice::WriteMine, "meins", "von B", DatasetState::Browse, "meins"},
    };
    seed();
    // The dialogs keep their comparisons over all rounds, so the count has to grow by exactly one
    // per save: 1, 2, 3. A save that did not ask, or asked twice, breaks the sequence.
    std::size_t asked = 0;
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        // The "keep editing" round ends with the component still in Edit. That edit has to go
        // before the reset below, or the next round would begin with the old input.
        if (frm().qBauteil.editing())
            control("spBAbort")->click();
        // Puts both columns back to NULL, and the refresh after it makes the window hold exactly
        // this row as the version it read.
        other(QStringLiteral("UPDATE bauteil SET Library = NULL, Beschreibung = NULL"));
        frm().Aktualisieren();
        typeLibrary(QStringLiteral("meins"));
        // Comes after the window has read the row and the edit has begun; done earlier, the
        // refresh would have picked it up and the save would meet no conflict.
        other(QStringLiteral("UPDATE bauteil SET Beschreibung = 'von B' WHERE Bezeichnung = 'B-Widerstand'"));

        // Queued before the click, since the question is put and answered while click() is still
        // running.
        dialogs().answerVersion(c.choice);
        control("spBSave")->click();

        ASSERT_EQ(dialogs().comparisons().size(), ++asked);
        const ui::VersionComparison shown = dialogs().comparisons().back();
        // The position of the column is looked up because the comparison's lists run in parallel:
        // the same index leads to its name, the user's value and the other's value.
        const int description = int(shown.fields.indexOf(QStringLiteral("Beschreibung")));
        ASSERT_GE(description, 0) << shown.fields.join(u',').toStdString();
        // The user's side shows the description as it was read, before the other workstation wrote
        // "von B".
        EXPECT_EQ(shown.mine[description], "");
        EXPECT_EQ(shown.theirs[description], "von B");
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Ein anderer Arbeitsplatz hat den Datensatz inzwischen "
                                                         "geändert.")));
        EXPECT_EQ(stored(QStringLiteral("SELECT Library FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")),
                  c.libraryStored);
        EXPECT_EQ(stored(QStringLiteral("SELECT Beschreibung FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")),
                  c.descriptionStored);
        EXPECT_EQ(frm().qBauteil.state(), c.state);
        // Whatever the answer, the window has to stay on the component the question was about.
        EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "B-Widerstand");
        EXPECT_EQ(control<ui::DBEdit>("DBEdit31")->text(), c.libraryShown);
        EXPECT_FALSE(reported()) << "a conflict is a question, not an error report";
    }
}

// A booking on the other workstation changed the quantity of the stock entry the user is editing: writing the
// user's version writes what they changed over the row as it stands, and a quantity they left as read (or typed
// as read) keeps the booking.
TEST_P(WorkstationEdits, WritingMyVersionOfAStockEntryKeepsABookingMadeMeanwhile)
{
    // The quantity is read as 5 and a booking takes 3, so 2 is stored when the user saves. The
    // first two cases must leave that 2, since a 5 that was merely retyped is no change; in the
    // third the user's 9 replaces it.
    const struct
    {
        const char* name;
        const char* remark;   // typed into the remark, or nothing
        const char* quantity; // typed into the quantity, or nothing
        const char* storedQuantity;
        // "(leer)" is what the COALESCE in the check below makes of NULL, so an untouched remark
        // is told apart from one saved as empty text.
        const char* storedRemark;
    } cases[] = {
        {"remark only", "Regal 3", nullptr, "2", "Regal 3"},
        {"quantity typed as it was read", nullptr, "5", "2", "(leer)"},
        {"quantity changed", "Regal 4", "9", "9", "Regal 4"},
    };
    seed();
    frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBLager);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needs no WHERE, as the seed holds a single stock entry. It undoes the round before,
        // whose quantity and remark would otherwise carry over.
        other(QStringLiteral("UPDATE bauteillager SET Menge = 5, Bemerkung = NULL"));
        frm().Aktualisieren();
        // The whole calculation rests on the window having read 5 before the booking, hence an
        // assertion that stops the test.
        ASSERT_EQ(frm().qBLager.fieldByName(QStringLiteral("Menge")).asInteger(), 5);
        if (c.remark) {
            auto* remark = control<QWidget>("DBMemo4");
            remark->setFocus();
            QTest::keyClicks(remark, QString::fromUtf8(c.remark));
        }
        if (c.quantity) {
            auto* quantity = control<ui::DBEdit>("DBEdit26");
            quantity->setFocus();
            quantity->selectAll();
            QTest::keyClicks(quantity, QString::fromUtf8(c.quantity));
        }
        // Retyping the same 5 must also count as an edit here; without the Edit state the save
        // would have nothing to settle.
        ASSERT_EQ(frm().qBLager.state(), DatasetState::Edit);
        other(QStringLiteral("UPDATE bauteillager SET Menge = Menge - 3")); // a build booked meanwhile

        dialogs().answerVersion(VersionChoice::WriteMine);
        control("spBSave1")->click();
        EXPECT_EQ(frm().qBLager.state(), DatasetState::Browse);
        EXPECT_EQ(stored(QStringLiteral("SELECT Menge FROM bauteillager")), c.storedQuantity);
        EXPECT_EQ(stored(QStringLiteral("SELECT COALESCE(Bemerkung, '(leer)') FROM bauteillager")), c.storedRemark);
        // After the save the dataset must hold the booked 2 as well, not the 5 it had read, or the
        // next edit would start from an outdated quantity.
        EXPECT_EQ(frm().qBLager.fieldByName(QStringLiteral("Menge")).asString(), c.storedQuantity)
            << "the page shows what is stored";
        EXPECT_FALSE(reported()) << logLines().join(u'\n').toStdString();
    }
}

// Both outcomes on one component: taking the other version leaves the component and its stock
// entry in place, deleting regardless removes the component.
TEST_P(WorkstationEdits, DeletingAComponentChangedMeanwhileAsksBeforeAnythingGoes)
{
    seed();
    other(QStringLiteral("UPDATE bauteil SET Library = 'neu' WHERE Bezeichnung = 'B-Widerstand'"));

    // Two questions follow one click, so two answers are queued: the confirmation of the delete,
    // then the choice of version.
    dialogs().answer(ui::mbYes);
    dialogs().answerVersion(VersionChoice::TakeTheirs);
    control("spBDelete")->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")), "1");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM bauteillager")), "1") << "its stock entry stays too";
    // Taking their version also reads it, so the window now knows "neu".
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Library")).asString(), "neu");

    // A second change is needed for a second conflict: the window has just caught up with the
    // first one, and its delete would otherwise go through without the version question.
    other(QStringLiteral("UPDATE bauteil SET Library = 'neuer' WHERE Bezeichnung = 'B-Widerstand'"));
    dialogs().answer(ui::mbYes);
    dialogs().answerVersion(VersionChoice::WriteMine);
    control("spBDelete")->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")), "0");
    // The seed has three components, and the list drops the deleted one by itself, without a
    // refresh.
    EXPECT_EQ(frm().qBauteil.recordCount(), 2);
    EXPECT_FALSE(reported()) << logLines().join(u'\n').toStdString();
}

// Refreshing has to find the current component again by its record, not by its position, which the
// other workstation shifts here.
TEST_P(WorkstationEdits, F5ReadsAnewAndKeepsTheCurrentComponent)
{
    seed();
    // Sorts before the seeded names, so B-Widerstand moves from position 1 to position 2, counted
    // from 0. A refresh that kept the row number would land on A-Diode.
    other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('0-Sicherung')"));
    other(QStringLiteral("UPDATE bauteil SET Library = 'lib' WHERE Bezeichnung = 'B-Widerstand'"));
    auto* f5 = frm().findChild<QAction*>(QStringLiteral("mnAktualisieren"));
    ASSERT_NE(f5, nullptr);
    EXPECT_EQ(f5->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(frm().tabBauteil->actions().contains(f5)) << "in the page's context menu";

    f5->trigger();
    EXPECT_EQ(frm().qBauteil.recordCount(), 4);
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "B-Widerstand");
    // Positions count from 0: 0-Sicherung, A-Diode, B-Widerstand. Dataset and grid keep their own
    // current row, so both are checked.
    EXPECT_EQ(frm().qBauteil.recNo(), 2);
    EXPECT_EQ(frm().tabBauteil->grdBauteil->currentIndex().row(), 2) << "the grid stays on it";
    EXPECT_EQ(control<ui::DBEdit>("DBEdit31")->text(), "lib");
}

// Follows one clock through four looks: too early, due during an edit, due after the save, and
// switched off.
TEST_P(WorkstationEdits, TheTickRefreshesWhatIsNotBeingEditedAndLeavesTheEdit)
{
    PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    seed();
    frm().RefreshSeconds = 5;
    // The first look notes the state the later ones are compared with, and the interval runs from
    // here. It must come before the other workstation's writes.
    frm().noticeOtherWorkstations();
    typeLibrary(QStringLiteral("meins"));
    // One write goes to the table with the open edit and one to a table without, so the same look
    // has to skip the first and refresh the second.
    other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('D-Spule')"));
    other(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Conrad')"));

    // 4 seconds after the first look, with an interval of 5. The next step at 6 seconds is past
    // it.
    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, 4)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qRAdr.recordCount(), 0) << "not yet: the interval has not passed";

    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, 6)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qRAdr.recordCount(), 1) << "the supplier pick list shows the new address";
    EXPECT_EQ(frm().qAdr.recordCount(), 1);
    EXPECT_EQ(frm().qBauteil.state(), DatasetState::Edit);
    // Still three, although D-Spule is already stored: reading the list anew would have to give up
    // the edit.
    EXPECT_EQ(frm().qBauteil.recordCount(), 3) << "the component being edited is left as it is";
    EXPECT_EQ(control<ui::DBEdit>("DBEdit31")->text(), "meins");

    control("spBSave")->click();
    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, 12)));
    frm().noticeOtherWorkstations();
    // The skipped change must not count as noticed at the look before. Otherwise nothing would
    // differ now and D-Spule would stay out of the list.
    EXPECT_EQ(frm().qBauteil.recordCount(), 4) << "once saved, the list catches up";
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Library")).asString(), "meins");

    frm().RefreshSeconds = 0;
    other(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Farnell')"));
    // 48 seconds after the last look, so a waiting interval cannot be the reason that Farnell
    // stays out.
    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 1)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qRAdr.recordCount(), 1) << "0 switches the look off";
}

// A booking raises a quantity without a change date, and two writes may fall into one second: the look still
// notices both. A look that fails is logged once, not at every tick.
TEST_P(WorkstationEdits, TheTickNoticesWritesThatLeaveTheChangeDateAlike)
{
    PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    seed();
    frm().RefreshSeconds = 5;
    frm().noticeOtherWorkstations();
    // Moves the clock to the given second, looks, and returns the quantity the window shows. The
    // calls lie 6 seconds apart, more than the interval of 5, so each one is due.
    const auto look = [&](int second) {
        clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, second)));
        frm().noticeOtherWorkstations();
        return frm().qBLager.fieldByName(QStringLiteral("Menge")).asInteger();
    };

    other(QStringLiteral("UPDATE bauteillager SET Menge = 12"));
    EXPECT_EQ(look(6), 12);
    other(QStringLiteral("UPDATE bauteillager SET Menge = 13"));
    EXPECT_EQ(look(12), 13);
    other(QStringLiteral("UPDATE bauteillager SET Menge = 14")); // most likely in the second of the one before
    EXPECT_EQ(look(18), 14);

    // With the table gone under its name, the looks at 24 and 30 seconds both fail on it; two
    // failures are the least that can show the second is not logged again.
    other(QStringLiteral("ALTER TABLE adr RENAME TO adr_alt"));
    look(24);
    look(30);
    // The name is restored before the last look, which has to run without adding another line.
    other(QStringLiteral("ALTER TABLE adr_alt RENAME TO adr"));
    look(36);
    const QStringList lines = logLines();
    // Counts by the message prefix rather than by all log lines, as the log may hold other
    // entries.
    const auto failures = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QLatin1String("Aktualisieren: "));
    });
    EXPECT_EQ(failures, 1) << lines.join(u'\n').toStdString();
}

// The search result is a dataset of its own, so the refresh has to repeat the query with the text
// still in the search field.
TEST_P(WorkstationEdits, F5RunsTheSearchAgain)
{
    seed();
    auto* search = frm().findChild<QWidget*>(QStringLiteral("tabSuche"));
    ASSERT_NE(search, nullptr);
    frm().pgMain->setCurrentWidget(search);
    // The typing alone fills the result: the assertion below expects B-Widerstand without any
    // button being pressed.
    QTest::keyClicks(search->findChild<QLineEdit*>(QStringLiteral("edSuch")), QStringLiteral("*Widerstand"));
    ASSERT_EQ(frm().qSuch.recordCount(), 1);
    other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('E-Widerstand')"));

    auto* f5 = frm().findChild<QAction*>(QStringLiteral("mnAktualisieren"));
    EXPECT_TRUE(search->actions().contains(f5)) << "in the search page's context menu";
    f5->trigger();
    EXPECT_EQ(frm().qSuch.recordCount(), 2);
}

TV_ON_BOTH_ENGINES(WorkstationEdits);

// Takes the order fixture's data with fixed keys and lets the test parameter choose the engine.
// Keys matter here because refilling a list may move an item, so the tests compare the chosen key
// and not the index.
class PickListsBesideAnotherWorkstation : public OrderFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }

    void other(const char* sql) { checkDB().exec(QString::fromUtf8(sql)); }
    // The texts in list order, including the empty first item that stands for no choice on the
    // order page.
    static QStringList items(const ui::IntComboBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // -1 means that no item is selected; the list has to be asked first, as itemInt needs a valid
    // index.
    static int chosenKey(const ui::IntComboBox* list)
    {
        return list->itemIndex() < 0 ? -1 : list->itemInt(list->itemIndex());
    }
    // Selects by key through the same choose() helper a test would use by index. A key that is not
    // in the list fails the test instead of leaving the old choice unnoticed.
    static void chooseKey(ui::IntComboBox* list, int key)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->itemInt(i) == key)
                return choose(list, i);
        ADD_FAILURE() << "no item for " << key;
    }
    // The tick looks now, and again once the interval has passed.
    void startLooking(PinnedClock& clock)
    {
        frm().RefreshSeconds = 5;
        frm().noticeOtherWorkstations();
        // 6 seconds on, past the interval of 5, so the next noticeOtherWorkstations() looks. The
        // writes to be noticed belong between this call and that one.
        clock.set(core::Clock::now().addSecs(6));
    }
    db::Field& orderField(const char* name) { return frm().qBestell.fieldByName(QString::fromUtf8(name)); }
};

// The order 300 chose component 1, its stock entry 100 and supplier entry 200, and supplier 31 in the first place.
// The other workstation adds a component, a supplier and the package that stock entry 102 (with supplier entry 202)
// lacked, and puts supplier 30 in the order's second place.
TEST_P(PickListsBesideAnotherWorkstation, F5RefillsTheOrderPageListsWithTheOrdersChoices)
{
    addOrders({"INSERT INTO bestellen (ID, Bezeichnung, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Lief1_Adr_ID, "
               "Menge, Status) VALUES (300, 'A-Diode', 1, 100, 200, 31, 4, 1)"});
    showOrderPage();
    gotoOrder(300);
    orders::OrderPage& p = page();
    // Three components and the empty item.
    ASSERT_EQ(items(p.cboBestellBauteil).size(), 4);
    // The four writes reach different lists: the component list, both supplier lists, the two
    // lists that show a package, and the order's own record.
    other("INSERT INTO bauteil (ID, Bezeichnung) VALUES (4, '0-Spule')");
    other("INSERT INTO adr (ID, Bezeichnung) VALUES (33, 'Farnell')");
    other("INSERT INTO `case` (ID, Bezeichnung, SMD) VALUES (12, 'TO92', 0)");
    other("UPDATE bestellen SET Lief2_Adr_ID = 30 WHERE ID = 300");

    frm().Aktualisieren();
    EXPECT_EQ(items(p.cboBestellBauteil), QStringList({"", "0-Spule", "A-Diode", "B-Widerstand", "C-Kondensator"}));
    const QStringList suppliers{"", "Conrad", "Farnell", "Mouser", "Reichelt"};
    EXPECT_EQ(items(p.cboBestellAdr1), suppliers);
    EXPECT_EQ(items(p.cboBestellAdr2), suppliers);
    EXPECT_EQ(items(p.cboBestellCase), QStringList({"", "DIP8 / Kiste B", "SO8 / Kiste A", "TO92 / Kiste A"}));
    // The new package completes stock entry 102, and with it supplier entry 202 appears here too,
    // although neither row was written.
    EXPECT_EQ(items(p.cboBestellAdr),
              QStringList({"", "Conrad / DIP8 / Kiste B", "Mouser / TO92 / Kiste A", "Reichelt / SO8 / Kiste A"}));
    // The new items sort in between the old ones, so a choice kept by index would now point
    // elsewhere; "A-Diode", for one, moved from index 1 to index 2.
    EXPECT_EQ(chosenKey(p.cboBestellBauteil), 1);
    EXPECT_EQ(chosenKey(p.cboBestellCase), 100);
    EXPECT_EQ(chosenKey(p.cboBestellAdr), 200);
    EXPECT_EQ(chosenKey(p.cboBestellAdr1), 31);
    EXPECT_EQ(chosenKey(p.cboBestellAdr2), 30) << "the order as the other workstation stored it";
    EXPECT_EQ(frm().qBestell.state(), DatasetState::Browse);
    expectNoReport();
}

// An order being edited keeps its input and the lists show its choices; the refilled lists offer the new rows.
TEST_P(PickListsBesideAnotherWorkstation, TheTickRefillsTheListsOfAnOrderBeingEdited)
{
    PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    addOrders({"INSERT INTO bestellen (ID, Bezeichnung, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Lief1_Adr_ID, "
               "Menge, Status) VALUES (300, 'A-Diode', 1, 100, 200, 31, 4, 1)"});
    showOrderPage();
    gotoOrder(300);
    orders::OrderPage& p = page();
    startLooking(clock);
    // Choosing 101 in place of 100 is the input the refresh must preserve; it puts the order into
    // Edit.
    chooseKey(p.cboBestellCase, 101);
    ASSERT_EQ(frm().qBestell.state(), DatasetState::Edit);
    other("INSERT INTO bauteil (ID, Bezeichnung) VALUES (4, '0-Spule')");
    // A new supplier entry of component 1 for supplier 32 and stock entry 100. It is used again
    // below, to show that a refilled item can really be chosen.
    other("INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) VALUES "
          "(203, 1, 32, 100, 'M-100')");

    frm().noticeOtherWorkstations();
    EXPECT_EQ(items(p.cboBestellBauteil).size(), 5);
    // Mouser appears through the new entry 203 with package SO8. Entry 202, also Mouser's, stays
    // out because its package is not stored in this test.
    EXPECT_EQ(items(p.cboBestellAdr),
              QStringList({"", "Conrad / DIP8 / Kiste B", "Mouser / SO8 / Kiste A", "Reichelt / SO8 / Kiste A"}));
    EXPECT_EQ(frm().qBestell.state(), DatasetState::Edit);
    EXPECT_EQ(orderField("BauteilLager_ID").asInteger(), 101);
    EXPECT_EQ(chosenKey(p.cboBestellCase), 101);
    EXPECT_EQ(chosenKey(p.cboBestellAdr), 200);
    EXPECT_EQ(stored(300, "BauteilLager_ID").toInt(), 100) << "nothing is written by the refresh";

    // Choosing 203 carries its stock entry along: the 101 picked before gives way to 100. Its
    // supplier 32 goes to the second place, as the first holds 31.
    chooseKey(p.cboBestellAdr, 203);
    click("spOSave");
    EXPECT_EQ(stored(300, "BauteilAdr_ID").toInt(), 203);
    EXPECT_EQ(stored(300, "BauteilLager_ID").toInt(), 100) << "the supplier entry's stock entry";
    EXPECT_EQ(stored(300, "Lief2_Adr_ID").toInt(), 32);
    expectNoReport();
}

// The supplier sub-page's stock-entry list of component 1 (stock entries 100, 101, 102), on its supplier entry 200
// (stock entry 100).
TEST_P(PickListsBesideAnotherWorkstation, TheSupplierSubPageListFollowsTheStockEntries)
{
    PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    editing::ComponentPage& components = *frm().tabBauteil;
    frm().pgMain->setCurrentWidget(&components);
    // Component first, supplier entry second: entry 200 is looked up among the entries of the
    // current component.
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), 1));
    components.pgBauteil->setCurrentWidget(components.tabBAdr);
    ASSERT_TRUE(frm().qBAdr.locate(QStringLiteral("ID"), 200));
    ui::IntComboBox* list = components.tabBAdr->cboLagerCase;
    // Stock entries 100, 101 and 102; this list has no empty item, unlike those of the order page.
    ASSERT_EQ(list->count(), 3);

    other("INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (103, 1, 11, 20, 0)");
    frm().Aktualisieren();
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(chosenKey(list), 100);

    startLooking(clock);
    chooseKey(list, 101);
    ASSERT_EQ(frm().qBAdr.state(), DatasetState::Edit);
    // Written while the supplier entry is in Edit: the list has to grow to five and still show
    // 101, which so far exists only in the window.
    other("INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (104, 1, 10, 21, 0)");
    frm().noticeOtherWorkstations();
    EXPECT_EQ(list->count(), 5);
    EXPECT_EQ(chosenKey(list), 101) << "the supplier entry being edited keeps its choice";
    EXPECT_EQ(frm().qBAdr.state(), DatasetState::Edit);
    // The database still has 100, so refilling the list did not save the edit on the way.
    EXPECT_EQ(value(QStringLiteral("SELECT BauteilLager_ID FROM bauteiladr WHERE ID = 200")).toInt(), 100);
    // Ends the supplier entry's edit, so that the stock entry below is the only one open and the
    // list goes back to 100.
    click("spBAbort2");

    // A stock entry being edited is neither read anew nor stored by the list: the list waits until it is saved.
    db::Dataset& stock = frm().qBLager;
    stock.edit();
    stock.fieldByName(QStringLiteral("Bemerkung")).setAsString(QStringLiteral("meins"));
    other("INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (105, 1, 10, 20, 0)");
    frm().Aktualisieren();
    EXPECT_EQ(stock.state(), DatasetState::Edit);
    EXPECT_EQ(stock.fieldByName(QStringLiteral("Bemerkung")).asString(), "meins");
    // Entry 105 is already stored, but the list still shows the five entries from before, 100 to
    // 104.
    EXPECT_EQ(list->count(), 5);
    stock.post();
    frm().Aktualisieren();
    // With the edit posted, the same refresh brings in 105, which makes six.
    EXPECT_EQ(list->count(), 6);
    EXPECT_EQ(chosenKey(list), 100);
    expectNoReport();
}

TV_ON_BOTH_ENGINES(PickListsBesideAnotherWorkstation);

} // namespace
