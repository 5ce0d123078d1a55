// Data-bound edit fields, memo, check box and label over a real SQLite database.

#include "test_ui_fixture.h"

#include "support/QueuedEvents.h"

#include "db/Error.h"
#include "db/Field.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"
#include "ui/DBText.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using uitest::UiDatabase;

namespace {

// Every test opens its dataset first and binds its controls afterwards, since bind() reads the
// `source` that openParts() creates. The controls are locals of the test or of one loop pass, so
// they are gone before TearDown() or the next openParts() replaces the data source they point to.
class BoundControls : public UiDatabase
{
protected:
    // A template, so that the edit, memo, label and check box share it: the type only needs these
    // two setters. Call it after openParts(); before that `source` is null.
    template <class Control> void bind(Control& control, const QString& field)
    {
        control.setDataSource(source.get());
        control.setDataField(field);
    }

    // Writes by SQL on the connection, past the dataset, so the tests call it before openParts().
    // On the fresh table the keys count up from 1, and the columns not named here stay null.
    void insertPart(const QString& name, int smd = 0)
    {
        DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, SMD) VALUES (:name, :smd)"),
                {{QStringLiteral("name"), name}, {QStringLiteral("smd"), smd}});
    }
};

TEST_P(BoundControls, TypingIntoAnEmptyDatasetAppendsARecord)
{
    db::Dataset& data = openParts();
    ui::DBEdit edit;
    bind(edit, QStringLiteral("Bezeichnung"));
    ASSERT_TRUE(data.isEmpty());

    // The three keys arrive as separate events. "R" has to start the insert, and "1" and "2" have
    // to land in that same new record, otherwise the field would not end up as "R12".
    QTest::keyClicks(&edit, QStringLiteral("R12"));
    EXPECT_EQ(data.state(), db::DatasetState::Insert);
    EXPECT_EQ(data.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("R12"));
    EXPECT_EQ(edit.text(), QStringLiteral("R12"));

    data.post();
    // stored() reads the table with a dataset of its own, so this checks what was written and not
    // what the control or `data` still holds.
    EXPECT_EQ(stored(QStringLiteral("Bezeichnung")), QStringList{QStringLiteral("R12")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_P(BoundControls, TypingIntoABrowsedRecordEditsItWhereTheCursorStands)
{
    insertPart(QStringLiteral("abc"));
    db::Dataset& data = openParts();
    ui::DBEdit edit;
    bind(edit, QStringLiteral("Bezeichnung"));
    ASSERT_EQ(edit.text(), QStringLiteral("abc"));

    // Each key writes the field and sends data events: the text must not be rewritten under the cursor.
    edit.setCursorPosition(1);
    // With the cursor behind "a", Z gives "aZbc" and Y gives "aZYbc". If the control set its text
    // again after the first key, the cursor would jump to the end and the result would be "aZbcY".
    QTest::keyClicks(&edit, QStringLiteral("ZY"));
    EXPECT_EQ(data.state(), db::DatasetState::Edit);
    EXPECT_EQ(edit.text(), QStringLiteral("aZYbc"));
    data.post();
    EXPECT_EQ(stored(QStringLiteral("Bezeichnung")), QStringList{QStringLiteral("aZYbc")});
}

TEST_P(BoundControls, ControlsFollowTheCurrentRecordWithoutWriting)
{
    insertPart(QStringLiteral("first"));
    insertPart(QStringLiteral("second"));
    // ID 2 is "second", the second row inserted into the fresh table. The first row keeps a null
    // Bemerkung, which the memo has to show as empty text.
    DB.exec(QStringLiteral("UPDATE parts SET Bemerkung = 'line 1\nline 2' WHERE ID = 2"));
    db::Dataset& data = openParts();
    ui::DBEdit edit;
    ui::DBMemo memo;
    ui::DBText label;
    bind(edit, QStringLiteral("Bezeichnung"));
    bind(memo, QStringLiteral("Bemerkung"));
    bind(label, QStringLiteral("ID"));
    EXPECT_EQ(edit.text(), QStringLiteral("first"));
    EXPECT_EQ(memo.toPlainText(), QString());

    data.next();
    EXPECT_EQ(edit.text(), QStringLiteral("second"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(label.text(), QStringLiteral("2"));
    EXPECT_EQ(data.state(), db::DatasetState::Browse); // showing a value is no edit

    // A closed dataset has no current record: the controls must drop the text of the last one and
    // take no more input, or a key would have nowhere to go.
    data.close();
    EXPECT_EQ(edit.text(), QString());
    EXPECT_EQ(memo.toPlainText(), QString());
    EXPECT_EQ(label.text(), QString());
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_FALSE(memo.isEnabled());
}

TEST_P(BoundControls, ControlsCarryTheirFieldAndDataSourceNames)
{
    openParts();
    ui::DBEdit edit;
    bind(edit, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(edit.property("dataField").toString(), QStringLiteral("Bezeichnung"));
    // The name is the one openParts() gives the data source; the dataset behind it is called
    // "qParts".
    EXPECT_EQ(edit.property("dataSource").toString(), QStringLiteral("dsParts"));
}

TEST_P(BoundControls, ReadOnlyFieldsDatasetsAndControlsCannotBeTypedInto)
{
    // Each case sets just one of the three flags, so a refusal can be traced to that flag alone.
    struct Case
    {
        const char* what;
        bool fieldReadOnly, datasetReadOnly, controlReadOnly;
    };
    const Case cases[] = {
        {"read-only field", true, false, false},
        {"read-only dataset", false, true, false},
        {"read-only control", false, false, true},
    };
    insertPart(QStringLiteral("abc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dataset and its fields are made anew in each pass, so a flag set on a field in one
        // case does not carry over into the next.
        db::Dataset& data = openParts(c.datasetReadOnly);
        data.fieldByName(QStringLiteral("Bezeichnung")).readOnly = c.fieldReadOnly;
        ui::DBEdit edit;
        ui::DBMemo memo;
        bind(edit, QStringLiteral("Bezeichnung"));
        // The memo sits on the same text field as the edit, so both start from "abc" and one flag
        // on that field covers both controls.
        bind(memo, QStringLiteral("Bezeichnung"));
        edit.setReadOnly(c.controlReadOnly);
        memo.setReadOnly(c.controlReadOnly);

        QTest::keyClicks(&edit, QStringLiteral("x"));
        QTest::keyClicks(memo.viewport(), QStringLiteral("y"));
        EXPECT_EQ(edit.text(), QStringLiteral("abc"));
        EXPECT_EQ(memo.toPlainText(), QStringLiteral("abc"));
        // A refused key must not even start an edit: the state stays Browse, and the refusal is
        // silent, with no message in `errors`.
        EXPECT_EQ(data.state(), db::DatasetState::Browse);
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

TEST_P(BoundControls, MaximumLengthComesFromTheTextFieldUnlessGiven)
{
    db::Dataset& data = openParts();
    ui::DBEdit edit;
    bind(edit, QStringLiteral("Bezeichnung"));
    // The 20 is the size openParts() declares for this field; the test sets no length on the
    // control before this.
    EXPECT_EQ(edit.maxLength(), 20);
    // 25 characters are typed and the field takes the first 20, so the last five, "01234", are
    // dropped.
    QTest::keyClicks(&edit, QStringLiteral("0123456789012345678901234"));
    EXPECT_EQ(data.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("01234567890123456789"));

    edit.setMaxLength(5);
    EXPECT_EQ(edit.maxLength(), 5);
}

TEST_P(BoundControls, TheEditShowsTheDisplayTextAndTheMemoTheEditText)
{
    insertPart(QStringLiteral("abc"));
    db::Dataset& data = openParts();
    // The flag tells the handler which text is wanted, and the prefix makes it visible which one a
    // control asked for. It is set before the binding, so the first text shown already passes
    // through it.
    data.fieldByName(QStringLiteral("Bezeichnung")).onGetText = [](db::Field& field, QString& text, bool display) {
        text = (display ? QStringLiteral("shown ") : QStringLiteral("edited ")) + field.asString();
    };
    ui::DBEdit edit;
    ui::DBMemo memo;
    ui::DBText label;
    bind(edit, QStringLiteral("Bezeichnung"));
    bind(memo, QStringLiteral("Bezeichnung"));
    bind(label, QStringLiteral("Bezeichnung"));
    EXPECT_EQ(edit.text(), QStringLiteral("shown abc"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("edited abc"));
    EXPECT_EQ(label.text(), QStringLiteral("shown abc"));

    // While the user is in the edit field, it holds the text to edit.
    QWidget window;
    // A widget gets the focus only inside a shown and active window, hence the parent and the wait
    // before setFocus().
    edit.setParent(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());
    EXPECT_EQ(edit.text(), QStringLiteral("edited abc"));
    edit.clearFocus();
    EXPECT_EQ(edit.text(), QStringLiteral("shown abc"));
    // `window` was declared after `edit`, so it is destroyed first, and a QWidget deletes its
    // children. Still parented, the edit on the stack would be destroyed twice.
    edit.setParent(nullptr);
}

TEST_P(BoundControls, AFailingWriteReachesTheExceptionEventAndTheFieldStaysAsItWas)
{
    insertPart(QStringLiteral("abc"));
    db::Dataset& data = openParts();
    // Stands for any field that rejects its input. The exception is thrown while the control
    // handles a key event, so the control has to pass it on to the exception event.
    data.fieldByName(QStringLiteral("Bezeichnung")).onSetText = [](db::Field&, const QString&) {
        throw db::Error(QStringLiteral("refused"));
    };
    ui::DBEdit edit;
    bind(edit, QStringLiteral("Bezeichnung"));
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, QStringLiteral("d"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("refused")});
    EXPECT_EQ(data.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("abc"));
    // The refused "abcd" is replaced by the field's value. A number that is not yet valid is
    // treated differently: the next test expects it to stay in the edit.
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST_P(BoundControls, ANumberIsTypedKeyByKeyAndCheckedWhenLeftOrSaved)
{
    // What the user does after typing. The trace prints the position in this list, counted from 0,
    // so "- then 3" is the case that moves away.
    enum class Then
    {
        Nothing,
        LeaveField,
        Save,
        MoveAway,
        ClickGridRow,  // leaves the field and moves: one report
        ContextMenu,   // the user is still in the field
        ActivateOther, // another window: the user is still in the field
    };
    struct Case
    {
        const char* typed;
        Then then;
        const char* error; // expected report, empty: none
        const char* stored;
    };
    // A lone "-" may still become "-5", so typing it reports nothing; only leaving the field,
    // saving or moving on does. The limits are tried from both sides: 2147483647 is stored, while
    // -2147483649, one below the smallest value, is refused.
    const Case cases[] = {
        {"-5", Then::Save, "", "-5"},
        {"-", Then::Nothing, "", "7"},
        {"-", Then::LeaveField, "Feld Menge: \"-\" ist keine ganze Zahl.", "7"},
        {"1x", Then::Save, "Feld Menge: \"1x\" ist keine ganze Zahl.", "7"},
        {"-", Then::MoveAway, "Feld Menge: \"-\" ist keine ganze Zahl.", "7"},
        {"12-", Then::Save, "Feld Menge: \"12-\" ist keine ganze Zahl.", "7"},
        {"-", Then::ClickGridRow, "Feld Menge: \"-\" ist keine ganze Zahl.", "7"},
        {"2147483647", Then::Save, "", "2147483647"},
        {"3000000000", Then::LeaveField,
         "Feld Menge: 3000000000 liegt außerhalb der ganzen Zahlen, die es fasst (-2147483648 bis 2147483647).", "7"},
        {"-2147483649", Then::Save,
         "Feld Menge: -2147483649 liegt außerhalb der ganzen Zahlen, die es fasst (-2147483648 bis 2147483647).", "7"},
        {"1,", Then::ContextMenu, "", "7"},
        {"-", Then::ActivateOther, "", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " then " + std::to_string(int(c.then)));
        // Rows are deleted and inserted again in each pass, so their keys need not start at 1
        // here. The checks go by order: R1 comes first, and both rows hold 7.
        DB.exec(QStringLiteral("DELETE FROM parts"));
        insertPart(QStringLiteral("R1"));
        insertPart(QStringLiteral("R2"));
        DB.exec(QStringLiteral("UPDATE parts SET Menge = 7"));
        errors.clear();
        db::Dataset& data = openParts();
        QWidget window;
        auto* edit = new ui::DBEdit(&window);
        auto* other = new QLineEdit(&window);
        auto* grid = new ui::DBGrid(&window);
        grid->setGeometry(0, 60, 400, 200);
        bind(*edit, QStringLiteral("Menge"));
        grid->setDataSource(source.get());
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        // With the old "7" selected, the first key replaces it, so the edit holds exactly what the
        // case types.
        edit->selectAll();
        // Keys go in one at a time, so that "no report yet" and the Edit state are checked after
        // each unfinished text and not just at the end.
        for (QChar key : QString::fromLatin1(c.typed)) {
            QTest::keyClicks(edit, QString(key));
            EXPECT_TRUE(errors.isEmpty()) << "at " << edit->text().toStdString();
            EXPECT_EQ(data.state(), db::DatasetState::Edit);
        }
        EXPECT_EQ(edit->text(), QLatin1String(c.typed));
        // The menu and the second window are declared outside the switch because a jump to a later
        // case must not cross their construction, and because they have to outlive the delivery of
        // queued events below.
        QMenu menu;
        QWidget otherWindow;
        switch (c.then) {
        case Then::Nothing:
            break;
        case Then::LeaveField:
            other->setFocus();
            break;
        case Then::Save:
            // post() throws when the text is no valid number; guard() brings the exception to the
            // exception event, where the fixture collects it in `errors`.
            ui::guard(edit, [&] { data.post(); }); // as the save button runs it
            break;
        case Then::MoveAway:
            ui::guard(edit, [&] { data.next(); });
            break;
        case Then::ClickGridRow:
            // Row 1 is R2. The click takes the focus from the edit and also asks for another
            // record, two occasions to complain about the same "-", yet a single message is
            // expected.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(1, 0)).center());
            break;
        case Then::ContextMenu:
            menu.addAction(QStringLiteral("Einfügen"));
            menu.popup(edit->mapToGlobal(QPoint(2, 2)));
            // Delivered while the menu is still open, so a report triggered by the popup taking
            // the focus would show up in `errors`.
            testsupport::deliverQueuedEvents();
            menu.close();
            break;
        case Then::ActivateOther:
            otherWindow.show();
            QApplication::setActiveWindow(&otherWindow);
            break;
        }
        testsupport::deliverQueuedEvents();
        EXPECT_EQ(errors.join('\n'), QLatin1String(c.error));
        // "7" marks the cases in which the typed text did not reach the table. The text, the Edit
        // state and record 0 must then all remain, so that the user can correct it.
        if (QLatin1String(c.stored) == QLatin1String("7")) {
            EXPECT_EQ(edit->text(), QLatin1String(c.typed)) << "kept for correction";
            EXPECT_EQ(data.state(), db::DatasetState::Edit);
            EXPECT_EQ(data.recNo(), 0);
        }
        // Cancelling drops a text still held with its record, so the column read next is the one
        // last posted.
        data.cancel();
        data.first();
        EXPECT_EQ(stored(QStringLiteral("Menge")).first(), QLatin1String(c.stored));
    }
}

TEST_P(BoundControls, CheckBoxShowsAndStoresOneAndZero)
{
    struct Case
    {
        QVariant stored;
        bool checked;
    };
    // The empty QVariant is stored as null and shows as unchecked, just like 0.
    const Case cases[] = {{1, true}, {0, false}, {QVariant(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        DB.exec(QStringLiteral("DELETE FROM parts"));
        DB.exec(QStringLiteral("INSERT INTO parts (Bezeichnung, SMD) VALUES ('x', :smd)"),
                {{QStringLiteral("smd"), c.stored}});
        db::Dataset& data = openParts();
        ui::DBCheckBox box(QStringLiteral("SMD"));
        bind(box, QStringLiteral("SMD"));
        EXPECT_EQ(box.isChecked(), c.checked);

        box.click();
        EXPECT_EQ(data.state(), db::DatasetState::Edit);
        data.post();
        // The click inverts what was shown: 1 becomes 0, while both 0 and null become 1.
        EXPECT_EQ(stored(QStringLiteral("SMD")), QStringList{c.checked ? QStringLiteral("0") : QStringLiteral("1")});
    }
}

TEST_P(BoundControls, CheckBoxWorksOnAYesNoFieldWithTextHandlers)
{
    insertPart(QStringLiteral("x"), 1);
    db::Dataset& data = openParts();
    db::Field& smd = data.fieldByName(QStringLiteral("SMD"));
    // The handlers a page gives a yes/no field: "Ja"/"Nein" as text, only "Ja" typed stores 1.
    smd.onGetText = [](db::Field& field, QString& text, bool) {
        text = field.asInteger() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    };
    smd.onSetText = [](db::Field& field, const QString& text) { field.setAsInteger(text == QStringLiteral("Ja")); };
    ui::DBCheckBox box(QStringLiteral("SMD"));
    bind(box, QStringLiteral("SMD"));
    EXPECT_TRUE(box.isChecked());
    box.click();
    EXPECT_EQ(smd.asInteger(), 0);
    // The second click is the telling one: the handler turns each text except "Ja" into 0, so a
    // box that handed it "1" as text would leave the field at 0.
    box.click();
    EXPECT_EQ(smd.asInteger(), 1);
    EXPECT_TRUE(box.isChecked());
}

// A TEST_P body runs only for the parameters its suite is instantiated with; without this line
// none of the tests above would run.
TV_ON_BOTH_ENGINES(BoundControls);

} // namespace
