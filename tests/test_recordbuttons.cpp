// The record buttons and the dataset events they share, driven through the real main window.
#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "support/MainWindowFixture.h"
#include "support/PinnedClock.h"
#include "ui/DBEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using testsupport::MainWindowFixture;

namespace {

// The first column of every row of a query on a connection of its own.
QStringList column(db::Connection& connection, const QString& sql)
{
    // Runs apart from the window's own datasets, so edits not yet posted there do not show up. A
    // query without rows skips the loop and gives an empty list, which the tests rely on to see
    // that a table is empty.
    db::Dataset query(connection, QStringLiteral("qCheck"), true);
    query.setSql(sql);
    query.open();
    QStringList values;
    for (query.first(); !query.eof(); query.next())
        values << query.field(0).asString();
    return values;
}

// A record page of the reference tables: its buttons, its dataset and the text field typed into.
struct Page
{
    // Serves only as the test's label; the page itself is found from its button or edit through
    // pageOf().
    const char* tab;
    const char* letter; // button names: sp<letter>New ...
    const char* table;  // as the SQL writes it
    const char* nameEdit;
};

// The table text goes into the SQL as it stands, so the backquotes belong to it: CASE is a
// reserved word and would not parse as a bare table name.
const Page referencePages[] = {
    {"tabAdr", "A", "adr", "edAdrBezeichnung"},
    {"tabCase", "C", "`case`", "edCaseBezeichnung"},
    {"tabKiste", "K", "`kiste`", "edKisteBezeichnung"},
};

// GoogleTest finds this overload through the namespace of Page, so it has to stay beside the
// struct. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Page& page, std::ostream* out)
{
    *out << page.tab;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within the suite, so a new page needs a tab name of that form.
std::string pageName(const ::testing::TestParamInfo<Page>& info)
{
    return info.param.tab;
}

} // namespace

// Drives the window as a user does, with mouse clicks and key strokes on controls found by object
// name, then compares three views: the button states, the dataset in the window and the rows read
// back over checkDB().
class RecordButtonsTest : public MainWindowFixture
{
protected:
    QAbstractButton* button(const QString& name)
    {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and work only in
        // void functions.
        auto* found = frm().findChild<QAbstractButton*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // A disabled button swallows the click, so clicking Save while browsing does nothing and is
    // still a valid step in a test.
    void click(const QString& name)
    {
        QAbstractButton* pressed = button(name);
        frm().pgMain->setCurrentWidget(pageOf(pressed));
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    QWidget* pageOf(QWidget* control)
    {
        // A QTabWidget keeps its pages in an inner stack, so a page is the control whose
        // grandparent is pgMain. The climb passes through nested tab widgets, whose pages have
        // another grandparent, and ends at the outer page. A control outside pgMain ends at its
        // topmost parent.
        while (control->parentWidget() && control->parentWidget()->parentWidget() != frm().pgMain)
            control = control->parentWidget();
        return control;
    }
    // Replaces the whole text, since everything is selected before the first key. Typing into a
    // record being browsed also puts its dataset into Edit, which several tests use in place of an
    // edit button. The ASSERT leaves only this helper, not the calling test.
    void type(const QString& editName, const QString& text)
    {
        auto* edit = frm().findChild<ui::DBEdit*>(editName);
        ASSERT_NE(edit, nullptr) << editName.toStdString();
        frm().pgMain->setCurrentWidget(pageOf(edit));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Enabled flags of New, Copy, Save, Abort, Delete, Print as a word, e.g. "NC--DP".
    QString buttonStates(const QString& letter)
    {
        // The position gives the button and the letter its state. For "A" the names are spANew,
        // spACopy and so on; with only Save and Abort disabled the word is "NC--DP".
        QString states;
        const char* kinds[] = {"New", "Copy", "Save", "Abort", "Delete", "Print"};
        for (const char* kind : kinds)
            states +=
                button(QStringLiteral("sp") + letter + QLatin1String(kind))->isEnabled() ? QChar(kind[0]) : QChar(u'-');
        return states;
    }
    QStringList rows(const QString& sql) { return column(checkDB(), sql); }
    QStringList trace() const { return uErrMessages::ErrMsg->traceNames(); }
};

// Each TEST_P below runs once for every entry of referencePages, so it may use only what these
// pages share: the button naming, a Bezeichnung field and the columns ID, Foto_ID and AendDatum.
class ReferencePageButtons : public RecordButtonsTest, public ::testing::WithParamInterface<Page>
{
protected:
    QString letter() const { return QString::fromUtf8(GetParam().letter); }
    QString sp(const char* kind) const { return QStringLiteral("sp") + letter() + QLatin1String(kind); }
    // Asks the window's own button map instead of naming the dataset, so the tests look at the
    // very dataset that the page's buttons act on.
    db::Dataset& dataset() { return *frm().recordActions->FindQuery(button(sp("New"))); }
    QStringList names()
    {
        // Ordered by key, so the lists compared in the tests do not depend on the order in which
        // the database happens to return rows.
        return rows(QStringLiteral("SELECT Bezeichnung FROM %1 ORDER BY ID").arg(QLatin1String(GetParam().table)));
    }
    void addRecord(const QString& name)
    {
        click(sp("New"));
        type(QString::fromUtf8(GetParam().nameEdit), name);
        click(sp("Save"));
        // Browse after Save shows that the post went through; a refused one leaves the dataset in
        // Insert, as the duplicate address test shows.
        ASSERT_EQ(dataset().state(), db::DatasetState::Browse);
    }
};

TEST_P(ReferencePageButtons, ButtonsFollowTheDatasetThroughItsStates)
{
    // The table is still empty here, yet Copy and Delete are enabled: the buttons follow the
    // dataset's state, not its number of records.
    EXPECT_EQ(buttonStates(letter()), "NC--DP") << "open, browsing";
    click(sp("New"));
    EXPECT_EQ(dataset().state(), db::DatasetState::Insert);
    EXPECT_EQ(buttonStates(letter()), "NCSADP") << "inserting";
    type(QString::fromUtf8(GetParam().nameEdit), QStringLiteral("Erster"));
    click(sp("Save"));
    EXPECT_EQ(buttonStates(letter()), "NC--DP") << "after post";
    EXPECT_EQ(names(), QStringList{"Erster"});

    // No button is pressed first: the typing alone starts the edit.
    type(QString::fromUtf8(GetParam().nameEdit), QStringLiteral("Anders"));
    EXPECT_EQ(dataset().state(), db::DatasetState::Edit);
    EXPECT_EQ(buttonStates(letter()), "NCSADP") << "editing";
    click(sp("Abort"));
    EXPECT_EQ(buttonStates(letter()), "NC--DP") << "after cancel";
    EXPECT_EQ(dataset().fieldByName("Bezeichnung").asString(), "Erster");
    EXPECT_EQ(names(), QStringList{"Erster"});

    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    dialogs().answer(ui::mbYes);
    click(sp("Delete"));
    EXPECT_EQ(buttonStates(letter()), "NC--DP") << "after delete";
    EXPECT_TRUE(names().isEmpty());
    ASSERT_EQ(dialogs().calls().size(), 1u);
    EXPECT_EQ(dialogs().calls()[0].caption, "Löschen");
    EXPECT_EQ(dialogs().calls()[0].text, "Wollen Sie wirklich den Datensatz löschen?");
    EXPECT_EQ(dialogs().calls()[0].kind, ui::MsgKind::Confirmation);
    EXPECT_EQ(dialogs().calls()[0].buttons, ui::mbYes | ui::mbNo);

    frm().DB.disconnect();
    EXPECT_EQ(buttonStates(letter()), "------") << "closed";
    EXPECT_TRUE(trace().isEmpty());
    EXPECT_FALSE(reported());
}

TEST_P(ReferencePageButtons, CopyAppendsAnUnsavedCopyWithoutKeyPictureAndDate)
{
    // Picture and date are filled in on purpose: were they null in the source, the null checks on
    // the copy would pass even if every column were copied.
    checkDB().exec(QStringLiteral("INSERT INTO %1 (Bezeichnung, Foto_ID, AendDatum) VALUES ('Vorlage', 7, "
                                  "'2010-08-14 10:00:00')")
                       .arg(QLatin1String(GetParam().table)));
    // The row was written behind the window's back. Dropping the connection and running the
    // timer's handler by hand connects again and reopens the dataset, which then holds the new
    // row.
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    ASSERT_EQ(dataset().recordCount(), 1);

    click(sp("Copy"));
    db::Dataset& d = dataset();
    EXPECT_EQ(d.state(), db::DatasetState::Insert) << "the copy is left for the user to save";
    // The unsaved copy counts as a record: one stored and one pending make 2, and Abort brings it
    // back to 1.
    EXPECT_EQ(d.recordCount(), 2);
    EXPECT_EQ(d.fieldByName("Bezeichnung").asString(), "Vorlage");
    EXPECT_TRUE(d.fieldByName("ID").isNull());
    EXPECT_TRUE(d.fieldByName("Foto_ID").isNull()) << "foto_ID of addresses too: names compare without case";
    EXPECT_TRUE(d.fieldByName("AendDatum").isNull());
    click(sp("Abort"));
    EXPECT_EQ(d.recordCount(), 1);
}

TEST_P(ReferencePageButtons, CopyWhileEditingSavesTheEditsFirst)
{
    addRecord(QStringLiteral("Alt"));
    type(QString::fromUtf8(GetParam().nameEdit), QStringLiteral("Neu"));
    click(sp("Copy"));
    EXPECT_EQ(names(), QStringList{"Neu"}) << "the source record's pending edit is stored";
    // The current record is now the copy, which took its name after the edit was saved. The table
    // still holds one row, as the copy itself is not posted yet.
    EXPECT_EQ(dataset().fieldByName("Bezeichnung").asString(), "Neu");
    type(QString::fromUtf8(GetParam().nameEdit), QStringLiteral("Neu 2"));
    click(sp("Save"));
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(names(), (QStringList{"Neu", "Neu 2"}));
}

TEST_P(ReferencePageButtons, DeclinedDeleteKeepsTheRecordSilently)
{
    addRecord(QStringLiteral("Bleibt"));
    // Only mbYes deletes; both other answers must leave the record, the state and the trace as
    // they were.
    for (ui::MsgButton answer : {ui::mbNo, ui::mbNone}) {
        dialogs().answer(answer);
        click(sp("Delete"));
        EXPECT_EQ(names(), QStringList{"Bleibt"});
        EXPECT_EQ(dataset().recordCount(), 1);
        EXPECT_EQ(dataset().state(), db::DatasetState::Browse);
        EXPECT_TRUE(trace().isEmpty()) << "the abort leaves no names behind";
        EXPECT_FALSE(reported());
    }
    EXPECT_EQ(buttonStates(letter()), "NC--DP");
}

TEST_P(ReferencePageButtons, DeleteWhileEditingOnlyCancels)
{
    addRecord(QStringLiteral("Bleibt"));
    // Delete depends on the state: while browsing it asks and deletes, while editing it drops the
    // pending edit and leaves the stored record alone.
    type(QString::fromUtf8(GetParam().nameEdit), QStringLiteral("Entwurf"));
    click(sp("Delete")); // no answer queued: a question would fail the test
    EXPECT_EQ(dataset().state(), db::DatasetState::Browse);
    EXPECT_EQ(dataset().fieldByName("Bezeichnung").asString(), "Bleibt");
    EXPECT_EQ(names(), QStringList{"Bleibt"});
    EXPECT_TRUE(dialogs().calls().empty());
}

TEST_P(ReferencePageButtons, EmptyDatasetAndBrowsingIgnoreCopyDeleteSaveAndAbort)
{
    // Copy and Delete are enabled even without records, so their clicks do arrive and must find
    // nothing to do. Save and Abort are disabled while browsing.
    for (const char* kind : {"Copy", "Delete", "Save", "Abort"}) {
        click(sp(kind));
        EXPECT_EQ(dataset().recordCount(), 0) << kind;
        EXPECT_EQ(dataset().state(), db::DatasetState::Browse) << kind;
    }
    addRecord(QStringLiteral("Einer"));
    // Copy and Delete are left out here, since with a record present they would act.
    for (const char* kind : {"Save", "Abort"}) {
        click(sp(kind));
        EXPECT_EQ(dataset().state(), db::DatasetState::Browse) << kind;
    }
    EXPECT_TRUE(dialogs().calls().empty());
    EXPECT_TRUE(trace().isEmpty());
}

TEST_P(ReferencePageButtons, SaveStampsTheChangeDate)
{
    // With the clock pinned the stamp can be compared to the second. The later time differs in
    // every part, so a stamp left from the first save cannot pass for the second.
    testsupport::PinnedClock clock(QDateTime(QDate(2010, 8, 14), QTime(23, 59, 7)));
    addRecord(QStringLiteral("Gestempelt"));
    EXPECT_EQ(dataset().fieldByName("AendDatum").asDateTime(), QDateTime(QDate(2010, 8, 14), QTime(23, 59, 7)));

    clock.set(QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5)));
    type(QString::fromUtf8(GetParam().nameEdit), QStringLiteral("Wieder"));
    click(sp("Save"));
    db::Dataset stored(checkDB(), QStringLiteral("qCheck"), true);
    stored.setSql(QStringLiteral("SELECT AendDatum FROM %1").arg(QLatin1String(GetParam().table)));
    // The field is declared as date and time before opening, so the check compares values and not
    // the way a date is written as text.
    stored.addField(QStringLiteral("AendDatum"), db::FieldKind::DateTime);
    stored.open();
    EXPECT_EQ(stored.field(0).asDateTime(), QDateTime(QDate(2011, 1, 2), QTime(3, 4, 5)));
}

INSTANTIATE_TEST_SUITE_P(Pages, ReferencePageButtons, ::testing::ValuesIn(referencePages), pageName);

TEST_F(RecordButtonsTest, DuplicateAddressNameIsReportedAndKeptInEdit)
{
    // Relies on the adr table refusing a second row with the same Bezeichnung; the window has to
    // reopen its dataset to see this one.
    checkDB().exec(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();

    click(QStringLiteral("spANew"));
    type(QStringLiteral("edAdrBezeichnung"), QStringLiteral("Reichelt"));
    type(QStringLiteral("edAdrFirma"), QStringLiteral("Reichelt Elektronik"));
    click(QStringLiteral("spASave"));

    EXPECT_TRUE(frm().stBar->currentMessage().startsWith(QLatin1String("Fehler: ")))
        << frm().stBar->currentMessage().toStdString();
    EXPECT_TRUE(reported());
    EXPECT_TRUE(trace().isEmpty()) << "the report empties the trace";
    EXPECT_EQ(frm().qAdr.state(), db::DatasetState::Insert) << "the input stays for correction";
    EXPECT_EQ(frm().qAdr.fieldByName("Firma").asString(), "Reichelt Elektronik");
    EXPECT_EQ(buttonStates(QStringLiteral("A")), "NCSADP");
    // A failed save must undo every disable it made on the dataset; one left over would show here
    // as a count above 0.
    EXPECT_EQ(frm().qAdr.disableCount(), 0);

    // Only the name is typed again. The company found in the table afterwards therefore comes from
    // the input kept through the failed save.
    type(QStringLiteral("edAdrBezeichnung"), QStringLiteral("Reichelt 2"));
    click(QStringLiteral("spASave"));
    EXPECT_EQ(frm().qAdr.state(), db::DatasetState::Browse);
    EXPECT_EQ(rows(QStringLiteral("SELECT Firma FROM adr WHERE Bezeichnung='Reichelt 2'")),
              QStringList{"Reichelt Elektronik"});
}

TEST_F(RecordButtonsTest, TypedQuotesReachTheDatabaseAsData)
{
    click(QStringLiteral("spKNew"));
    // Put into the statement's text, the single quote would end the literal early. The name must
    // come back unchanged from a table that still exists, as its only row.
    const QString name = QStringLiteral("O'Brien\"; DROP TABLE kiste; --");
    type(QStringLiteral("edKisteBezeichnung"), name);
    click(QStringLiteral("spKSave"));
    EXPECT_EQ(rows(QStringLiteral("SELECT Bezeichnung FROM kiste")), QStringList{name});
}

TEST_F(RecordButtonsTest, OrderPageButtonsFollowQBestell)
{
    EXPECT_EQ(buttonStates(QStringLiteral("O")), "NC--DP");
    // Nothing is typed before Save: an order may be stored without any input, and the count of 1
    // confirms it.
    click(QStringLiteral("spONew"));
    EXPECT_EQ(buttonStates(QStringLiteral("O")), "NCSADP");
    click(QStringLiteral("spOSave"));
    EXPECT_EQ(buttonStates(QStringLiteral("O")), "NC--DP");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM bestellen")), QStringList{"1"});
    click(QStringLiteral("spONew"));
    click(QStringLiteral("spOAbort"));
    EXPECT_EQ(buttonStates(QStringLiteral("O")), "NC--DP");
    EXPECT_EQ(frm().qBestell.recordCount(), 1);
    frm().DB.disconnect();
    EXPECT_EQ(buttonStates(QStringLiteral("O")), "------");
}

TEST_F(RecordButtonsTest, EveryButtonIsDisabledBeforeTheConnectionOpens)
{
    TfrmMain second; // a second start on the same configuration, before its connection tick
    const QList<QToolButton*> buttons = second.findChildren<QToolButton*>(QRegularExpression("^sp[A-Z]+"));
    int recordActions = 0;
    for (const char* kind : {"New", "Copy", "Save", "Abort", "Delete", "Print"})
        for (QToolButton* b : buttons)
            if (b->objectName().contains(QLatin1String(kind))) {
                ++recordActions;
                EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            }
    // Guards against a search that finds no buttons, where the loop would pass without checking
    // anything: at least four panels of six buttons, 24 in all.
    EXPECT_GE(recordActions, 4 * 6);
}

TEST_F(RecordButtonsTest, EveryPanelPlacesItsButtonsWithTheSaveButtonNarrower)
{
    struct Place
    {
        recordkit::RecordPanel::Button kind;
        QRect geometry;
    };
    // Buttons start 34 apart: 27 wide and a gap of 7. Save is 25 wide but keeps its slot, so it
    // ends at 93 and the gap before Abort at 102 is 9.
    const Place places[] = {
        {recordkit::RecordPanel::New, {0, 0, 27, 27}},      {recordkit::RecordPanel::Copy, {34, 0, 27, 27}},
        {recordkit::RecordPanel::Save, {68, 0, 25, 27}},    {recordkit::RecordPanel::Abort, {102, 0, 27, 27}},
        {recordkit::RecordPanel::Delete, {136, 0, 27, 27}}, {recordkit::RecordPanel::Print, {170, 0, 27, 27}},
    };
    const QList<recordkit::RecordPanel*> panels = frm().findChildren<recordkit::RecordPanel*>();
    ASSERT_GE(panels.size(), 4);
    for (recordkit::RecordPanel* panel : panels)
        for (const Place& place : places)
            EXPECT_EQ(panel->button(place.kind)->geometry(), place.geometry)
                << panel->objectName().toStdString() << " " << panel->button(place.kind)->objectName().toStdString();
}

TEST_F(RecordButtonsTest, TheChangeDateFitsItsLabelInLargerFonts)
{
    db::Dataset& cases = frm().qCase;
    // The record is appended but never posted: it only gives the label a date to show, and the
    // guard below cancels it.
    cases.append();
    cases.fieldByName(QStringLiteral("AendDatum")).setAsDateTime(QDateTime(QDate(2026, 12, 28), QTime(20, 58, 58)));
    const QFont saved = QApplication::font();
    // Runs on every way out, a failed ASSERT included. The font belongs to the whole application
    // and would otherwise carry over into later tests.
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(saved);
        cases.cancel();
    });
    for (int points : {9, 11, 14, 20}) {
        SCOPED_TRACE(points);
        QFont font = saved;
        font.setPointSize(points);
        QApplication::setFont(font);
        // Built anew in each round and after the font is set, so that the panel lays out its label
        // with that font.
        recordkit::RecordPanel panel(QStringLiteral("panTopTest"), {"a", "b", "c", "d", "e", "f"}, frm().dsCase);
        auto* date = panel.findChild<QLabel*>(QStringLiteral("txtAendDatum"));
        ASSERT_NE(date, nullptr);
        // An empty label would fit at any width, so the date must be shown before the width means
        // anything.
        ASSERT_TRUE(date->text().contains(QLatin1String("2026"))) << date->text().toStdString();
        EXPECT_GE(date->width(), date->fontMetrics().horizontalAdvance(date->text()));
    }
}

// The button-to-dataset map on a tree of named containers, without a window.
TEST(FindQuery, TheInnermostNamedContainerDecides)
{
    // Never connected: the datasets serve only as addresses to compare.
    db::Connection connection;
    db::Dataset qBauteil(connection, QStringLiteral("qBauteil"));
    db::Dataset qBLager(connection, QStringLiteral("qBLager"));
    recordkit::RecordActions buttons({{QStringLiteral("tabBauteil"), &qBauteil},
                                      {QStringLiteral("panTopBauteil"), &qBauteil},
                                      {QStringLiteral("tabBLager"), &qBLager},
                                      {QStringLiteral("panTopBLager"), &qBLager}});
    QWidget tabBauteil;
    tabBauteil.setObjectName(QStringLiteral("tabBauteil"));
    auto* pgBauteil = new QTabWidget(&tabBauteil);
    auto* tabBLager = new QWidget;
    tabBLager->setObjectName(QStringLiteral("tabBLager"));
    // addTab moves the page under pgBauteil. The way up from a stock button now passes tabBLager
    // first and tabBauteil later; both are in the map, and the nearer one has to win.
    pgBauteil->addTab(tabBLager, QStringLiteral("Lager"));
    auto* panTopBLager = new QWidget(tabBLager);
    panTopBLager->setObjectName(QStringLiteral("panTopBLager"));
    auto* onStockPanel = new QToolButton(panTopBLager);
    auto* onStockPage = new QToolButton(tabBLager);
    auto* onComponentPage = new QToolButton(&tabBauteil);
    // Has no parent, so it stays outside the tree and is deleted by hand at the end, together with
    // its button.
    auto* tabbauteil = new QWidget; // names compare with case
    tabbauteil->setObjectName(QStringLiteral("tabbauteil"));
    auto* elsewhere = new QToolButton(tabbauteil);

    // The search starts with the sender itself, so tabBauteil finds its own entry. A sender with
    // no known container above it, or none at all, gives null.
    const std::pair<QObject*, db::Dataset*> cases[] = {
        {onStockPanel, &qBLager}, {onStockPage, &qBLager}, {onComponentPage, &qBauteil},
        {&tabBauteil, &qBauteil}, {elsewhere, nullptr},    {nullptr, nullptr},
    };
    for (const auto& [sender, expected] : cases)
        EXPECT_EQ(buttons.FindQuery(sender), expected);
    delete tabbauteil;
}
