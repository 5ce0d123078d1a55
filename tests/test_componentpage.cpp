// The component page in the real main window: the stock and supplier entries follow the current component,
// the sub-pages follow its key, new detail records get their defaults, deleting a component removes its
// dependants, and the pick lists of the sub-pages write what the user chooses.

#include "app/BusyCursor.h"
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "editing/SupplierSubPage.h"
#include "recordkit/RecordPanel.h"
#include "support/MainWindowFixture.h"
#include "support/PickLists.h"
#include "support/QueuedEvents.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DatasetModel.h"
#include "ui/IntComboBox.h"
#include "ui/SpeedButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

using namespace testsupport;

namespace {

// Counts the openings of a dataset, keeping the page's own after-open handler.
class OpenCounter
{
public:
    // The old handler is copied before the new one takes its place, or it would be lost. The new
    // one holds a pointer to this counter, so the counter must stay where it is, and the dataset
    // has to outlive it.
    explicit OpenCounter(db::Dataset& dataset) : FDataset(dataset), FPrevious(dataset.afterOpen)
    {
        dataset.afterOpen = [this](db::Dataset& d) {
            ++count;
            if (FPrevious)
                FPrevious(d);
        };
    }
    // Puts back the handler found at construction. Two counters on one dataset would have to go in
    // reverse order of their making, as locals of one scope do.
    ~OpenCounter() { FDataset.afterOpen = FPrevious; }
    int count = 0;

private:
    db::Dataset& FDataset;
    db::Dataset::Event FPrevious;
};

// The tests drive the real window: seed() stores the rows and reconnects, gotoComponent() moves
// the main dataset, and the detail datasets and sub-pages have to follow. Results are read in two
// places: from the datasets and widgets for what the user sees, and through value() and count()
// for what was really stored.
class ComponentPageTest : public MainWindowFixture
{
protected:
    // Components 1 "A-Diode" (type path Halbleiter/Dioden/Zener, a picture, two stock entries, a supplier
    // entry and an order), 2 "B-Widerstand" (nothing) and 3 "C-Kondensator" (a stock entry whose package
    // was deleted, a datasheet); read by a fresh connection tick.
    void seed()
    {
        // ID_ID is the parent's key and 0 marks the top, so type 3 leads over 2 to 1 and reads
        // "Halbleiter/Dioden/Zener". Component 2 has type 0, which no row of the tree carries.
        // Stock entry 102 names package 12, while only 10 and 11 exist.
        for (const char* sql : {
                 "INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (1, 0, 'Halbleiter'), (2, 1, 'Dioden'), "
                 "(3, 2, 'Zener')",
                 "INSERT INTO `case` (ID, Bezeichnung, SMD) VALUES (10, 'SO8', 1), (11, 'DIP8', 0)",
                 "INSERT INTO kiste (ID, Bezeichnung) VALUES (20, 'Kiste A')",
                 "INSERT INTO adr (ID, Bezeichnung) VALUES (30, 'Reichelt')",
                 "INSERT INTO foto (ID, Bezeichnung, Tabelle) VALUES (40, 'A-Diode', 'bauteil')",
                 "INSERT INTO bauteil (ID, tree_typ_ID, Foto_ID, Bezeichnung, Handbuch) VALUES "
                 "(1, 3, 40, 'A-Diode', NULL), (2, 0, NULL, 'B-Widerstand', NULL), "
                 "(3, NULL, NULL, 'C-Kondensator', 'c.pdf')",
                 "INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID, SMD, Menge) VALUES "
                 "(100, 1, 10, 20, 1, 5), (101, 1, 11, 20, 0, 7), (102, 3, 12, 20, 0, 1)",
                 "INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) VALUES "
                 "(200, 1, 30, 100, 'R-1')",
                 "INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, BauteilAdr_ID, Menge) VALUES "
                 "(300, 1, 100, 200, 10)",
             })
            checkDB().exec(QString::fromUtf8(sql));
        // The rows went in behind the window's back, so its datasets have to be opened anew to
        // show them.
        reconnect();
    }
    void reconnect()
    {
        // The timer's handler is called directly, so the connection is back when this returns and
        // no test has to wait for a tick.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
    }

    editing::ComponentPage& page() { return *frm().tabBauteil; }
    // Looks the control up by object name and type. A name that is not found, or belongs to
    // another type, is reported with that name and gives null.
    template <class T = QAbstractButton> T* control(const char* name)
    {
        T* found = frm().findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { control(name)->click(); }
    void showSubPage(QWidget* subPage) { page().pgBauteil->setCurrentWidget(subPage); }
    // Asks whether the tab is offered at all, not whether its page is the one in front.
    bool subPageShown(QWidget* subPage) { return page().pgBauteil->isTabVisible(page().pgBauteil->indexOf(subPage)); }
    void gotoComponent(int id) { ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), id)); }

    QVariant value(const QString& sql) { return db::queryValue(checkDB(), sql); }
    // Takes everything after FROM, condition included: "foto WHERE ID=40" becomes SELECT COUNT(*)
    // FROM foto WHERE ID=40. It counts stored rows, so an entry still being edited or inserted
    // does not show in it.
    int count(const QString& sql) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + sql).toInt(); }
    static QList<int> keys(db::Dataset& dataset)
    {
        QList<int> result;
        for (int row = 0; row < dataset.recordCount(); ++row) {
            // While the scope lives, the fields read from `row` instead of the current record.
            db::Dataset::RowScope scope(dataset, row);
            result << dataset.fieldByName(QStringLiteral("ID")).asInteger();
        }
        return result;
    }
    // The column of a grid titled `title`, -1 when there is none.
    static int columnOf(ui::DBGrid* grid, const QString& title)
    {
        const ui::DatasetModel& model = grid->datasetModel();
        for (int column = 0; column < model.columnCount(); ++column)
            if (model.headerData(column, Qt::Horizontal).toString() == title)
                return column;
        ADD_FAILURE() << "no column " << title.toStdString();
        return -1;
    }
    // What a grid shows in the column titled `title` of `row`.
    static QString cell(ui::DBGrid* grid, int row, const QString& title)
    {
        // Asks for the display role, so it gives the name drawn for a key and not the key itself.
        const ui::DatasetModel& model = grid->datasetModel();
        return model.data(model.index(row, columnOf(grid, title))).toString();
    }
};

TEST_F(ComponentPageTest, DetailsAreQueriedOncePerComponentMovedTo)
{
    // Made before seed(), because the reconnect at its end already opens the datasets and those
    // openings are to be counted.
    OpenCounter stock(frm().qBLager), suppliers(frm().qBAdr), picture(frm().qFoto);
    seed();
    EXPECT_EQ(picture.count, 1) << "the picture is queried once for the whole opening";
    EXPECT_EQ(keys(frm().qBLager), QList<int>({100, 101}));
    EXPECT_EQ(keys(frm().qBAdr), QList<int>({200}));
    EXPECT_EQ(keys(frm().qFoto), QList<int>({40}));

    // The stock entries belong to the current component already: a data change queries nothing, even when
    // the remembered key does not match.
    page().LastBauteilID = 0;
    // Back to zero, so that the sums below cover only what follows and not the opening.
    stock.count = suppliers.count = picture.count = 0;
    // The pair makes the dataset announce a change to its controls while the current record stays
    // the same.
    frm().qBauteil.disableControls();
    frm().qBauteil.enableControls();
    EXPECT_EQ(stock.count + suppliers.count + picture.count, 0);

    // Component 2 has no details, 3 has stock alone, and 1 has both, so the keys are checked going
    // from full to empty and back.
    const struct
    {
        int component;
        QList<int> stock, suppliers;
    } moves[] = {{2, {}, {}}, {3, {102}, {}}, {1, {100, 101}, {200}}};
    int expected = 0;
    for (const auto& move : moves) {
        SCOPED_TRACE(move.component);
        gotoComponent(move.component);
        // One query per move and dataset, even where nothing is found: the count stands at 3 after
        // the three moves.
        ++expected;
        EXPECT_EQ(stock.count, expected);
        EXPECT_EQ(suppliers.count, expected);
        EXPECT_EQ(picture.count, expected);
        EXPECT_EQ(keys(frm().qBLager), move.stock);
        EXPECT_EQ(keys(frm().qBAdr), move.suppliers);
        EXPECT_EQ(page().LastBauteilID, move.component);
    }

    // Editing the current component's fields queries nothing.
    QTest::keyClick(control<ui::DBEdit>("DBEdit24"), Qt::Key_End);
    // The cursor was sent to the end first, so the text is appended and "A-Diode" becomes
    // "A-Diode-X".
    QTest::keyClicks(control<ui::DBEdit>("DBEdit24"), QStringLiteral("-X"));
    QTest::keyClicks(control<ui::DBEdit>("DBEdit31"), QStringLiteral("lib"));
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Edit);
    EXPECT_EQ(stock.count, expected);
    EXPECT_EQ(picture.count, expected);
    click("spBSave");
    EXPECT_EQ(value(QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID=1")).toString(), "A-Diode-X");
    // Saving does not move to another component, so it opens the details no more than the typing
    // did.
    EXPECT_EQ(stock.count, expected);

    // A click on another row of the grid moves the component, and the details with it.
    ui::DBGrid* grid = page().grdBauteil;
    showSubPage(page().tabBBauteil);
    // recNo() counts from 0, so this picks a row that is not the current one; a click on the
    // current row would move nothing.
    const int row = frm().qBauteil.recNo() == 0 ? 1 : 0;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
    EXPECT_EQ(frm().qBauteil.recNo(), row);
    EXPECT_EQ(stock.count, expected + 1);
    // Holds whichever component the click landed on: 2 is the only one without stock, so the stock
    // must be empty exactly when the key is 2.
    EXPECT_EQ(frm().qBLager.isEmpty(), frm().qBauteil.fieldByName(QStringLiteral("ID")).asInteger() == 2);
    expectNoReport();
}

TEST_F(ComponentPageTest, SubPagesAppearOnceTheComponentIsSaved)
{
    seed();
    EXPECT_TRUE(subPageShown(page().tabBLager));
    EXPECT_TRUE(subPageShown(page().tabBAdr));

    // The new component has no stored key yet that a stock or supplier entry could refer to.
    click("spBNew");
    EXPECT_FALSE(subPageShown(page().tabBLager));
    EXPECT_FALSE(subPageShown(page().tabBAdr));
    EXPECT_TRUE(subPageShown(page().tabBBauteil));
    EXPECT_FALSE(frm().qBLager.active()) << "an unsaved component has no details to add to";

    // A name alone does not bring the sub-pages back; they return with the save below.
    QTest::keyClicks(control<ui::DBEdit>("DBEdit24"), QStringLiteral("D-Neu"));
    EXPECT_FALSE(subPageShown(page().tabBAdr));
    click("spBSave");
    EXPECT_EQ(count(QStringLiteral("bauteil WHERE Bezeichnung='D-Neu'")), 1);
    EXPECT_TRUE(subPageShown(page().tabBLager));
    EXPECT_TRUE(subPageShown(page().tabBAdr));
    // Open but empty: the details were queried for the new component's key and nothing belongs to
    // it yet.
    EXPECT_TRUE(frm().qBLager.active() && frm().qBLager.isEmpty());
    EXPECT_TRUE(frm().qBAdr.active() && frm().qBAdr.isEmpty());

    // Aborting a new component returns to the one before, with its sub-pages.
    click("spBNew");
    // The second new component is dropped, so the page stands on a saved one again and the
    // supplier tab has to be offered.
    click("spBAbort");
    EXPECT_TRUE(subPageShown(page().tabBAdr));
    expectNoReport();
}

TEST_F(ComponentPageTest, ButtonRowsFollowTheirDatasets)
{
    seed();
    struct Row
    {
        recordkit::RecordPanel* panel;
        db::Dataset* dataset;
        QWidget* subPage;
    };
    // Each button row is paired with the dataset it must act on and the sub-page it sits on, so
    // one loop can check all three and a button wired to a neighbour's dataset would show.
    const Row rows[] = {{page().panTopBauteil, &frm().qBauteil, page().tabBBauteil},
                        {page().tabBLager->panTopBLager, &frm().qBLager, page().tabBLager},
                        {page().tabBAdr->panTopBAdr, &frm().qBAdr, page().tabBAdr}};
    using P = recordkit::RecordPanel;
    // One digit per button in the order New, Copy, Save, Abort, Delete, Print. "110011" means that
    // all can be used but Save and Abort, which need an edit or an insert under way.
    auto states = [](P* panel) {
        QString text;
        for (P::Button b : {P::New, P::Copy, P::Save, P::Abort, P::Delete, P::Print})
            text += panel->button(b)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panel->objectName().toStdString());
        showSubPage(row.subPage);
        EXPECT_EQ(states(row.panel), "110011") << "open";
        row.dataset->edit();
        EXPECT_EQ(states(row.panel), "111111") << "editing";
        row.panel->button(P::Abort)->click();
        EXPECT_EQ(row.dataset->state(), db::DatasetState::Browse);
        EXPECT_EQ(states(row.panel), "110011") << "after abort";
        row.panel->button(P::New)->click();
        EXPECT_EQ(row.dataset->state(), db::DatasetState::Insert) << "the button acts on its own page's dataset";
        EXPECT_EQ(states(row.panel), "111111") << "inserting";
        // Ends the insert, so that the next row starts with nothing pending on this one.
        row.panel->button(P::Abort)->click();
    }
    // Only the component dataset is closed here. The stock and supplier datasets must close with
    // it, and their button rows go to "000000" as well.
    frm().qBauteil.close();
    for (const Row& row : rows)
        EXPECT_EQ(states(row.panel), "000000") << row.panel->objectName().toStdString() << " closed";
    EXPECT_FALSE(frm().qBLager.active());
    EXPECT_FALSE(frm().qBAdr.active());
}

TEST_F(ComponentPageTest, NewStockAndSupplierEntriesBelongToTheCurrentComponent)
{
    seed();
    // Component 3 already has stock entry 102 with SMD 0, which is why two rows are counted after
    // the save.
    gotoComponent(3);
    showSubPage(page().tabBLager);
    // The digit tells the button rows apart: names ending in 1 act on the stock entries, in 2 on
    // the supplier entries, and those without a digit on the component.
    click("spBNew1");
    db::Dataset& stock = frm().qBLager;
    EXPECT_EQ(stock.state(), db::DatasetState::Insert);
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Browse);
    EXPECT_EQ(stock.fieldByName(QStringLiteral("Bauteil_ID")).asInteger(), 3);
    // Compares the whole value and not just asInteger(), so that the default has to be a stored 0.
    // An entry without a value would show neither "Ja" nor "Nein".
    EXPECT_EQ(stock.fieldByName(QStringLiteral("SMD")).value(), QVariant(0));
    EXPECT_EQ(stock.fieldByName(QStringLiteral("SMD")).displayText(), "Nein");
    click("spBSave1");
    EXPECT_EQ(count(QStringLiteral("bauteillager WHERE Bauteil_ID=3 AND SMD=0")), 2);

    showSubPage(page().tabBAdr);
    click("spBNew2");
    EXPECT_EQ(frm().qBAdr.state(), db::DatasetState::Insert);
    EXPECT_EQ(frm().qBAdr.fieldByName(QStringLiteral("Bauteil_ID")).asInteger(), 3);
    // The order number serves to find the saved row again, since its key is not known beforehand.
    QTest::keyClicks(control<ui::DBEdit>("DBEdit27"), QStringLiteral("B-77"));
    click("spBSave2");
    EXPECT_EQ(value(QStringLiteral("SELECT Bauteil_ID FROM bauteiladr WHERE BestellNr='B-77'")).toInt(), 3);
    expectNoReport();
}

TEST_F(ComponentPageTest, PackageChoiceSetsTheStockEntrySmdFlag)
{
    seed();
    showSubPage(page().tabBLager);
    db::Dataset& stock = frm().qBLager;
    // Entry 101 starts with package DIP8 and SMD 0, the opposite of the first choice below.
    ASSERT_TRUE(stock.locate(QStringLiteral("ID"), 101));
    ui::DBLookupComboBox* combo = page().tabBLager->bblkbCase;
    EXPECT_EQ(combo->currentText(), "DIP8");
    // The packages alternate, so every choice has to turn the flag over: 0 to 1, back to 0, and to
    // 1 again. A flag that was set once and then left alone would fail at the second choice.
    const struct
    {
        const char* package;
        int smd;
        const char* text;
    } choices[] = {{"SO8", 1, "Ja"}, {"DIP8", 0, "Nein"}, {"SO8", 1, "Ja"}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.package);
        choose(combo, combo->findText(QString::fromUtf8(c.package)));
        // Choosing is enough to begin the edit; the test never calls edit() itself.
        EXPECT_TRUE(stock.editing());
        EXPECT_EQ(stock.fieldByName(QStringLiteral("SMD")).asInteger(), c.smd);
        EXPECT_EQ(stock.fieldByName(QStringLiteral("SMD")).displayText(), QString::fromUtf8(c.text));
        EXPECT_EQ(page().tabBLager->DBCheckBox3->isChecked(), c.smd == 1);
    }
    click("spBSave1");
    // The last choice was SO8, so the stored row carries that package's key 10 and its flag 1.
    EXPECT_EQ(value(QStringLiteral("SELECT SMD FROM bauteillager WHERE ID=101")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Case_ID FROM bauteillager WHERE ID=101")).toInt(), 10);

    // Outside editing, closing the list changes nothing.
    openAndClose(combo);
    // The save ended the edit, and opening the list and closing it without a choice must not begin
    // another.
    EXPECT_EQ(stock.state(), db::DatasetState::Browse);
    expectNoReport();
}

TEST_F(ComponentPageTest, DeletingAComponentRemovesItsDependantsButKeepsItsOrders)
{
    seed();
    gotoComponent(1);
    // Set before the click, because the question comes up while the click is being handled.
    dialogs().answer(ui::mbNo);
    click("spBDelete");
    // After "No" the component, its two stock entries and its picture must all still be stored.
    EXPECT_EQ(count(QStringLiteral("bauteil WHERE ID=1")), 1);
    EXPECT_EQ(count(QStringLiteral("bauteillager WHERE Bauteil_ID=1")), 2);
    EXPECT_EQ(count(QStringLiteral("foto WHERE ID=40")), 1);
    // Checked after the refusal and again after the deletion, so that neither way out leaves a
    // name behind.
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());

    dialogs().answer(ui::mbYes);
    click("spBDelete");
    EXPECT_EQ(count(QStringLiteral("bauteil WHERE ID=1")), 0);
    EXPECT_EQ(count(QStringLiteral("bauteillager WHERE Bauteil_ID=1")), 0);
    EXPECT_EQ(count(QStringLiteral("bauteiladr WHERE Bauteil_ID=1")), 0);
    // Picture 40 was the only one and belonged to component 1, so the whole table is empty now.
    EXPECT_EQ(count(QStringLiteral("foto")), 0);
    // The order keeps its keys unchanged, though component 1 and stock entry 100 no longer exist:
    // nothing is set to 0 or NULL.
    EXPECT_EQ(count(QStringLiteral("bestellen WHERE ID=300 AND Bauteil_ID=1 AND BauteilLager_ID=100")), 1);
    EXPECT_EQ(count(QStringLiteral("bauteillager WHERE Bauteil_ID=3")), 1) << "another component's stock stays";
    EXPECT_EQ(frm().qBauteil.recordCount(), 2);
    EXPECT_TRUE(uErrMessages::ErrMsg->traceNames().isEmpty());
    expectNoReport();
}

TEST_F(ComponentPageTest, DatasheetButtonFollowsTheHandbuchField)
{
    seed();
    ui::SpeedButton* exec = page().spHandbuchExec;
    // Component 3 has "c.pdf" in the field and component 2 has NULL, so the button is seen both on
    // and off before any typing.
    gotoComponent(3);
    EXPECT_TRUE(exec->isEnabled());
    gotoComponent(2);
    EXPECT_FALSE(exec->isEnabled());
    ui::DBEdit* handbuch = control<ui::DBEdit>("DBEdit25");
    // The first letter already enables the button: it follows the text as it is typed and does not
    // wait for a save.
    QTest::keyClicks(handbuch, QStringLiteral("d"));
    EXPECT_TRUE(exec->isEnabled());
    QTest::keyClicks(handbuch, QStringLiteral("atenblatt.pdf"));
    EXPECT_TRUE(exec->isEnabled());
    handbuch->selectAll();
    // Select all and Backspace leave an empty field, which has to count as no datasheet just as
    // NULL does.
    QTest::keyClick(handbuch, Qt::Key_Backspace);
    EXPECT_FALSE(exec->isEnabled());
    expectNoReport();
}

TEST_F(ComponentPageTest, KeysShowAsNamesInGridsAndFields)
{
    seed();
    gotoComponent(1);
    EXPECT_EQ(page().DBEdit23->text(), "Halbleiter/Dioden/Zener");
    EXPECT_EQ(cell(page().grdBauteil, frm().qBauteil.recNo(), QStringLiteral("Typ")), "Halbleiter/Dioden/Zener");
    gotoComponent(2);
    // Type 0 has no row in the tree, so field and grid show nothing, and in particular not "0".
    EXPECT_EQ(page().DBEdit23->text(), "");
    EXPECT_EQ(cell(page().grdBauteil, frm().qBauteil.recNo(), QStringLiteral("Typ")), "");

    gotoComponent(1);
    showSubPage(page().tabBLager);
    ui::DBGrid* stock = page().tabBLager->grdBLager;
    // Row 0 is stock entry 100 with package 10, row 1 is entry 101.
    EXPECT_EQ(cell(stock, 0, QString::fromUtf8("Gehäuse")), "SO8");
    EXPECT_EQ(cell(stock, 0, QStringLiteral("Kiste")), "Kiste A");
    EXPECT_EQ(cell(stock, 0, QStringLiteral("SMD")), "Ja");
    EXPECT_EQ(cell(stock, 1, QStringLiteral("SMD")), "Nein");
    showSubPage(page().tabBAdr);
    ui::DBGrid* suppliers = page().tabBAdr->grdBLager1;
    EXPECT_EQ(cell(suppliers, 0, QStringLiteral("Adresse")), "Reichelt");
    // Put together from the stock entry the supplier entry is tied to: 200 points to 100, which
    // has package SO8 in Kiste A.
    EXPECT_EQ(cell(suppliers, 0, QString::fromUtf8("Lager/Gehäuse")), "SO8 / Kiste A");
    EXPECT_EQ(page().tabBAdr->bblkbAdr->currentText(), "Reichelt");

    // The package of component 3's stock entry was deleted: no name, and no number either.
    gotoComponent(3);
    showSubPage(page().tabBLager);
    // Only the missing name stays blank. The box of the same entry is still found, so one lost key
    // does not empty the row.
    EXPECT_EQ(cell(stock, 0, QString::fromUtf8("Gehäuse")), "");
    EXPECT_EQ(cell(stock, 0, QStringLiteral("Kiste")), "Kiste A");
    EXPECT_EQ(page().tabBLager->bblkbCase->currentIndex(), -1);

    // An empty stock grid shows no "Ja" or "Nein" at all.
    gotoComponent(2);
    EXPECT_EQ(stock->model()->rowCount(), 0);
    // Without a record there is no flag to translate. A stored 0 would read "Nein", so the empty
    // text tells the two apart.
    EXPECT_EQ(frm().qBLager.fieldByName(QStringLiteral("SMD")).displayText(), "");
    expectNoReport();
}

// Every bound control and every grid cell of the record used to be drawn anew at each keystroke, and the type's
// field reads its path from the database, one statement per level: three per keystroke for a type three levels
// deep. Only what shows the changed field is drawn anew; the path is read when the type itself changes.
TEST_F(ComponentPageTest, AKeystrokeInTheNameRunsNoStatementAndTheTypePathStays)
{
    seed();
    gotoComponent(1);
    showSubPage(page().tabBBauteil);
    ui::DBEdit* name = page().DBEdit24;
    name->setFocus();
    // Moves the cursor to the end without selecting, so the letters are appended instead of
    // replacing the name.
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("x")); // the edit begins: every control shows the record being edited
    QCoreApplication::processEvents();
    int statements = 0;
    // The hook reports both the start and the end of being busy; counting the starts alone gives
    // one per statement.
    db::Connection::setBusyHook([&statements](bool busy) { statements += busy ? 1 : 0; });
    // The hook refers to a local variable and is shared by all connections, so the program's own
    // must be back before this test returns, also when it returns early. The guard is declared
    // after the counter and therefore runs while the counter still exists.
    const auto restore = qScopeGuard([] { installBusyCursor(); });

    for (const char* key : {"y", "z"}) {
        QTest::keyClicks(name, QString::fromUtf8(key));
        // Painting waits for the event loop. Without this, a statement run while drawing would
        // fall outside the count.
        QCoreApplication::processEvents(); // the grid draws the changed cell
    }
    EXPECT_EQ(statements, 0) << "statements for two keystrokes";
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "A-Diodexyz");
    EXPECT_EQ(page().DBEdit23->text(), "Halbleiter/Dioden/Zener");

    // The counter sees the path's statements when the type changes: one per level of the new type.
    db::Field& type = frm().qBauteil.fieldByName(QStringLiteral("tree_typ_ID"));
    // The field is read-only, so the lock is lifted for this one assignment and set again right
    // after it.
    type.readOnly = false;
    type.setAsInteger(2);
    type.readOnly = true;
    QCoreApplication::processEvents();
    // Type 2 lies two levels deep, "Dioden" under "Halbleiter". The check asks for at least two
    // because the path is shown both in the field and in the grid. It also proves that the hook
    // counts, without which the 0 above would mean little.
    EXPECT_GE(statements, 2);
    EXPECT_EQ(page().DBEdit23->text(), "Halbleiter/Dioden");
    EXPECT_EQ(cell(page().grdBauteil, frm().qBauteil.recNo(), QStringLiteral("Typ")), "Halbleiter/Dioden");
    // Drops the typed letters and the changed type, so that no edit is pending when the window
    // goes.
    frm().qBauteil.cancel();
}

// Typing into a key column does neither edit it (keys are chosen in the pick lists) nor search the rows,
// which would move to another record.
TEST_F(ComponentPageTest, TypingIntoAKeyColumnShownByNameLeavesTheRecordWhereItIs)
{
    seed();
    // Gives component 1 a second supplier entry, tied to stock entry 101, so that the supplier
    // grid has a later row that a search could move to.
    checkDB().exec(QStringLiteral("INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) "
                                  "VALUES (201, 1, 30, 101, 'R-2')"));
    reconnect();
    QApplication::setActiveWindow(&frm());
    // Each letter starts a search of its own, so that every case would show a search that moves.
    const int interval = QApplication::keyboardInputInterval();
    // With the usual interval, letters typed in quick succession would be joined into one search
    // text. The setting belongs to the whole application, so the guard below restores it.
    QApplication::setKeyboardInputInterval(0);
    const auto restore = qScopeGuard([interval] { QApplication::setKeyboardInputInterval(interval); });
    struct Case
    {
        QWidget* subPage;
        ui::DBGrid* grid;
        const char* title;
        const char* typed; // the first letter of a later row's text
    };
    // Each letter begins a text found in another row: "D" for DIP8, "R" for Reichelt, "K" for
    // Kiste A, "H" for Halbleiter. A search that ran would therefore move the record.
    const Case cases[] = {
        {page().tabBLager, page().tabBLager->grdBLager, "Gehäuse", "D"},
        {page().tabBAdr, page().tabBAdr->grdBLager1, "Adresse", "R"},
        {page().tabBLager, page().tabBLager->grdBLager, "Kiste", "K"},
        {page().tabBAdr, page().tabBAdr->grdBLager1, "Lager/Gehäuse", "D"},
        {page().tabBBauteil, page().grdBauteil, "Typ", "H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Component 2 has no type, so in the component grid a search for "H" would land on
        // component 1. The other grids need component 1, which has two entries in each.
        gotoComponent(c.grid == page().grdBauteil ? 2 : 1);
        showSubPage(c.subPage);
        db::Dataset& data = *c.grid->datasetModel().dataset();
        // The component dataset is left out: moving it to its first row would undo the choice of
        // component just made.
        if (&data != &frm().qBauteil)
            data.first(); // the search would start below the first entry
        const int row = data.recNo();
        const QString shown = cell(c.grid, row, QString::fromUtf8(c.title));
        c.grid->setFocus();
        c.grid->setCurrentIndex(c.grid->model()->index(row, columnOf(c.grid, QString::fromUtf8(c.title))));
        // F2 is the key with which an item view opens its editor, so it is tried besides plain
        // typing.
        QTest::keyClick(c.grid, Qt::Key_F2);
        QTest::keyClicks(c.grid, QString::fromLatin1(c.typed));
        // An editor or a move that was merely queued has to take effect before it can be ruled
        // out.
        testsupport::deliverQueuedEvents();
        // An open editor for text would be a line edit inside the grid's viewport.
        EXPECT_EQ(c.grid->viewport()->findChild<QLineEdit*>(), nullptr) << "no editor opened";
        EXPECT_EQ(data.recNo(), row);
        EXPECT_EQ(data.state(), db::DatasetState::Browse);
        EXPECT_EQ(cell(c.grid, row, QString::fromUtf8(c.title)), shown);
    }
    expectNoReport();
}

// A quantity that is not yet a number cannot be saved: entering the supplier sub-page, which saves the stock
// entry being edited, is refused once, and the supplier sub-page keeps its complete pick list.
TEST_F(ComponentPageTest, AnInvalidStockQuantityKeepsItsSubPageAndTheSupplierPickList)
{
    seed();
    gotoComponent(1);
    ui::IntComboBox* list = page().tabBAdr->cboLagerCase;
    showSubPage(page().tabBAdr);
    // One item for each of component 1's stock entries, 100 and 101. The same two must be there
    // after the refused change of page.
    ASSERT_EQ(list->count(), 2);
    showSubPage(page().tabBLager);
    ui::DBEdit* quantity = page().tabBLager->DBEdit26;
    // A widget receives the focus only in the active window, and leaving the field is part of what
    // happens here.
    QApplication::setActiveWindow(&frm());
    quantity->setFocus();
    quantity->selectAll();
    // A lone minus sign can be typed, since it may begin a negative number, but it is not one yet.
    QTest::keyClicks(quantity, QStringLiteral("-"));

    showSubPage(page().tabBAdr);
    // The page and the messages are checked after the queued events, so that anything put off
    // until then, such as a return to the stock page or a second message, is included.
    testsupport::deliverQueuedEvents();
    EXPECT_EQ(page().pgBauteil->currentWidget(), page().tabBLager);
    // The refused text stays in the field and the entry stays in edit, so the user can go on
    // typing where the mistake is.
    EXPECT_EQ(quantity->text(), "-");
    EXPECT_EQ(frm().qBLager.state(), db::DatasetState::Edit);
    const QStringList reported = errorLines();
    ASSERT_EQ(reported.size(), 1) << reported.join('\n').toStdString();
    EXPECT_TRUE(reported.first().contains(QStringLiteral("Feld Menge: \"-\" ist keine ganze Zahl.")))
        << reported.first().toStdString();
    EXPECT_EQ(list->count(), 2);
    EXPECT_TRUE(bool(list->onCloseUp)) << "choosing in the list still ties the supplier entry";

    // Corrected, the quantity is saved on the way.
    quantity->setFocus();
    quantity->selectAll();
    // Turns the same entry into a valid negative number; it is stored as -8 by the change of page,
    // with no click on Save.
    QTest::keyClicks(quantity, QStringLiteral("-8"));
    showSubPage(page().tabBAdr);
    testsupport::deliverQueuedEvents();
    EXPECT_EQ(page().pgBauteil->currentWidget(), page().tabBAdr);
    EXPECT_EQ(value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID=100")).toInt(), -8);
    EXPECT_EQ(list->count(), 2);
    // Still the one message from the first attempt: the second change of page reported nothing.
    EXPECT_EQ(errorLines().size(), 1);
}

TEST_F(ComponentPageTest, TypedSmdTextStoresYesOnlyForExactlyJa)
{
    seed();
    showSubPage(page().tabBLager);
    ui::DBGrid* grid = page().tabBLager->grdBLager;
    ui::DatasetModel& model = grid->datasetModel();
    const int smdColumn = columnOf(grid, QStringLiteral("SMD"));
    ASSERT_GE(smdColumn, 0);
    const struct
    {
        const char* typed;
        int stored;
    } inputs[] = {{"Ja", 1}, {"ja", 0}, {"Ja", 1}, {"", 0}, {"Ja", 1}, {"Nein", 0}, {"JA", 0}};
    // "ja", the empty text and "Nein" each follow a "Ja", so their 0 has to replace a stored 1 and
    // cannot be left over from the turn before.
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.typed);
        // Row 1 is stock entry 101.
        EXPECT_TRUE(model.setData(model.index(1, smdColumn), QString::fromUtf8(input.typed)));
        // Saved at each turn, because the check reads the database and not the grid.
        click("spBSave1");
        EXPECT_EQ(value(QStringLiteral("SELECT SMD FROM bauteillager WHERE ID=101")).toInt(), input.stored);
    }
    expectNoReport();
}

TEST_F(ComponentPageTest, EnteringTheSupplierPageRefreshesItsStockPickList)
{
    seed();
    ui::IntComboBox* list = page().tabBAdr->cboLagerCase;
    // Joins each text with the key behind it, as in "SO8 / Kiste A=100", so that a right name with
    // a wrong key fails too.
    auto items = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i) + QLatin1Char('=') + QString::number(list->itemInt(i));
        return texts;
    };
    showSubPage(page().tabBAdr);
    EXPECT_EQ(items(), QStringList({"SO8 / Kiste A=100", "DIP8 / Kiste A=101"}));
    // Supplier entry 200 is tied to stock entry 100, the first item.
    EXPECT_EQ(list->itemIndex(), 0) << "the supplier entry's stock entry is selected";

    // A stock entry added meanwhile shows up at the next entry into the page.
    showSubPage(page().tabBLager);
    click("spBNew1");
    ui::DBLookupComboBox* box = page().tabBLager->bblkbKiste;
    // Only the box is chosen and no package, which is why the new item reads " / Kiste A" with
    // nothing before the slash.
    choose(box, box->findText(QStringLiteral("Kiste A")));
    click("spBSave1");
    // Read after the save, when the entry has its key. The test takes the key from the record
    // instead of assuming a number.
    const int added = frm().qBLager.fieldByName(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(list->count(), 2) << "rebuilt only when the page is entered";
    showSubPage(page().tabBAdr);
    EXPECT_EQ(items(),
              QStringList({"SO8 / Kiste A=100", "DIP8 / Kiste A=101", " / Kiste A=" + QString::number(added)}));
    // The rebuilt list still selects the supplier entry's own stock entry and not the one just
    // added.
    EXPECT_EQ(list->itemIndex(), 0);
    expectNoReport();
}

TEST_F(ComponentPageTest, ChoosingAStockEntryTiesTheSupplierEntryToIt)
{
    seed();
    ui::IntComboBox* list = page().tabBAdr->cboLagerCase;
    db::Dataset& suppliers = frm().qBAdr;

    // Closing the list without choosing changes nothing.
    showSubPage(page().tabBAdr);
    openAndClose(list);
    EXPECT_EQ(suppliers.state(), db::DatasetState::Browse);

    // Item 1 is stock entry 101, while supplier entry 200 was tied to 100, so the choice is a real
    // change.
    choose(list, 1);
    EXPECT_EQ(suppliers.state(), db::DatasetState::Edit);
    EXPECT_EQ(suppliers.fieldByName(QStringLiteral("BauteilLager_ID")).asInteger(), 101);
    click("spBSave2");
    EXPECT_EQ(value(QStringLiteral("SELECT BauteilLager_ID FROM bauteiladr WHERE ID=200")).toInt(), 101);

    // On a component without supplier entries, choosing a stock entry appends one that carries it.
    showSubPage(page().tabBBauteil);
    gotoComponent(3);
    showSubPage(page().tabBAdr);
    ASSERT_TRUE(suppliers.isEmpty());
    // Tried on the empty dataset as well, where a mere look into the list must not append an
    // entry.
    openAndClose(list);
    EXPECT_TRUE(suppliers.isEmpty());
    EXPECT_EQ(suppliers.state(), db::DatasetState::Browse);
    // The list now holds component 3's stock, so item 0 is entry 102. With no supplier entry to
    // edit, the choice begins an insert, which takes the component's key as its default and the
    // chosen stock entry on top.
    choose(list, 0);
    EXPECT_EQ(suppliers.state(), db::DatasetState::Insert);
    EXPECT_EQ(suppliers.fieldByName(QStringLiteral("Bauteil_ID")).asInteger(), 3);
    EXPECT_EQ(suppliers.fieldByName(QStringLiteral("BauteilLager_ID")).asInteger(), 102);
    click("spBSave2");
    EXPECT_EQ(count(QStringLiteral("bauteiladr WHERE Bauteil_ID=3 AND BauteilLager_ID=102")), 1);
    expectNoReport();
}

// Runs the same fixture on the other engine. The tests written for the base class are not repeated
// for it; just the one below runs here.
class ComponentPageOnMariaDb : public ComponentPageTest
{
    Engine engine() const override { return Engine::Mysql; }
};

TEST_F(ComponentPageOnMariaDb, DetailsFollowAndDeleteCascades)
{
    seed();
    // Goes to component 3 first, so that the move to component 1 afterwards really has to query
    // its details.
    gotoComponent(3);
    EXPECT_EQ(keys(frm().qBLager), QList<int>({102}));
    gotoComponent(1);
    EXPECT_EQ(keys(frm().qBLager), QList<int>({100, 101}));
    EXPECT_EQ(page().DBEdit23->text(), "Halbleiter/Dioden/Zener");
    dialogs().answer(ui::mbYes);
    click("spBDelete");
    EXPECT_EQ(count(QStringLiteral("bauteillager WHERE Bauteil_ID=1")), 0);
    // The only supplier entry belonged to component 1, so nothing may be left in the whole table.
    EXPECT_EQ(count(QStringLiteral("bauteiladr")), 0);
    EXPECT_EQ(count(QStringLiteral("foto")), 0);
    // The order outlives its component on this engine too.
    EXPECT_EQ(count(QStringLiteral("bestellen")), 1);
    expectNoReport();
}

} // namespace
