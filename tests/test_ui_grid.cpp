// The dataset model and the data grid over a real SQLite database.

#include "test_ui_fixture.h"

#include "support/QueuedEvents.h"

#include "db/Field.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/Guard.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

using uitest::UiDatabase;

namespace {

// Each test starts from three rows in key order: row 0 is R1 (10 pieces, SMD 0), row 1 is C1 (5,
// SMD 1) and row 2 is L1 (7, SMD 0). The expected lists and row numbers below rest on this order,
// and the whole fixture is built anew for each test and engine.
class Grid : public UiDatabase
{
protected:
    void SetUp() override
    {
        // The base must run first: it creates the parts table that the insert below fills, and it
        // puts the collecting exception handler in place.
        UiDatabase::SetUp();
        DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, Menge, SMD) VALUES ('R1', 10, 0), ('C1', 5, 1), "
                               "('L1', 7, 0)"));
    }

    // Hides the fields a grid of parts does not show; leaves Bezeichnung, Menge, SMD.
    db::Dataset& openShownParts()
    {
        // openParts() also creates the data source, so a test attaches its model or grid through
        // source only after this call.
        db::Dataset& data = openParts();
        for (const char* hidden : {"ID", "Bemerkung", "Case_ID"})
            data.fieldByName(QString::fromLatin1(hidden)).visible = false;
        // The fields were declared before the first open and keep their settings across the close,
        // so the reopened dataset comes up with the three fields already hidden.
        data.close();
        data.open();
        return data;
    }

    QString cell(const QAbstractItemModel& model, int row, int column)
    {
        // Without a role, data() answers for Qt::DisplayRole, so this is the text a user sees and
        // not the stored value.
        return model.data(model.index(row, column)).toString();
    }

    QStringList column(const QAbstractItemModel& model, int column)
    {
        QStringList texts;
        // rowCount() is asked again on each pass and the rows are read through the model alone, so
        // the list shows the model's own order after a sort or a delete.
        for (int row = 0; row < model.rowCount(); ++row)
            texts << cell(model, row, column);
        return texts;
    }
};

TEST_P(Grid, ModelShowsVisibleFieldsWithLabelsDisplayTextsAndAlignment)
{
    db::Dataset& data = openShownParts();
    data.fieldByName(QStringLiteral("Menge")).setDisplayLabel(QStringLiteral("Stück"));
    data.fieldByName(QStringLiteral("Menge")).alignment = db::Alignment::Center;
    // The hook turns the stored 0, 1, 0 into "Nein", "Ja", "Nein". Its bool argument is ignored,
    // so display and editing get the same text, which the EditRole check below relies on.
    data.fieldByName(QStringLiteral("SMD")).onGetText = [](db::Field& field, QString& text, bool) {
        text = field.asInteger() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    };
    ui::DatasetModel model;
    // The tester listens to the model's signals and, in Fatal mode, aborts the run at the first
    // breach of the item model contract. It is created before the data source is set, so that the
    // change from empty to filled is checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSource(source.get());

    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Stück"));
    EXPECT_EQ(column(model, 0), (QStringList{"R1", "C1", "L1"}));
    EXPECT_EQ(column(model, 2), (QStringList{"Nein", "Ja", "Nein"}));
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).toString(), QStringLiteral("Nein"));
    // The field's alignment covers the horizontal direction only; the model has to add the
    // vertical centring itself.
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    // Reading a row for the view does not move the dataset.
    EXPECT_EQ(data.recNo(), 0);
}

// The model is attached once and never refreshed by hand, so each expectation holds only if the
// dataset's own notifications reach it. The tester also checks that rows are announced properly as
// they come and go.
TEST_P(Grid, ModelFollowsEveryChangeOfTheDataset)
{
    db::Dataset& data = openShownParts();
    ui::DatasetModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDataSource(source.get());
    db::Field& name = data.fieldByName(QStringLiteral("Bezeichnung"));

    // The appended record counts as a row before it is posted: 3 rows become 4 here, and post()
    // keeps the 4 because it saves that same row.
    data.append();
    EXPECT_EQ(model.rowCount(), 4);
    name.setAsString(QStringLiteral("D1"));
    EXPECT_EQ(cell(model, 3, 0), QStringLiteral("D1"));
    data.post();
    EXPECT_EQ(model.rowCount(), 4);

    data.append();
    EXPECT_EQ(model.rowCount(), 5);
    // Cancelling an append takes its row away again, from 5 back to 4, whereas cancelling an edit
    // further down only restores the old text.
    data.cancel();
    EXPECT_EQ(model.rowCount(), 4);

    data.first();
    data.edit();
    // The text shows in the cell while the record is still being edited; no post is needed for the
    // model to follow.
    name.setAsString(QStringLiteral("R2"));
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("R2"));
    data.cancel();
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("R1"));

    // Key order is R1, C1, L1, D1 at this point, so the sorted list differs from it and an ignored
    // sort would be noticed.
    data.setSortedFields(QStringLiteral("Bezeichnung"));
    data.setSortType(db::SortType::Ascending);
    EXPECT_EQ(column(model, 0), (QStringList{"C1", "D1", "L1", "R1"}));

    // The sort has moved D1 from row 3 to row 1, so it is looked up by value. The assert matters
    // because deleteRecord() acts on the current record, whichever that is.
    ASSERT_TRUE(data.locate(QStringLiteral("Bezeichnung"), QStringLiteral("D1")));
    data.deleteRecord();
    EXPECT_EQ(column(model, 0), (QStringList{"C1", "L1", "R1"}));

    // A closed dataset leaves the model without columns as well as rows. After the reopen there
    // are 3 rows, as D1 was deleted and the others are still stored.
    data.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    data.open();
    EXPECT_EQ(model.rowCount(), 3);
}

// A cell is editable only if the grid, the field and the dataset all permit it, and if a field
// with a display hook also has one to read the text back. Each refusing case breaks exactly one of
// these conditions.
TEST_P(Grid, EditableCellsFollowTheGridTheFieldAndTheDataset)
{
    enum class Hook
    {
        None,
        ShowsOnly, // a text shown instead of the value (a name for a key) that cannot be read back
        ReadsBack, // shown text and its reading back, as for "Ja"/"Nein"
    };
    struct Case
    {
        const char* what;
        bool editable, fieldReadOnly, datasetReadOnly;
        Hook hook;
        bool expected;
    };
    const Case cases[] = {
        {"all editable", true, false, false, Hook::None, true},
        {"read-only grid", false, false, false, Hook::None, false},
        {"read-only field", true, true, false, Hook::None, false},
        {"read-only dataset", true, false, true, Hook::None, false},
        {"text shown instead of the value", true, false, false, Hook::ShowsOnly, false},
        {"shown text read back", true, false, false, Hook::ReadsBack, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // openParts() replaces the dataset and the source of the previous case. The edit left
        // there is never posted, so each case finds C1 in row 1 again.
        db::Dataset& data = openParts(c.datasetReadOnly);
        db::Field& name = data.fieldByName(QStringLiteral("Bezeichnung"));
        name.readOnly = c.fieldReadOnly;
        if (c.hook != Hook::None)
            name.onGetText = [](db::Field& field, QString& text, bool) { text = field.asString(); };
        if (c.hook == Hook::ReadsBack)
            name.onSetText = [](db::Field& field, const QString& text) { field.setAsString(text); };
        ui::DatasetModel model;
        model.setDataSource(source.get());
        model.setEditable(c.editable);
        // This test hides no fields, so Bezeichnung is not the first column here; the model is
        // asked for its position.
        const int column = model.columnOf(&name);
        const QModelIndex index = model.index(1, column);
        EXPECT_EQ(bool(model.flags(index) & Qt::ItemIsEditable), c.expected);
        // The flags only advise a view. setData() has to refuse by itself as well, or a caller
        // that skips the flags could write into a read-only cell.
        EXPECT_EQ(model.setData(index, QStringLiteral("X1")), c.expected);
        EXPECT_EQ(cell(model, 1, column), c.expected ? QStringLiteral("X1") : QStringLiteral("C1"));
        // A refusal is told by the return value alone, so nothing may arrive at the exception
        // event.
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

// The three cases are a key shown by name, which gets no editor; an editor committed unchanged,
// which must not put the record into edit state; and a real change, which must.
TEST_P(Grid, InPlaceEditorsLeaveKeysShownByNameAndUnchangedRecordsAlone)
{
    DB.exec(QStringLiteral("INSERT INTO cases (Bezeichnung) VALUES ('DIL8')"));
    // All three parts point to the one package, hence "1,1,1" in the table below. Writing the name
    // "DIL8" into the key column would show up as a different stored value.
    DB.exec(QStringLiteral("UPDATE parts SET Case_ID = 1"));
    struct Case
    {
        const char* field;
        const char* typed; // nullptr: the editor is committed as it opened
        bool editorOpens;
        db::DatasetState state;
        const char* stored; // the column as stored after a post
    };
    const Case cases[] = {
        {"Case_ID", "DIL8", false, db::DatasetState::Browse, "1,1,1"},
        {"Bezeichnung", nullptr, true, db::DatasetState::Browse, "R1,C1,L1"},
        {"Bezeichnung", "R9", true, db::DatasetState::Edit, "R9,C1,L1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " typed " + (c.typed ? c.typed : "nothing"));
        db::Dataset& data = openParts();
        // There is no onSetText to turn the name back into a key, and that is what keeps the
        // editor from opening on this column.
        data.fieldByName(QStringLiteral("Case_ID")).onGetText = [](db::Field& field, QString& text, bool) {
            text = field.asInteger() == 1 ? QStringLiteral("DIL8") : QString();
        };
        ui::DBGrid grid;
        grid.setDataSource(source.get());
        grid.resize(600, 200);
        grid.show();
        const QModelIndex index =
            grid.model()->index(0, grid.datasetModel().columnOf(&data.fieldByName(QString::fromLatin1(c.field))));
        grid.setCurrentIndex(index);
        QTest::keyClick(&grid, Qt::Key_F2);
        // Qt's item views make their cell editors children of the viewport, so no editor open
        // means nothing is found here.
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        ASSERT_EQ(editor != nullptr && editor->isVisible(), c.editorOpens);
        if (editor) {
            if (c.typed) {
                editor->selectAll();
                QTest::keyClicks(editor, QString::fromLatin1(c.typed));
            }
            // Qt's own delegate commits on Return through a queued call, so the events have to be
            // processed before the dataset's state is looked at.
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(data.state(), c.state);
        EXPECT_EQ(data.modified(), c.state == db::DatasetState::Edit);
        // This saves the pending edit of the third case, so that stored() reads R9 from the table.
        // In the other cases there is nothing to save.
        data.checkBrowseMode();
        EXPECT_EQ(stored(QString::fromLatin1(c.field)).join(QLatin1Char(',')), QLatin1String(c.stored));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        DB.exec(QStringLiteral("UPDATE parts SET Bezeichnung = 'R1' WHERE ID = 1"));
    }
}

TEST_P(Grid, ANumberNotYetValidStaysInItsCellForCorrectionAndIsReportedOnceWhenLeft)
{
    // The ways of leaving the cell differ in when the report is due: Return and a click on another
    // row bring it at once, a change of window does not.
    enum class Leave
    {
        Return,
        ClickOtherRow,
        OtherWindow, // not left by the user: no report until the record is saved
    };
    struct Case
    {
        const char* typed;
        Leave leave;
        const char* error;
    };
    // "-" may be the beginning of "-5", so it can be typed but is not yet a number. The error
    // column holds the one message expected after leaving, or "" for none.
    const Case cases[] = {
        {"-", Leave::Return, "Feld Menge: \"-\" ist keine ganze Zahl."},
        {"1x", Leave::ClickOtherRow, "Feld Menge: \"1x\" ist keine ganze Zahl."},
        {"-", Leave::OtherWindow, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " left by " + std::to_string(int(c.leave)));
        errors.clear();
        db::Dataset& data = openShownParts();
        ui::DBGrid grid;
        grid.setDataSource(source.get());
        grid.resize(400, 200);
        grid.show();
        QApplication::setActiveWindow(&grid);
        const QModelIndex quantity = grid.model()->index(0, 1);
        // Returns the text the editor opened with, before it is replaced. The second call below
        // uses this to show that the editor starts from the rejected input and not from the stored
        // 10.
        auto typeIntoCell = [&](const QString& text) {
            grid.setCurrentIndex(quantity);
            QTest::keyClick(&grid, Qt::Key_F2);
            auto* editor = grid.viewport()->findChild<QLineEdit*>();
            EXPECT_NE(editor, nullptr);
            if (!editor)
                return QString();
            const QString started = editor->text();
            editor->selectAll();
            QTest::keyClicks(editor, text);
            return started;
        };
        typeIntoCell(QString::fromLatin1(c.typed));
        // Declared outside the switch so that the window stays open and active while the queued
        // events are delivered and the checks run; it goes at the end of the case.
        QWidget other;
        switch (c.leave) {
        case Leave::Return:
            QTest::keyClick(grid.viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
            break;
        case Leave::ClickOtherRow:
            // Going to row 2 would mean leaving the edited record. With the number invalid the
            // dataset must stay on row 0, as the recNo() check below confirms.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
            break;
        case Leave::OtherWindow:
            other.show();
            QApplication::setActiveWindow(&other);
            break;
        }
        // The report is queued when the cell is left, so errors can be compared only after the
        // events have been delivered.
        testsupport::deliverQueuedEvents();
        EXPECT_EQ(errors.join('\n'), QLatin1String(c.error));
        EXPECT_EQ(cell(*grid.model(), 0, 1), QLatin1String(c.typed)) << "shown for correction";
        EXPECT_EQ(data.state(), db::DatasetState::Edit);
        EXPECT_EQ(data.recNo(), 0);

        // Saving reports it (again), and keeps it; the cell's editor starts from it for the correction.
        errors.clear();
        QApplication::setActiveWindow(&grid);
        // post() fails on the held text, and the guard passes the exception on to the exception
        // event, where the fixture collects it, instead of letting it end the test.
        ui::guard(&grid, [&] { data.post(); });
        EXPECT_EQ(errors.size(), 1);
        EXPECT_EQ(typeIntoCell(QStringLiteral("-5")), QLatin1String(c.typed));
        QTest::keyClick(grid.viewport()->findChild<QLineEdit*>(), Qt::Key_Return);
        testsupport::deliverQueuedEvents();
        ui::guard(&grid, [&] { data.post(); });
        // The list was not cleared since the failed save, so the size of 1 is that earlier
        // message; correcting to -5 and saving again must add none.
        EXPECT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_EQ(stored(QStringLiteral("Menge")), (QStringList{"-5", "5", "7"}));
        // Puts the 10 back that the next case expects in row 0, as -5 has really been stored.
        DB.exec(QStringLiteral("UPDATE parts SET Menge = 10 WHERE ID = 1"));
    }
}

TEST_P(Grid, AHeldNumberGoesWithTheCancelledRecord)
{
    db::Dataset& data = openShownParts();
    ui::DatasetModel model;
    model.setDataSource(source.get());
    // setData() accepts "1," although it is no whole number: the model holds the text for its cell
    // and returns true, which is what lets a view keep the input.
    ASSERT_TRUE(model.setData(model.index(0, 1), QStringLiteral("1,")));
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("1,"));
    EXPECT_EQ(model.data(model.index(0, 1), Qt::EditRole).toString(), QStringLiteral("1,"));
    data.cancel(); // before the report that leaving the cell scheduled: it is dropped with the input
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("10"));
    // The next record has 5 pieces. If the held "1," had survived the cancel, this edit and post
    // would fail on it or change that 5.
    data.next(); // nothing held is written into the next record
    data.edit();
    data.post();
    // Gives a report that is still queued the chance to arrive; without this the check for no
    // errors would prove little.
    testsupport::deliverQueuedEvents();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("Menge")), (QStringList{"10", "5", "7"}));
}

TEST_P(Grid, EditingACellMovesToItsRowAndWritesTheText)
{
    db::Dataset& data = openShownParts();
    ui::DatasetModel model;
    model.setDataSource(source.get());
    // The dataset stands on row 0 while row 2 is written, so setData() has to move there and start
    // the edit before it sets the value. Otherwise R1 would get the 42.
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("42")));
    EXPECT_EQ(data.recNo(), 2);
    EXPECT_EQ(data.state(), db::DatasetState::Edit);
    data.post();
    EXPECT_EQ(stored(QStringLiteral("Menge")), (QStringList{"10", "5", "42"}));
}

// The dataset moves the selection in the first half, and mouse and keys move the dataset in the
// second. Both directions run on one grid, so a feedback between them would show as a wrong row.
TEST_P(Grid, SelectionAndCurrentRecordFollowEachOther)
{
    db::Dataset& data = openShownParts();
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.resize(400, 200);
    grid.show();
    EXPECT_EQ(grid.currentIndex().row(), 0);

    data.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));

    // A click on a cell makes its row current and remembers the column.
    const QModelIndex target = grid.model()->index(1, 1);
    // The click goes to the centre of the cell's visible rectangle, so the grid must be shown and
    // sized first.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(target).center());
    EXPECT_EQ(data.recNo(), 1);
    EXPECT_EQ(grid.currentField(), &data.fieldByName(QStringLiteral("Menge")));

    QTest::keyClick(grid.viewport(), Qt::Key_Down);
    EXPECT_EQ(data.recNo(), 2);
    QTest::keyClick(grid.viewport(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(data.recNo(), 0);

    // The new record comes after the three stored ones, as row 3, and the selection moves to it
    // before anything is posted.
    data.append();
    EXPECT_EQ(grid.currentIndex().row(), 3);
    data.cancel();
    // Which record is current after the cancel is left open; only the agreement of grid and
    // dataset is required.
    EXPECT_EQ(grid.currentIndex().row(), data.recNo());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(Grid, AMoveThatCannotPostKeepsTheSelectionOnTheEditedRecord)
{
    db::Dataset& data = openShownParts();
    // Makes every post fail, as a page's check for a missing entry would. Leaving the edited
    // record needs a post, so no move can succeed.
    data.beforePost = [](db::Dataset&) { throw std::runtime_error("Bezeichnung fehlt"); };
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.resize(400, 200);
    grid.show();
    data.edit();
    data.fieldByName(QStringLiteral("Menge")).setAsInteger(99);

    // The view takes the clicked row 2 as current by itself, so after the failed post the grid
    // must set its selection back to row 0, or it would point at a record that is not the one
    // being edited.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Bezeichnung fehlt")});
    EXPECT_EQ(data.state(), db::DatasetState::Edit);
    EXPECT_EQ(data.recNo(), 0);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(0, {}));
}

TEST_P(Grid, DoubleClickRunsTheHookOnTheClickedRow)
{
    db::Dataset& data = openShownParts();
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.setReadOnly(true);
    grid.resize(400, 200);
    grid.show();
    QList<int> rows;
    // Notes the dataset's row at the moment the hook runs. The expected single 1 shows both that
    // the hook ran once and that the click had moved the dataset beforehand.
    grid.onDblClick = [&](ui::DBGrid&) { rows << data.recNo(); };
    const QPoint where = grid.visualRect(grid.model()->index(1, 0)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, where); // Qt sends a press and release first
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, where);
    EXPECT_EQ(rows, QList<int>{1});
    EXPECT_EQ(data.state(), db::DatasetState::Browse);
}

TEST_P(Grid, ColumnWidthsComeFromTheDisplayWidths)
{
    db::Dataset& data = openShownParts();
    data.fieldByName(QStringLiteral("Bezeichnung")).displayWidth = 40;
    data.fieldByName(QStringLiteral("Menge")).displayWidth = 5;
    // The widths are set on an open dataset; it is reopened before the grid is attached, so the
    // grid builds its columns with them in place.
    data.close();
    data.open();
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    const int wide = grid.columnWidth(0);
    const int narrow = grid.columnWidth(1);
    EXPECT_GT(wide, narrow);
    // A display width counts characters, so 40 must give room for at least 40 characters of
    // average width in the grid's font.
    EXPECT_GE(wide, grid.fontMetrics().averageCharWidth() * 40);
}

TEST_P(Grid, TitleClickReportsTheColumnsField)
{
    db::Dataset& data = openShownParts();
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.show();
    QList<db::Field*> clicked;
    grid.onTitleClick = [&](ui::DBGrid& sender, db::Field* field) {
        EXPECT_EQ(&sender, &grid);
        clicked << field;
    };
    // The second title is clicked before the first, so that the recorded order tells the two apart
    // from a fixed or default column.
    for (int section : {1, 0}) {
        // Five pixels inside the section, because a header can take a press right on the border
        // between two titles as the start of a resize.
        const int x = grid.horizontalHeader()->sectionViewportPosition(section) + 5;
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    }
    EXPECT_EQ(clicked, (QList<db::Field*>{&data.fieldByName(QStringLiteral("Menge")),
                                          &data.fieldByName(QStringLiteral("Bezeichnung"))}));
    EXPECT_EQ(column(grid.datasetModel(), 0), (QStringList{"R1", "C1", "L1"})); // the view sorts nothing itself
}

TEST_P(Grid, DrawHookPaintsEachCellFromThePaintedRow)
{
    db::Dataset& data = openShownParts();
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.resize(400, 200);
    grid.show();
    db::Field& smd = data.fieldByName(QStringLiteral("SMD"));
    const QColor navy(0, 0, 128), grey(0xc0, 0xc0, 0xc0), white(Qt::white);
    // Selected cells navy; unselected cells of SMD rows grey: the hook reads the row being painted.
    grid.onDrawColumnCell = [&](ui::DBGrid&, ui::CellPaint& cell) {
        if (cell.selected)
            cell.brush = navy;
        else
            cell.brush = smd.asInteger() ? grey : white;
        cell.fontColor = white;
    };
    data.last(); // row 2 selected

    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    // Rendering into an image runs the paint code at once, without waiting for a paint event from
    // the window system.
    grid.viewport()->render(&image);
    const auto pixel = [&](int row, int column) {
        const QRect rect = grid.visualRect(grid.model()->index(row, column));
        return image.pixelColor(rect.right() - 2, rect.top() + 2); // a corner away from the text
    };
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(pixel(0, column), white) << column;
        EXPECT_EQ(pixel(1, column), grey) << column;
        EXPECT_EQ(pixel(2, column), navy) << column;
    }
    EXPECT_EQ(data.recNo(), 2); // painting moved nothing
}

TEST_P(Grid, OnlyTheRowsInViewAreRead)
{
    DB.exec(QStringLiteral("DELETE FROM parts"));
    DB.exec(QStringLiteral("CREATE TABLE digits (d INTEGER)"));
    DB.exec(QStringLiteral("INSERT INTO digits VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)"));
    // Joining the ten digits five times gives 10 to the power of 5, or 100000 rows, in one
    // statement. Menge runs from 1 to 100000: a.d = 2 and b.d = 4 with zeros elsewhere give 1 + 2
    // + 40 = 43.
    DB.exec(QStringLiteral("INSERT INTO parts (Menge) SELECT 1 + a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d "
                           "FROM digits a, digits b, digits c, digits e, digits f"));
    db::Dataset& data = openShownParts();
    ASSERT_EQ(data.recordCount(), 100000);
    // The keys of the last thousand rows in view: keys need not follow each other (a cluster steps them).
    QSet<int> lastRows;
    int lastKey = 0;
    for (int row = data.recordCount() - 1000; row < data.recordCount(); ++row) {
        // While the scope lives, the fields read the given row and the current record stays where
        // it is. After the loop lastKey is the key of the very last row.
        db::Dataset::RowScope scope(data, row);
        lastKey = data.fieldByName(QStringLiteral("ID")).asInteger();
        lastRows.insert(lastKey);
    }
    QList<int> read; // the keys of the rows whose quantity text was asked for
    // The hook runs whenever a quantity text is wanted, so noting the key of the same record shows
    // which rows the grid reads.
    data.fieldByName(QStringLiteral("Menge")).onGetText = [&](db::Field& field, QString& text, bool) {
        read << field.dataset().fieldByName(QStringLiteral("ID")).asInteger();
        text = field.asString();
    };
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.resize(400, 300);
    grid.show();

    data.last();
    // Drops what was read while the grid opened and moved to the end, so that only the one
    // painting below is counted.
    read.clear();
    QImage image(grid.viewport()->size(), QImage::Format_RGB32);
    grid.viewport()->render(&image);
    ASSERT_FALSE(read.isEmpty());
    // The viewport is under 300 pixels high and holds few rows. The limit of 200 leaves room for a
    // cell being asked more than once, yet is far below the 100000 rows of the table.
    EXPECT_LT(read.size(), 200);
    EXPECT_TRUE(read.contains(lastKey));
    for (int key : read)
        EXPECT_TRUE(lastRows.contains(key)) << key;
}

// Tests declared with TEST_P run only for a suite that is instantiated. googletest combines the
// two when the program starts, so the Grid test further down is included as well.
TV_ON_BOTH_ENGINES(Grid);

} // namespace

// The columns share the grid's width in the proportions of their display widths; a grid narrower than their
// sum scrolls instead of squeezing them.
TEST(GridColumnWidths, FillTheGridInProportion)
{
    // With 401 pixels for a designed sum of 400, the exact shares are 100.25, 200.5 and 100.25.
    // The whole pixels make 100, 200 and 100, and the one left over goes to the last column. No
    // columns at all must give an empty result.
    struct Case
    {
        std::vector<int> designed;
        int available;
        std::vector<int> fitted;
    } cases[] = {
        {{100, 200, 100}, 800, {200, 400, 200}},
        {{100, 200, 100}, 401, {100, 200, 101}}, // the rounding adds up to the room there is
        {{100, 200, 100}, 300, {100, 200, 100}}, // too narrow: as designed, with a scroll bar
        {{}, 500, {}},
    };
    // fittedWidths() is called without a grid, so this calculation is tested with no window or
    // database.
    for (const Case& c : cases)
        EXPECT_EQ(ui::DBGrid::fittedWidths(c.designed, c.available), c.fitted) << c.available;
}

TEST_P(Grid, ColumnsFillTheGridUntilTheUserDragsOne)
{
    openShownParts();
    ui::DBGrid grid;
    grid.setDataSource(source.get());
    grid.resize(900, 200);
    grid.show();
    QCoreApplication::processEvents();
    const auto total = [&grid] {
        int sum = 0;
        for (int column = 0; column < grid.horizontalHeader()->count(); ++column)
            sum += grid.horizontalHeader()->sectionSize(column);
        return sum;
    };
    // The room for a vertical scroll bar is always kept free, even with three rows that need none,
    // so the columns do not change width when a bar appears.
    const int room = grid.maximumViewportSize().width() - grid.verticalScrollBar()->sizeHint().width();
    ASSERT_EQ(grid.horizontalHeader()->count(), 3);
    EXPECT_EQ(total(), room);
    const int designedFirst = grid.datasetModel().columnWidth(0);
    EXPECT_GT(grid.horizontalHeader()->sectionSize(0), designedFirst);

    // resizeSection() sends the same sectionResized signal as a drag with the mouse, so the grid
    // has to take it for the user's choice unless it made the change itself.
    grid.horizontalHeader()->resizeSection(0, 50); // the user's width
    // The wider grid would stretch the first column again if the fitting were still active; the 50
    // pixels remain only because the user's width ends it.
    grid.resize(1200, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(0), 50);
}
