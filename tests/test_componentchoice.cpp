// The order page's component choice over an inventory larger than its list: the first components by name and the
// order's own, the offers of typed text that the database finds, and the name index that lets it find them by range.

#include "db/Dataset.h"
#include "db/NameSearch.h"
#include "orders/ComponentChoice.h"
#include "orders/OrderPage.h"
#include "support/OrderFixture.h"
#include "ui/DBEdit.h"
#include "ui/IntComboBox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QTest>

using namespace testsupport;

namespace {

// More than the 50 components the list takes by name, so that P-0110 and P-0111 lie outside them
// and can appear only as an order's own.
constexpr int Numbered = 120; // "P-0000" ... "P-0119", beside the fixture's three and a few odd names

// Each test runs against the engine it gets as its parameter. They all work on the same inventory,
// which addInventory() stores before a test moves to its first order; type(), offered() and take()
// then act on the list through its line edit and its completer.
class ComponentChoiceTest : public OrderFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }

    // Orders 300 and 301 name components beyond the first ones by name, 302 the fixture's first.
    void addInventory()
    {
        QStringList values;
        // The key is 1000 plus the number in the name: i = 110 gives (1110, 'P-0110'), the
        // component of order 300.
        for (int i = 0; i < Numbered; ++i)
            values << QStringLiteral("(%1, 'P-%2')").arg(1000 + i).arg(i, 4, 10, QLatin1Char('0'));
        // Read as a wildcard, "x_" would also match "xay", and "x%" every name with an x in front.
        // The lower-case "bc547" belongs between "B-Widerstand" and "C-Kondensator" when case is
        // ignored; sorted by character code it would come after all the capitals.
        values << QStringLiteral("(2000, 'x_y')") << QStringLiteral("(2001, 'xay')") << QStringLiteral("(2002, 'x%z')")
               << QStringLiteral("(2003, 'xbz')") << QStringLiteral("(2004, 'bc547')");
        // Kept in a variable of its own because addOrders() gets a pointer into its bytes.
        const QByteArray components = ("INSERT INTO bauteil (ID, Bezeichnung) VALUES " + values.join(u',')).toUtf8();
        addOrders({components.constData(),
                   "INSERT INTO bestellen (ID, Bezeichnung, Bauteil_ID, Status) VALUES (300, 'P-0110', 1110, 0), "
                   "(301, 'P-0111', 1111, 0), (302, 'A-Diode', 1, 0)"});
        showOrderPage();
    }
    ui::IntComboBox& list() { return *page().cboBestellBauteil; }
    QStringList items()
    {
        QStringList texts;
        for (int i = 0; i < list().count(); ++i)
            texts << list().itemText(i);
        return texts;
    }
    QCompleter& completer() { return *list().lineEdit()->completer(); }
    // Types into the list as the user does, after clearing what it shows.
    void type(const QString& text)
    {
        // Real key events, because a QLineEdit starts its completer on typing and not on
        // setText(). Each letter is a change of its own: "p-01" passes through "p", "p-" and "p-0"
        // first.
        list().lineEdit()->setFocus();
        list().lineEdit()->selectAll();
        QTest::keyClick(list().lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(list().lineEdit(), text);
    }
    QStringList offered()
    {
        QStringList names;
        // The completer's source model, not its completionModel(): the names as they were put in,
        // before the completer filters them itself.
        QAbstractItemModel& model = *completer().model();
        for (int row = 0; row < model.rowCount(); ++row)
            names << model.index(row, 0).data().toString();
        return names;
    }
    // A click on the offer of that name in the shown offers.
    void take(const QString& name)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        QAbstractItemView& popup = *completer().popup();
        ASSERT_TRUE(popup.isVisible());
        const QModelIndexList found =
            popup.model()->match(popup.model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Without scrolling, the row's rectangle could lie outside the viewport and the click
        // would miss it. Item views take their mouse events on the viewport, so the click goes
        // there.
        popup.scrollTo(found.front());
        QTest::mouseClick(popup.viewport(), Qt::LeftButton, {}, popup.visualRect(found.front()).center());
        QCoreApplication::processEvents();
    }
};

TEST_P(ComponentChoiceTest, TheListHoldsTheFirstComponentsByNameAndTheOrdersOwn)
{
    addInventory();
    gotoOrder(300);
    const QStringList shown = items();
    // 52 items: the empty one, the 50 first by name, and P-0110, which is not among those 50.
    ASSERT_EQ(shown.size(), 1 + orders::ComponentChoice::Shown + 1);
    EXPECT_EQ(shown.mid(0, 5), QStringList({"", "A-Diode", "B-Widerstand", "bc547", "C-Kondensator"}))
        << "the empty item, then the names in order, case ignored";
    // Item 0 is empty and items 1 to 4 are the names checked above, so P-0000 is item 5 and item
    // 50 is P-0045, the last of the first components.
    EXPECT_EQ(shown[orders::ComponentChoice::Shown], QStringLiteral("P-0045"));
    EXPECT_EQ(list().currentText(), QStringLiteral("P-0110")) << "found by its key";
    EXPECT_TRUE(page().cboBestellCase->isEnabled());

    gotoOrder(301);
    EXPECT_EQ(list().count(), shown.size()) << "the order before's component made room for this one";
    EXPECT_EQ(list().currentText(), QStringLiteral("P-0111"));
    gotoOrder(302);
    EXPECT_EQ(list().currentText(), QStringLiteral("A-Diode"));
    gotoOrder(300);
    EXPECT_EQ(list().currentText(), QStringLiteral("P-0110"));
    expectNoReport();
}

TEST_P(ComponentChoiceTest, TypingOffersTheFirstNamesThatBeginWithTheTextCaseIgnored)
{
    struct Case
    {
        const char* typed;
        int count;
        const char* first;
        const char* last;
    };
    // "p-01" fits P-0100 to P-0119, 20 names, and all are offered. "p" fits all 120 numbered names
    // and is cut to the first 50, ending with P-0049.
    const Case cases[] = {
        {"p-01", 20, "P-0100", "P-0119"}, {"p", orders::ComponentChoice::Shown, "P-0000", "P-0049"},
        {"BC", 1, "bc547", "bc547"},      {"x_", 1, "x_y", "x_y"}, // "_" and "%" typed stand for themselves
        {"x%", 1, "x%z", "x%z"},          {"zz", 0, "", ""},
    };
    addInventory();
    gotoOrder(302);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(QString::fromUtf8(c.typed));
        const QStringList names = offered();
        ASSERT_EQ(names.size(), c.count);
        // For "zz" the list is empty: value(0) and value(-1) then give an empty string instead of
        // failing, which equals the expected "".
        EXPECT_EQ(names.value(0), QString::fromUtf8(c.first));
        EXPECT_EQ(names.value(c.count - 1), QString::fromUtf8(c.last));
    }
    EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Browse) << "typing alone chooses nothing";
    // The last case left "zz" in the line edit, which names no component, so the order's own name
    // has to come back on leaving.
    list().clearFocus();
    EXPECT_EQ(list().currentText(), QStringLiteral("A-Diode")) << "left without a choice, it shows the order's";
    expectNoReport();
}

TEST_P(ComponentChoiceTest, TakingAnOfferChoosesTheComponentForTheOrder)
{
    addInventory();
    gotoOrder(302);
    // "p-010" offers P-0100 to P-0109, so P-0105 is among the offers that take() looks through.
    type(QStringLiteral("p-010"));
    take(QStringLiteral("P-0105"));
    EXPECT_EQ(frm().qBestell.state(), db::DatasetState::Edit);
    EXPECT_EQ(list().currentText(), QStringLiteral("P-0105"));
    EXPECT_EQ(page().DBEdit34->text(), QStringLiteral("P-0105")) << "the order is named after it";
    click("spOSave");
    EXPECT_EQ(stored(302, "Bauteil_ID").toInt(), 1105);
    EXPECT_EQ(stored(302, "Bezeichnung").toString(), QStringLiteral("P-0105"));

    // P-0105 is not among the first 50 names, so on the way back the list has to hold it as the
    // order's own again.
    gotoOrder(300);
    gotoOrder(302);
    EXPECT_EQ(list().currentText(), QStringLiteral("P-0105"));
    expectNoReport();
}

// A database made before the name index gets it with the program's first connection, and the choice's prefix
// search that ignores case then reads a range of that index in its order, without sorting what it found.
TEST_P(ComponentChoiceTest, TheNameIndexServesThePrefixSearchInItsOrder)
{
    addInventory();
    const bool sqlite = GetParam() == Engine::Sqlite;
    db::Dataset plan(checkDB(), QStringLiteral("qPlan"), true);
    // The ORDER BY text comes from the program's own function for this connection. In 'bc%' the
    // sign is not followed by a digit, so arg() leaves it alone and fills %1 and %2.
    plan.setSql(QStringLiteral("%1 SELECT ID, Bezeichnung FROM bauteil WHERE Bezeichnung LIKE 'bc%' ESCAPE '!' "
                               "ORDER BY %2 LIMIT 50")
                    .arg(sqlite ? QStringLiteral("EXPLAIN QUERY PLAN") : QStringLiteral("EXPLAIN"),
                         QLatin1String(db::componentNameOrder(checkDB()))));
    plan.open();
    QStringList rows;
    // The engines describe a plan in different columns, so all the columns of all the rows are
    // joined into one text to search in.
    for (plan.first(); !plan.eof(); plan.next()) {
        QStringList columns;
        for (int i = 0; i < plan.fieldCount(); ++i)
            columns << plan.field(i).asString();
        rows << columns.join(u' ');
    }
    const QString text = rows.join(u'\n');
    // SQLite says SEARCH for a range of an index and SCAN for reading all of it; COVERING means
    // the table itself is not read. The other engine names the access type "range" and the chosen
    // key in separate columns.
    if (sqlite)
        EXPECT_TRUE(text.contains(QLatin1String("SEARCH bauteil USING COVERING INDEX bauteil_Bezeichnung_NC")))
            << text.toStdString();
    else
        EXPECT_TRUE(text.contains(QLatin1String("range")) && text.contains(QLatin1String("bauteil_Bezeichnung_IX")))
            << text.toStdString();
    // "TEMP B-TREE" is how SQLite reports a sort of its own, "filesort" how MySQL and MariaDB do.
    EXPECT_FALSE(text.contains(QLatin1String("TEMP B-TREE")) || text.contains(QLatin1String("filesort")))
        << text.toStdString();
}

TV_ON_BOTH_ENGINES(ComponentChoiceTest);

} // namespace
