// Sorting every grid by a click on a column title, and the cell painter of the component-related grids,
// on the real main window.

#include "debug/DebugPage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "search/SearchPage.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/GridSorting.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks on the real main window that a title click sorts a grid and that the cell painter gives
// selected and type cells their colours. SetUp fills the test's database through its own
// connection and lets the window reconnect, so each test starts from the same four components,
// listed by name. Tests then act on a grid, mostly through its header, and read the result back
// from the grid's model, the dataset's sort state or the pixels drawn. The colour tests extend the
// fixture and need its SetUp to run first, since they grab cells of rows loaded there.
class GridTest : public testsupport::MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The values are picked so that each order differs: by name AC187, BC547, BD139, ZTX450,
        // but by Handbuch ZTX450, BD139, AC187, BC547. An empty string here is stored as NULL, so
        // ZTX450 has no Handbuch and comes first ascending, and AC187 has no type.
        const char* rows[][3] = {
            {"BC547", "c.pdf", "5"}, {"AC187", "b.pdf", ""}, {"BD139", "a.pdf", "5"}, {"ZTX450", "", "2"}};
        for (const auto& row : rows)
            checkDB().exec(
                QStringLiteral("INSERT INTO bauteil (Bezeichnung, Handbuch, tree_typ_ID) VALUES (:name, :pdf, :type)"),
                {{QStringLiteral("name"), QString::fromUtf8(row[0])},
                 {QStringLiteral("pdf"), row[1][0] ? QVariant(QString::fromUtf8(row[1])) : QVariant()},
                 {QStringLiteral("type"), row[2][0] ? QVariant(QString::fromUtf8(row[2]).toInt()) : QVariant()}});
        // Together with the next insert this gives each component exactly two stock rows, "Fach"
        // plus its name with 10 pieces and "Rest" with 3. The stock grid test counts on those two
        // rows.
        checkDB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Bezeichnung, Menge) "
                                      "SELECT ID, 'Fach ' || Bezeichnung, 10 FROM bauteil"));
        checkDB().exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Bezeichnung, Menge) "
                                      "SELECT ID, 'Rest', 3 FROM bauteil"));
        // The rows went in behind the window's back through checkDB(). Dropping the connection and
        // running the timer handler by hand makes the window connect again and load them, without
        // waiting for the timer.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
    }

    ui::DBGrid& grdBauteil() { return *frm().tabBauteil->grdBauteil; }
    db::Dataset& qBauteil() { return frm().qBauteil; }

    // The texts of one field for every row, in the order the grid shows them.
    static QStringList column(ui::DBGrid& grid, const char* fieldName)
    {
        ui::DatasetModel& model = grid.datasetModel();
        const int col = model.columnOf(model.dataset()->findField(QString::fromUtf8(fieldName)));
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, col).data().toString();
        return texts;
    }
    // A click on the title of a field's column, as the user does it.
    static void clickTitle(ui::DBGrid& grid, const char* fieldName)
    {
        // The ASSERT below leaves only this helper when the field has no column; the calling test
        // goes on and fails at its own checks.
        ui::DatasetModel& model = grid.datasetModel();
        const int col = model.columnOf(model.dataset()->findField(QString::fromUtf8(fieldName)));
        ASSERT_GE(col, 0) << fieldName;
        QHeaderView* header = grid.horizontalHeader();
        // Scrolling comes first because the position below is relative to the visible part of the
        // header; a column outside it could not be hit. The click goes to the middle of the
        // section, away from the borders, where a press would start resizing the column.
        grid.scrollTo(model.index(0, col));
        const QPoint at(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

// A click on the column already sorted flips its direction; a click on another column starts
// ascending, whatever direction was in force before.
TEST_F(GridTest, TitleClicksSortAscendingThenFlipAndAnotherColumnStartsAscending)
{
    const QStringList byName = {"AC187", "BC547", "BD139", "ZTX450"};
    QStringList byNameDown = byName;
    std::reverse(byNameDown.begin(), byNameDown.end());
    // Start-up sorted the list by name already: a first click there flips it.
    ASSERT_EQ(column(grdBauteil(), "Bezeichnung"), byName);
    clickTitle(grdBauteil(), "Bezeichnung");
    EXPECT_EQ(column(grdBauteil(), "Bezeichnung"), byNameDown);

    struct Step
    {
        const char* title;
        const char* field;
        QStringList names;
        db::SortType direction;
    };
    // Before the first step the list is sorted by name, descending. Going to Handbuch and back
    // must therefore give names ascending, not the descending order left behind, and the second
    // visit to Handbuch starts ascending again: no direction is remembered for a column.
    const Step steps[] = {
        {"Handbuch", "Handbuch", {"ZTX450", "BD139", "AC187", "BC547"}, db::SortType::Ascending},
        {"Bezeichnung", "Bezeichnung", byName, db::SortType::Ascending},
        {"Bezeichnung", "Bezeichnung", byNameDown, db::SortType::Descending},
        {"Bezeichnung", "Bezeichnung", byName, db::SortType::Ascending},
        {"Handbuch", "Handbuch", {"ZTX450", "BD139", "AC187", "BC547"}, db::SortType::Ascending},
        {"Handbuch", "Handbuch", {"BC547", "AC187", "BD139", "ZTX450"}, db::SortType::Descending},
    };
    // Makes ZTX450 current, the first name in descending order. The steps then move it between the
    // top and bottom rows, so a cursor that kept its row number instead of its component would be
    // noticed.
    qBauteil().first();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        const QString current = qBauteil().fieldByName(QStringLiteral("Bezeichnung")).asString();
        // A new spy in each step counts the resets of that one click; it has to exist before the
        // click.
        QSignalSpy resets(&grdBauteil().datasetModel(), &QAbstractItemModel::modelReset);
        clickTitle(grdBauteil(), step.field);
        EXPECT_EQ(resets.count(), 1) << "the rows are put in order once a click: a large list reads its keys once";
        EXPECT_EQ(qBauteil().sortedFields(), step.field);
        EXPECT_EQ(qBauteil().sortType(), step.direction);
        EXPECT_EQ(column(grdBauteil(), "Bezeichnung"), step.names);
        EXPECT_EQ(qBauteil().fieldByName(QStringLiteral("Bezeichnung")).asString(), current)
            << "the current component stays current";
    }
}

TEST_F(GridTest, EveryGridSortsByItsClickedColumn)
{
    // The loop requires every dataset to be open. The search list needs a search text and the
    // debug query needs a statement, so both are given one here.
    frm().tabSuche->edSuch->setText(QStringLiteral("%"));
    frm().qDebugSQL->setSql(QStringLiteral("SELECT * FROM bauteil"));
    frm().qDebugSQL->open();
    for (const char* name :
         {"grdBauteil", "grdBLager", "grdSuche", "grdCase", "grdKiste", "grdAddr", "grdDebug", "grdBLager1"}) {
        SCOPED_TRACE(name);
        auto* grid = frm().findChild<ui::DBGrid*>(QString::fromLatin1(name));
        ASSERT_NE(grid, nullptr);
        db::Dataset* dataset = grid->datasetModel().dataset();
        ASSERT_NE(dataset, nullptr);
        ASSERT_TRUE(dataset->active());
        ASSERT_GT(grid->model()->columnCount(), 1);
        // The last column must not be the one already sorted, which is asserted below: a click
        // there would flip the direction instead of starting ascending.
        const int last = grid->model()->columnCount() - 1;
        const QString lastField = grid->datasetModel().fieldAt(last)->name();
        ASSERT_NE(dataset->sortedFields(), lastField);
        // Emitting the header's signal instead of clicking with the mouse also reaches grids on
        // pages that are not in front.
        emit grid->horizontalHeader()->sectionClicked(last);
        EXPECT_EQ(dataset->sortedFields(), lastField);
        EXPECT_EQ(dataset->sortType(), db::SortType::Ascending);
    }
}

TEST_F(GridTest, TitleClickOnAClosedDatasetOrAColumnWithoutFieldDoesNothing)
{
    ui::DBGrid& grid = grdBauteil();
    // The field is Handbuch, although the variable is called name. It differs from the current
    // sort field, so a sort that wrongly took place would show in sortedFields().
    db::Field& name = qBauteil().fieldByName(QStringLiteral("Handbuch"));
    // A null field stands for a column without one; the sort that start-up made has to survive it.
    ui::grdTitleClick(grid, nullptr);
    EXPECT_EQ(qBauteil().sortedFields(), "Bezeichnung");
    EXPECT_EQ(qBauteil().sortType(), db::SortType::Ascending);

    frm().DB.disconnect();
    ASSERT_FALSE(qBauteil().active());
    ui::grdTitleClick(grid, &name);
    EXPECT_EQ(qBauteil().sortedFields(), "Bezeichnung");
    EXPECT_EQ(qBauteil().sortType(), db::SortType::Ascending);
}

// Cell colours, read from the grid as it is drawn on the screen.
class CellColours : public GridTest
{
protected:
    static QColor colourAt(ui::DBGrid& grid, int row, const char* fieldName)
    {
        // Reads the pixel one step in from the cell's top left corner, where background is
        // expected and not text. The cell has to be visible, as only the viewport is grabbed, and
        // the cell's coordinates serve directly as image pixels, which holds at a device pixel
        // ratio of 1.
        ui::DatasetModel& model = grid.datasetModel();
        const int col = model.columnOf(model.dataset()->findField(QString::fromUtf8(fieldName)));
        EXPECT_GE(col, 0) << fieldName;
        const QRect cell = grid.visualRect(model.index(row, col));
        const QImage image = grid.viewport()->grab().toImage();
        return image.pixelColor(cell.left() + 1, cell.top() + 1);
    }
    // Whether text was drawn in the cell in (about) this colour.
    static bool hasTextIn(ui::DBGrid& grid, int row, const char* fieldName, const QColor& colour)
    {
        ui::DatasetModel& model = grid.datasetModel();
        const QRect cell =
            grid.visualRect(model.index(row, model.columnOf(model.dataset()->findField(QString::fromUtf8(fieldName)))));
        const QImage image = grid.viewport()->grab().toImage();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Smoothed letter edges rarely hit a colour exactly, so the three channel
                // differences may add up to 29. Against white, (250, 248, 251) gives 5 + 7 + 4 =
                // 16 and counts as text; navy gives 255 + 255 + 127 = 637 and does not.
                if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                        std::abs(pixel.blue() - colour.blue()) <
                    30)
                    return true;
            }
        return false;
    }
    QColor window() { return grdBauteil().palette().color(QPalette::Base); }
    QColor buttonFace() { return grdBauteil().palette().color(QPalette::Button); }
    void SetUp() override
    {
        GridTest::SetUp();
        frm().resize(1000, 700);
        frm().pgMain->setCurrentWidget(frm().tabBauteil);
        // If both colours were equal, the checks on the type column could not tell a painted cell
        // from a plain one.
        ASSERT_NE(window(), buttonFace()) << "the style must tell the two system colours apart";
    }
};

TEST_F(CellColours, ComponentGridMarksTheSelectionAndTheTypeOfSavedComponents)
{
    const QColor navy(0, 0, 128);
    qBauteil().locate(QStringLiteral("Bezeichnung"), QStringLiteral("BC547"));
    // recNo() counts from 0 and is used directly as the grid row. By name BC547 is row 1, so the
    // other row is 0, AC187; that one has no type, and its type cell is still expected in the
    // button colour.
    const int selected = qBauteil().recNo();
    const int other = selected == 0 ? 1 : 0;
    ui::DBGrid& grid = grdBauteil();
    for (const char* field : {"tree_typ_ID", "Bezeichnung", "Handbuch"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(colourAt(grid, selected, field), navy);
    }
    // This says something only because the cell is navy: on an unselected cell the background
    // itself would match the window colour.
    EXPECT_TRUE(hasTextIn(grid, selected, "Bezeichnung", window())) << "light text on the navy cell";
    EXPECT_EQ(colourAt(grid, other, "tree_typ_ID"), buttonFace());
    EXPECT_EQ(colourAt(grid, other, "Bezeichnung"), window());
    EXPECT_EQ(colourAt(grid, other, "Handbuch"), window());
}

TEST_F(CellColours, StockAndSearchGridsHaveNoTypeColumnAndOnlyTheSelectionIsNavy)
{
    qBauteil().locate(QStringLiteral("Bezeichnung"), QStringLiteral("BC547"));
    auto* pgBauteil = frm().tabBauteil->pgBauteil;
    pgBauteil->setCurrentWidget(frm().tabBauteil->tabBLager);
    ui::DBGrid& stock = *frm().tabBauteil->tabBLager->grdBLager;
    // Of the eight stock rows only the two of BC547 may show, as the list follows the current
    // component.
    ASSERT_EQ(stock.model()->rowCount(), 2);
    frm().qBLager.first();
    EXPECT_EQ(colourAt(stock, 0, "Bezeichnung"), QColor(0, 0, 128));
    for (const char* field : {"Bezeichnung", "Menge"})
        EXPECT_EQ(colourAt(stock, 1, field), window()) << field;

    frm().pgMain->setCurrentWidget(frm().tabSuche);
    // Matches BC547 and BD139 of the four names, which leaves one selected and one plain row to
    // compare.
    frm().tabSuche->edSuch->setText(QStringLiteral("B"));
    ui::DBGrid& hits = *frm().tabSuche->grdSuche;
    ASSERT_EQ(hits.model()->rowCount(), 2);
    frm().qSuch.first();
    EXPECT_EQ(colourAt(hits, 0, "ID"), QColor(0, 0, 128));
    EXPECT_EQ(colourAt(hits, 1, "ID"), window());
    EXPECT_EQ(colourAt(hits, 1, "Bezeichnung"), window());
}

} // namespace
