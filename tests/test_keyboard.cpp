// The keyboard on the record pages: Ctrl+N, Esc, Ctrl+S, Ctrl+Entf, Ctrl+P and Ctrl+F act on the innermost page
// that holds the focus as its buttons would; after "Neuer Datensatz" the focus is in the page's first field; Tab
// leaves a memo field; every tab has a letter of its own for Alt.
#include "app/GuideWindow.h"
#include "app/Mnemonics.h"
#include "app/RecordShortcuts.h"
#include "editing/ComponentPage.h"
#include "recordkit/RecordPanel.h"
#include "search/SearchPage.h"
#include "support/DesktopSandbox.h"
#include "support/MainWindowFixture.h"
#include "ui/DBGrid.h"
#include "ui/DBMemo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace testsupport;

namespace {

// Sends key presses to whichever widget has the focus and checks what becomes of the focus, the
// dataset and the dialogs. enter() brings a page to the front and gives it the focus; press() then
// looks up the focus anew, so a key acts on what the key before it left behind. KeysOnEveryPage
// repeats one sequence of new, cancel, save and delete over several pages and their datasets. The
// tests at the end press no keys but compare the Alt letters in the captions of menus, tabs and
// buttons.
class RecordKeys : public MainWindowFixture
{
protected:
    // The rows are inserted before reconnect(), so that the window loads them and the part and box
    // pages are not empty. The window is made active by hand because QApplication::focusWidget()
    // stays null without an active window, and press() depends on it.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
        checkDB().exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste 1')"));
        reconnect();
        QApplication::setActiveWindow(&frm());
    }
    // Shows the page (and the tab pages around it) and puts the focus on its grid, or else its first field.
    void enter(const char* pageName)
    {
        auto* page = frm().findChild<QWidget*>(QString::fromLatin1(pageName));
        ASSERT_NE(page, nullptr) << pageName;
        // Walks from the page up to the window and selects each tab page on the way. A QTabWidget
        // keeps its pages in an inner stacked widget, so the tab widget is the grandparent of a
        // page, not its parent.
        for (QWidget* w = page; w && w != &frm(); w = w->parentWidget())
            if (auto* tabs = w->parentWidget() ? qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()) : nullptr)
                tabs->setCurrentWidget(w);
        QWidget* target = nullptr;
        // The first visible grid wins. isVisible() also depends on the parents, so this works only
        // after the tabs above have been switched.
        for (auto* grid : page->findChildren<ui::DBGrid*>())
            if (grid->isVisible() && !target)
                target = grid;
        if (!target)
            target = page->findChild<QLineEdit*>();
        ASSERT_NE(target, nullptr);
        target->setFocus();
        QApplication::processEvents();
    }
    // Only the first key combination of the sequence is sent. The focus is looked up on each call
    // because a key such as Ctrl+N moves it.
    void press(QKeySequence key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key[0].key()), key[0].keyboardModifiers());
    }
};

// The dataset is a pointer to a member because the cases are built before any main window exists;
// the test applies it to frm() later.
struct RecordPageCase
{
    const char* page;
    const char* panel;
    db::Dataset TfrmMain::*dataset;
};

class KeysOnEveryPage : public RecordKeys, public ::testing::WithParamInterface<RecordPageCase>
{
};

} // namespace

TEST_P(KeysOnEveryPage, NewEscapeSaveActOnThePageWithTheFocus)
{
    const RecordPageCase& c = GetParam();
    enter(c.page);
    db::Dataset& dataset = frm().*c.dataset;
    // Taken before the first key: Esc must bring the count back to this, and saving must raise it
    // by exactly one.
    const int rows = dataset.recordCount();
    RecordShortcuts* keys = frm().findChild<RecordShortcuts*>();
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(keys->currentPanel(), nullptr);
    EXPECT_EQ(keys->currentPanel()->objectName(), c.panel);

    press(Qt::CTRL | Qt::Key_N);
    ASSERT_EQ(dataset.state(), db::DatasetState::Insert);
    QWidget* first = RecordShortcuts::firstField(*keys->currentPanel());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), first);
    press(Qt::Key_Escape);
    EXPECT_EQ(dataset.state(), db::DatasetState::Browse);
    EXPECT_EQ(dataset.recordCount(), rows);

    // Nothing is typed between the two keys, so a record holding only what the page fills in
    // itself must be accepted.
    press(Qt::CTRL | Qt::Key_N);
    press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(dataset.state(), db::DatasetState::Browse);
    EXPECT_EQ(dataset.recordCount(), rows + 1);

    // The answer is queued before the key because the question comes up while the key is handled.
    // "No" must leave the saved record in place.
    dialogs().answer(ui::mbNo);
    press(Qt::CTRL | Qt::Key_Delete);
    // Exactly one dialog also shows that new, cancel and save asked nothing.
    ASSERT_EQ(dialogs().calls().size(), 1u);
    EXPECT_EQ(dialogs().calls().back().caption, "Löschen");
    EXPECT_EQ(dataset.recordCount(), rows + 1);

    press(Qt::Key_F1); // the user's guide
    auto* guide = frm().findChild<GuideWindow*>();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    guide->close();
}

// The page name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, KeysOnEveryPage,
                         ::testing::Values(RecordPageCase{"tabBBauteil", "panTopBauteil", &TfrmMain::qBauteil},
                                           RecordPageCase{"tabBLager", "panTopBLager", &TfrmMain::qBLager},
                                           RecordPageCase{"tabBAdr", "panTopBAdr", &TfrmMain::qBAdr},
                                           RecordPageCase{"tabBestell", "panTopBestell", &TfrmMain::qBestell},
                                           RecordPageCase{"tabCase", "panTopCase", &TfrmMain::qCase},
                                           RecordPageCase{"tabKiste", "panTopKiste", &TfrmMain::qKiste},
                                           RecordPageCase{"tabAdr", "panTopAddr", &TfrmMain::qAdr}),
                         [](const auto& info) { return std::string(info.param.page); });

// A new type is named in place in the tree: the editor keeps the focus.
TEST_F(RecordKeys, ANewTypeIsNamedInTheTree)
{
    enter("tabTyp");
    // enter() looks for a grid or an input field, so the tree has to be given the focus
    // separately.
    frm().findChild<QWidget*>("tvTyp")->setFocus();
    press(Qt::CTRL | Qt::Key_N);
    EXPECT_TRUE(frm().qTyp.editing());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // isAncestorOf() is false for the tree itself, so this holds only if the focus is in the
    // editor inside it.
    EXPECT_TRUE(frm().findChild<QWidget*>("tvTyp")->isAncestorOf(focus));
}

TEST_F(RecordKeys, PrintWritesThePagesTable)
{
    // Drops launches left from earlier, so that the one counted below comes from this Ctrl+P.
    DesktopSandbox::instance().forgetLaunches();
    enter("tabKiste");
    press(Qt::CTRL | Qt::Key_P);
    const auto launches = DesktopSandbox::instance().takeLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(launches[0].join(' ').endsWith("Kiste.htm")) << launches[0].join(' ').toStdString();
}

TEST_F(RecordKeys, FindGoesToTheQuickSearchOrTheSearchPage)
{
    enter("tabBBauteil");
    press(Qt::CTRL | Qt::Key_F);
    EXPECT_EQ(QApplication::focusWidget(), frm().tabBauteil->edSchnellsuche);
    // Unlike the parts page, where the focus went to the quick search, this page sends Ctrl+F on
    // to the search page.
    enter("tabKiste");
    press(Qt::CTRL | Qt::Key_F);
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabSuche);
    EXPECT_EQ(QApplication::focusWidget(), frm().tabSuche->edSuch);
}

TEST_F(RecordKeys, TabLeavesAMemoField)
{
    enter("tabBBauteil");
    ui::DBMemo* memo = nullptr;
    for (auto* candidate : frm().tabBauteil->findChildren<ui::DBMemo*>())
        if (candidate->property("dataField") == "Beschreibung")
            memo = candidate;
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QTest::keyClicks(memo, "NPN");
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), memo);
    // Leaving the field has already passed its text to the dataset, though the record is not saved
    // yet.
    EXPECT_EQ(frm().qBauteil.fieldByName("Beschreibung").asString(), "NPN");
    // Ends the edit, so that the test leaves no unsaved record behind.
    frm().qBauteil.cancel();
}

TEST_F(RecordKeys, EveryTabOfTheWindowHasALetterOfItsOwn)
{
    QSet<QChar> letters;
    int tabs = 0;
    for (const QAction* menu : frm().menuBar()->actions()) { // Datei, Hilfe
        letters.insert(mnemonicOf(menu->text()));
        ++tabs;
    }
    for (QTabWidget* tabWidget : frm().findChildren<QTabWidget*>())
        for (int i = 0; i < tabWidget->count(); ++i, ++tabs) {
            const QString caption = tabWidget->tabText(i);
            const int at = caption.indexOf(u'&');
            ASSERT_GE(at, 0) << caption.toStdString() << " in " << tabWidget->objectName().toStdString();
            letters.insert(caption[at + 1].toLower());
        }
    // A letter used twice enters the set only once, so the set would then be smaller than the
    // number of captions.
    EXPECT_EQ(letters.size(), tabs);
}

TEST(Mnemonics, TheFirstFreeLetterOfEachCaption)
{
    QSet<QChar> taken;
    // "B" goes to the first caption, so "Bestellung" gets "e" and the second "Bauteil" gets "a". A
    // letter already marked, as in "B&ox", is kept, and "123" has no letter to mark.
    EXPECT_EQ(withMnemonics({"Bauteil", "Bestellung", "B&ox", "Bauteil", "123"}, taken),
              QStringList({"&Bauteil", "B&estellung", "B&ox", "B&auteil", "123"}));
    EXPECT_EQ(withMnemonics({"Adresse"}, taken), QStringList{"A&dresse"}); // the letters stay taken across calls
    // "a" and "b" were taken by the first call, so the caption comes back without a mark.
    EXPECT_EQ(withMnemonics({"Abba"}, taken), QStringList{"Abba"});
}

// On every page the letters of the buttons shown there differ from the tabs' and the menu bar's, and from each
// other, so that Alt and a letter is never ambiguous.
TEST_F(RecordKeys, ButtonLettersDoNotClashOnAnyPage)
{
    QStringList always;
    for (const QAction* menu : frm().menuBar()->actions())
        always << menu->text();
    for (QTabWidget* tabWidget : frm().findChildren<QTabWidget*>())
        for (int i = 0; i < tabWidget->count(); ++i)
            always << tabWidget->tabText(i);
    for (int page = 0; page < frm().pgMain->count(); ++page) {
        // Each page has to be shown first, because only visible buttons are compared; two pages
        // may use the same letter.
        frm().pgMain->setCurrentIndex(page);
        QApplication::processEvents();
        QStringList captions = always;
        for (QAbstractButton* button : frm().pgMain->currentWidget()->findChildren<QAbstractButton*>())
            if (button->isVisible() && !mnemonicOf(button->text()).isNull())
                captions << button->text();
        QMap<QChar, QString> seen;
        for (const QString& caption : captions) {
            const QChar letter = mnemonicOf(caption);
            if (letter.isNull())
                continue;
            // An EXPECT, so one run lists every clash. The message is built only on failure, so
            // seen[letter] adds no entry when the check holds.
            EXPECT_FALSE(seen.contains(letter)) << caption.toStdString() << " and " << seen[letter].toStdString()
                                                << " on " << frm().pgMain->tabText(page).toStdString();
            seen[letter] = caption;
        }
    }
}
