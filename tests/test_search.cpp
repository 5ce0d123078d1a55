// The search page and the quick search of the component page, typed into the real main window.

#include "editing/ComponentPage.h"
#include "search/SearchPage.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"
#include "ui/SpeedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

namespace {

using testsupport::Engine;

// The rows are written through checkDB(), a connection beside the window's own. The tests then act
// on the window's widgets and read the outcome from its datasets qSuch and qBauteil, so what is
// compared has gone through the database.
class Search : public testsupport::MainWindowFixture
{
protected:
    struct Component
    {
        const char* name;
        int type;
    };
    // The names are bound as parameters, so O'Brien Sensor needs no escaping. The ASSERT at the
    // end leaves this helper only; the calling test is marked as failed but goes on.
    void insertComponents(std::initializer_list<Component> components)
    {
        for (const Component& c : components)
            checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung, tree_typ_ID) VALUES (:name, :type)"),
                           {{QStringLiteral("name"), QString::fromUtf8(c.name)}, {QStringLiteral("type"), c.type}});
        // The window reads its datasets when it connects. Closing the connection and running one
        // tick by hand makes it read the new rows without waiting for the timer.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
    }

    search::SearchPage& page() { return *frm().tabSuche; }
    db::Dataset& qBauteil() { return frm().qBauteil; }
    QString currentComponent() { return qBauteil().fieldByName(QStringLiteral("Bezeichnung")).asString(); }
    // Moves the cursor of the component dataset, and with it the page. The name has to pass the
    // current filter, or locate() finds nothing.
    void showComponent(const char* name)
    {
        ASSERT_TRUE(qBauteil().locate(QStringLiteral("Bezeichnung"), QString::fromUtf8(name)));
    }

    // Replaces the search text keystroke by keystroke, as the user types it.
    void typeSearch(const QString& text)
    {
        frm().pgMain->setCurrentWidget(&page());
        // The old text goes first, so a case never continues the text of the one before.
        page().edSuch->clear();
        // One key event per character: BC*7 is searched as B, BC and BC* before the final text,
        // and the intermediate texts must not leave anything behind in the result.
        QTest::keyClicks(page().edSuch, text);
    }
    // The names the result grid shows, in name order.
    QStringList hits()
    {
        QStringList names;
        const QAbstractItemModel* model = page().grdSuche->model();
        // Column 1 holds the name, column 0 the ID. The sort goes by character code, which puts
        // bc807 behind ZX 47; expected lists have to be written in that order.
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 1).data().toString();
        names.sort();
        return names;
    }

    // Holds the cases for both engines, so that SQLite and MariaDB are measured against the same
    // expectations.
    void checkPatterns()
    {
        insertComponents({{"AC187", 0},
                          {"BC547", 0},
                          {"BC557", 0},
                          {"BC327-40", 0},
                          {"bc807", 0},
                          {"BD137", 0},
                          {"O'Brien Sensor", 0},
                          {"TL431", 0},
                          {"ZX 47", 0}});
        struct Case
        {
            const char* typed;
            QStringList found;
        };
        // A plain text matches the beginning of a name regardless of case, and _ stands for one
        // character: _C5 finds BC547. With a star the pattern has to reach the end of the name:
        // BC*7 finds BC547 but not BC327-40, where more follows the 7. The last two cases find
        // nothing: no name begins with a quote, and none has a blank after BC5.
        const Case cases[] = {
            {"bc", {"BC327-40", "BC547", "BC557", "bc807"}},
            {"BC*7", {"BC547", "BC557", "bc807"}},
            {"*47", {"BC547", "ZX 47"}},
            {"_C5", {"BC547", "BC557"}},
            {"%", {"AC187", "BC327-40", "BC547", "BC557", "BD137", "O'Brien Sensor", "TL431", "ZX 47", "bc807"}},
            {"O'B", {"O'Brien Sensor"}},
            {"*'*", {"O'Brien Sensor"}},
            {"'", {}},
            {"BC5 ", {}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            typeSearch(QString::fromUtf8(c.typed));
            // The query stays open even with no hits, which tells an empty result from a statement
            // that failed, for example on the single quote.
            EXPECT_TRUE(frm().qSuch.active());
            EXPECT_EQ(hits(), c.found);
        }
        const QAbstractItemModel* model = page().grdSuche->model();
        // The header checks below need both columns, hence the ASSERT.
        ASSERT_EQ(model->columnCount(), 2);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Bezeichnung");

        // Deleting the text empties the list.
        page().edSuch->selectAll();
        // With everything selected, one Backspace empties the field in a single change.
        QTest::keyClick(page().edSuch, Qt::Key_Backspace);
        // An empty text closes the query instead of searching for all names, unlike %, which lists
        // them all.
        EXPECT_FALSE(frm().qSuch.active());
        EXPECT_EQ(model->rowCount(), 0);
        // Stands last so that it also covers an error reported during one of the searches above.
        EXPECT_FALSE(reported());
    }

    void doubleClickHit(int row)
    {
        ui::DBGrid& grid = *page().grdSuche;
        // The click needs a position in the viewport, so the row must exist and be scrolled into
        // view; otherwise the rectangle is empty and its centre hits no cell.
        const QRect cell = grid.visualRect(grid.model()->index(row, 1));
        // A real double click brings two presses; QTest's double click only the first of them.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }
};

class SearchOnMariaDb : public Search
{
protected:
    Engine engine() const override { return Engine::Mysql; }
};

TEST_F(Search, PatternsFindTheNamesWithTheTextAsABoundParameter)
{
    checkPatterns();
}

TEST_F(SearchOnMariaDb, PatternsFindTheNamesWithTheTextAsABoundParameter)
{
    checkPatterns();
}

TEST_F(Search, ThePageHasItsControlsWhereTheyBelong)
{
    EXPECT_EQ(page().objectName(), "tabSuche");
    EXPECT_EQ(page().Panel9->height(), 32);
    EXPECT_EQ(page().Label49->text(), "Suche");
    EXPECT_EQ(page().Label49->pos(), QPoint(8, 8));
    EXPECT_EQ(page().edSuch->geometry(), QRect(77, 5, 351, 21));
    EXPECT_TRUE(page().grdSuche->isReadOnly());
    // The tab text may carry a mnemonic mark, which is not part of the caption.
    EXPECT_EQ(frm().pgMain->tabText(frm().pgMain->indexOf(&page())).remove(u'&'), "Suche");
}

TEST_F(Search, DoubleClickOnAHitSwitchesTheTypeFilterOffAndShowsTheComponent)
{
    insertComponents({{"BC547", 5}, {"BD137", 2}});
    showComponent("BC547");
    ui::SpeedButton& filter = *frm().tabBauteil->spFilterTyp;
    // The filter takes the type of the current component. BC547 has type 5, so BD137 with type 2
    // drops out, and the jump can reach it only once the filter is off.
    filter.click();
    ASSERT_TRUE(qBauteil().filtered());
    ASSERT_EQ(qBauteil().recordCount(), 1);

    typeSearch(QStringLiteral("BD"));
    ASSERT_EQ(hits(), QStringList{"BD137"});
    doubleClickHit(0);
    EXPECT_FALSE(qBauteil().filtered());
    EXPECT_FALSE(filter.down());
    EXPECT_EQ(currentComponent(), "BD137");
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabBauteil);
    // Both components are back, so the filter has gone from the dataset and not just from the
    // button.
    EXPECT_EQ(qBauteil().recordCount(), 2);
}

TEST_F(Search, DoubleClickOnAHitDeletedSinceTheSearchOnlySwitchesTheFilterOff)
{
    insertComponents({{"BC547", 5}, {"BD137", 2}});
    // The search runs before the deletion and is not repeated, so the grid still offers BD137 when
    // it is double-clicked.
    typeSearch(QStringLiteral("BD"));
    showComponent("BD137");
    // The answer has to be queued before deleteRecord() asks its question.
    dialogs().answer(ui::mbYes);
    qBauteil().deleteRecord();
    // BC547 must be current before the filter is switched on, as the filter follows its type and
    // this is the component that has to remain.
    showComponent("BC547");
    frm().tabBauteil->spFilterTyp->click();
    frm().pgMain->setCurrentWidget(&page());

    doubleClickHit(0);
    // The filter goes off before the component is looked up. The lookup then fails, so the cursor
    // stays on BC547 and the search page stays in front.
    EXPECT_FALSE(qBauteil().filtered());
    EXPECT_FALSE(frm().tabBauteil->spFilterTyp->down());
    EXPECT_EQ(currentComponent(), "BC547");
    EXPECT_EQ(frm().pgMain->currentWidget(), &page());
}

TEST_F(Search, DoubleClickWithoutAResultDoesNothing)
{
    insertComponents({{"BC547", 5}});
    frm().pgMain->setCurrentWidget(&page());
    ASSERT_FALSE(frm().qSuch.active());
    // Without a result there is no row to click, so the handler is called directly.
    EXPECT_NO_THROW(frm().grdSucheDblClick());
    EXPECT_EQ(frm().pgMain->currentWidget(), &page());
    EXPECT_EQ(currentComponent(), "BC547");
}

// The quick search moves the component list to the first name that begins with the typed text.
class QuickSearch : public Search
{
protected:
    void SetUp() override
    {
        // The window has to exist before the components can be inserted and read in.
        Search::SetUp();
        insertComponents({{"ATmega8", 0}, {"BC547", 0}, {"BC557", 0}, {"BD139", 0}, {"Ümlaut-Relais", 0}});
    }
    QLineEdit& field() { return *frm().tabBauteil->edSchnellsuche; }
    // Starts at a component and pastes the text: one change of the field.
    void pasteFrom(const char* start, const QString& text)
    {
        field().clear();
        showComponent(start);
        field().setText(text);
    }
    int gridRow() { return frm().tabBauteil->grdBauteil->currentIndex().row(); }
};

TEST_F(QuickSearch, MovesToTheFirstNameBeginningWithTheTextOrStays)
{
    struct Case
    {
        const char* start;
        const char* typed;
        const char* current;
    };
    // Where start and current are equal, the search has to stay. None of these starts is the first
    // component, so a wrong jump to the top would show.
    const Case cases[] = {
        {"BD139", "bc5", "BC547"},        // ASCII letters without regard to case
        {"ATmega8", "BC55", "BC557"},     //
        {"BD139", "BC5 ", "BD139"},       // the blank demands the end of the name
        {"BC557", "xyz", "BC557"},        // no match: the current component stays
        {"BD139", "ü", "BD139"},          // other bytes compare exactly
        {"BD139", "Ü", "Ümlaut-Relais"},  //
        {"BD139", "ATmega8 ", "ATmega8"}, // the whole name and the appended blank
        {"BD139", "ATmega8  ", "BD139"},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        pasteFrom(c.start, QString::fromUtf8(c.typed));
        EXPECT_EQ(currentComponent(), QString::fromUtf8(c.current));
        // The scan leaves no disable of the dataset behind; a count above 0 would keep the page
        // from following the cursor.
        EXPECT_EQ(qBauteil().disableCount(), 0);
        EXPECT_EQ(gridRow(), qBauteil().recNo()) << "the grid shows the current component";
    }
}

TEST_F(QuickSearch, ABlankAfterTheTextFindsTheWholeNameButNeverALongerOne)
{
    // BC5 is the whole of one name and the beginning of two others, which is what the blank has to
    // tell apart.
    insertComponents({{"BC5", 0}});
    pasteFrom("ATmega8", QStringLiteral("bc5"));
    EXPECT_EQ(currentComponent(), "BC5");
    pasteFrom("BD139", QStringLiteral("BC5 "));
    EXPECT_EQ(currentComponent(), "BC5");
    // In descending order BC547 comes first, yet only BC5 ends where the blank says.
    qBauteil().setSortType(db::SortType::Descending);
    pasteFrom("ATmega8", QStringLiteral("BC5 "));
    EXPECT_EQ(currentComponent(), "BC5");
    // Without the blank the first match in the current order wins, which is now BC557, ahead of
    // BC547 and BC5.
    pasteFrom("ATmega8", QStringLiteral("BC5"));
    EXPECT_EQ(currentComponent(), "BC557");
}

// Each keystroke scans again; a keystroke after which nothing matches stays where the last one went.
TEST_F(QuickSearch, TypingMovesKeystrokeByKeystrokeAndEmptyingMovesToTheFirst)
{
    pasteFrom("BD139", QString());
    // B, BC and BC5 all lead to BC547. BC57 matches nothing, so the cursor stays there.
    QTest::keyClicks(&field(), QStringLiteral("BC57"));
    EXPECT_EQ(currentComponent(), "BC547");
    // Back to BC5, then BC55 leads to BC557; the next 5 makes BC555, which matches nothing.
    QTest::keyClick(&field(), Qt::Key_Backspace);
    QTest::keyClick(&field(), Qt::Key_5);
    EXPECT_EQ(currentComponent(), "BC557");
    QTest::keyClick(&field(), Qt::Key_5);
    EXPECT_EQ(currentComponent(), "BC557");
    field().selectAll();
    QTest::keyClick(&field(), Qt::Key_Backspace);
    // Every name begins with the empty text, so the first component is the match.
    EXPECT_EQ(currentComponent(), "ATmega8");
}

TEST_F(QuickSearch, ScansOnlyTheComponentsThatPassTheTypeFilter)
{
    // BC547 keeps its type 0. It would be the first match for BC5, so landing on BC557 shows that
    // the scan respects the filter.
    checkDB().exec(QStringLiteral("UPDATE bauteil SET tree_typ_ID = 7 WHERE Bezeichnung IN ('BC557', 'BD139')"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    showComponent("BD139");
    frm().tabBauteil->spFilterTyp->click();
    ASSERT_EQ(qBauteil().recordCount(), 2);
    pasteFrom("BD139", QStringLiteral("BC5"));
    EXPECT_EQ(currentComponent(), "BC557");
}

// The page follows the found component once the scan is over; a failure there (its stock entries cannot be read)
// reaches the report, and the page is not left frozen.
TEST_F(QuickSearch, AnErrorOfThePageFollowingTheFoundComponentIsReported)
{
    showComponent("ATmega8");
    // The table goes after the start component is shown, so the failure falls into the typing: B
    // leads to BC547 and BD to BD139.
    checkDB().exec(QStringLiteral("DROP TABLE bauteillager"));
    QTest::keyClicks(&field(), QStringLiteral("BD"));
    EXPECT_EQ(currentComponent(), "BD139");
    EXPECT_EQ(qBauteil().disableCount(), 0);
    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().contains(QStringLiteral(" E: ")) && log.first().contains(QStringLiteral("bauteillager")))
        << log.first().toStdString();
}

} // namespace
