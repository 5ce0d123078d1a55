// The main window reaches every one of its pages: F5 reads what each page shows, the recovery after an exception
// enables the controls of each, the record buttons of each find their dataset. The pages' datasets are found
// here from the controls on each tab, not from the window's list of pages, so a page left out of that list fails.
#include "editing/ComponentPage.h"
#include "recordkit/RecordActions.h"
#include "recordkit/RecordPanel.h"
#include "search/SearchPage.h"
#include "support/MainWindowFixture.h"
#include "ui/DBCheckBox.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"
#include "ui/DBLookupComboBox.h"
#include "ui/DBMemo.h"
#include "ui/DBText.h"
#include "ui/Page.h"

#include "core/ExceptionEvent.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <stdexcept>

using namespace testsupport;

namespace {

// The data source a data-bound control shows, nullptr for any other widget.
db::DataSource* boundSource(QWidget* widget)
{
    if (auto* grid = qobject_cast<ui::DBGrid*>(widget))
        return grid->dataSource();
    if (auto* edit = qobject_cast<ui::DBEdit*>(widget))
        return edit->link().dataSource();
    if (auto* memo = qobject_cast<ui::DBMemo*>(widget))
        return memo->link().dataSource();
    if (auto* check = qobject_cast<ui::DBCheckBox*>(widget))
        return check->link().dataSource();
    if (auto* text = qobject_cast<ui::DBText*>(widget))
        return text->link().dataSource();
    if (auto* combo = qobject_cast<ui::DBLookupComboBox*>(widget))
        return combo->link().dataSource();
    return nullptr;
}

// Every dataset that a control on the tab is bound to.
std::vector<db::Dataset*> boundDatasets(QWidget* tab)
{
    std::vector<db::Dataset*> found;
    for (QWidget* widget : tab->findChildren<QWidget*>()) {
        db::DataSource* source = boundSource(widget);
        if (!source) {
            EXPECT_TRUE(widget->property("dataSource").toString().isEmpty())
                << qPrintable(widget->objectName()) << ": a bound control of a kind this test does not know";
            continue;
        }
        if (source->dataset() && std::find(found.begin(), found.end(), source->dataset()) == found.end())
            found.push_back(source->dataset());
    }
    return found;
}

class WindowPages : public MainWindowFixture
{
protected:
    // A component with a stock entry and a supplier entry, an address, a package, a box and a type, read by a new
    // connection; and a search for the component, so that every page's datasets are open.
    void seed()
    {
        for (const char* sql :
             {"INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')", "INSERT INTO `case` (Bezeichnung) VALUES ('SOT-23')",
              "INSERT INTO kiste (Bezeichnung) VALUES ('Kiste 1')",
              "INSERT INTO tree_typ (ID_ID, Bezeichnung) VALUES (0, 'Transistoren')",
              "INSERT INTO bauteil (Bezeichnung) VALUES ('BC847')",
              "INSERT INTO bauteillager (Bauteil_ID, Menge) SELECT ID, 5 FROM bauteil",
              "INSERT INTO bauteiladr (Bauteil_ID, Adr_ID) SELECT b.ID, a.ID FROM bauteil b, adr a"})
            checkDB().exec(QString::fromUtf8(sql));
        reconnect();
        frm().tabSuche->edSuch->setText(QStringLiteral("BC"));
    }
    QWidget* tab(int index) { return frm().pgMain->widget(index); }
    // The tab's caption without the letter the window gives it for Alt.
    QString tabName(int index) { return frm().pgMain->tabText(index).remove(u'&'); }
    // The datasets of the page that a user's F5 reaches: all but the SQL console's, which runs when asked.
    std::vector<db::Dataset*> shownOn(int index)
    {
        std::vector<db::Dataset*> shown = boundDatasets(tab(index));
        std::erase(shown, frm().qDebugSQL.get());
        return shown;
    }
};

TEST_F(WindowPages, EveryTabIsAPageOfTheWindowUnderItsCaption)
{
    ASSERT_EQ(frm().pages().size(), std::size_t(frm().pgMain->count()));
    for (int i = 0; i < frm().pgMain->count(); ++i) {
        EXPECT_EQ(frm().pages()[std::size_t(i)]->widget(), tab(i)) << qPrintable(tabName(i));
        EXPECT_EQ(frm().pages()[std::size_t(i)]->caption(), tabName(i));
    }
}

// Each Reset a dataset sends after F5 is one reading anew: counted by a data source of the test's own.
TEST_F(WindowPages, F5OnEveryPageReadsEveryDatasetItShows)
{
    seed();
    auto* f5 = frm().findChild<QAction*>(QStringLiteral("mnAktualisieren"));
    ASSERT_NE(f5, nullptr);
    int pagesWithData = 0;
    for (int i = 0; i < frm().pgMain->count(); ++i) {
        const std::vector<db::Dataset*> shown = shownOn(i);
        if (shown.empty())
            continue;
        ++pagesWithData;
        EXPECT_TRUE(tab(i)->actions().contains(f5)) << qPrintable(tabName(i)) << ": no F5 in its menu";
        std::vector<int> resets(shown.size(), 0);
        std::vector<std::unique_ptr<db::DataSource>> probes;
        for (std::size_t d = 0; d < shown.size(); ++d) {
            ASSERT_TRUE(shown[d]->active()) << qPrintable(shown[d]->name());
            probes.push_back(std::make_unique<db::DataSource>(QStringLiteral("dsProbe"), shown[d]));
            probes.back()->subscribe(nullptr, [&resets, d](const db::DataEvent& event) {
                if (event.kind == db::DataEvent::Kind::Reset)
                    ++resets[d];
            });
        }
        frm().pgMain->setCurrentIndex(i);
        f5->trigger();
        for (std::size_t d = 0; d < shown.size(); ++d)
            EXPECT_GE(resets[d], 1) << qPrintable(tabName(i)) << ": F5 did not read " << qPrintable(shown[d]->name());
    }
    EXPECT_GE(pagesWithData, 7); // components, orders, search, packages, boxes, addresses, types
}

// The lists that others pick from open before the records that refer to them, in one order whatever the tabs'.
TEST_F(WindowPages, TheConnectionOpensThePagesDatasetsInTheirOrder)
{
    QStringList opened;
    std::vector<std::pair<db::Dataset*, db::Dataset::Event>> pageHandlers;
    for (db::Dataset* dataset :
         {&frm().qBestell, &frm().qBauteil, &frm().qTyp, &frm().qKiste, &frm().qCase, &frm().qAdr}) {
        pageHandlers.emplace_back(dataset, dataset->afterOpen);
        dataset->afterOpen = [&opened, previous = dataset->afterOpen](db::Dataset& d) {
            opened << d.name();
            if (previous)
                previous(d);
        };
    }
    reconnect();
    for (auto& [dataset, handler] : pageHandlers)
        dataset->afterOpen = handler;
    EXPECT_EQ(opened, QStringList({"qAdr", "qCase", "qKiste", "qTyp", "qBauteil", "qBestell"}));
}

TEST_F(WindowPages, AnExceptionLeavesTheControlsOfEveryPageEnabled)
{
    seed();
    for (int i = 0; i < frm().pgMain->count(); ++i) {
        const std::vector<db::Dataset*> bound = boundDatasets(tab(i));
        for (db::Dataset* dataset : bound) {
            dataset->disableControls();
            dataset->disableControls();
        }
        core::ExceptionEvent::raise(&frm(), std::runtime_error("Fehler mitten in einer Änderung"));
        for (db::Dataset* dataset : bound)
            EXPECT_EQ(dataset->disableCount(), 0) << qPrintable(tabName(i)) << ": " << qPrintable(dataset->name());
    }
}

TEST_F(WindowPages, TheRecordButtonsOfEveryPageActOnTheDatasetTheirPanelShows)
{
    seed();
    int panels = 0;
    for (int i = 0; i < frm().pgMain->count(); ++i)
        for (auto* panel : tab(i)->findChildren<recordkit::RecordPanel*>()) {
            ++panels;
            auto* idLabel = panel->findChild<ui::DBText*>();
            ASSERT_NE(idLabel, nullptr) << qPrintable(panel->objectName());
            for (auto button : {recordkit::RecordPanel::New, recordkit::RecordPanel::Save,
                                recordkit::RecordPanel::Delete, recordkit::RecordPanel::Print})
                EXPECT_EQ(frm().recordActions->FindQuery(panel->button(button)), idLabel->link().dataset())
                    << qPrintable(panel->objectName());
        }
    EXPECT_EQ(panels, 8); // component, stock entry, supplier entry, order, package, box, address, type
}

TEST_F(WindowPages, APageHoldsAPendingEditFromTheFirstKeystrokeUntilItIsSaved)
{
    seed();
    ui::Page* components = frm().pages().front();
    ASSERT_EQ(components->widget(), static_cast<QWidget*>(frm().tabBauteil));
    for (ui::Page* page : frm().pages())
        EXPECT_FALSE(page->hasPendingEdit()) << qPrintable(page->caption());
    auto* library = frm().findChild<ui::DBEdit*>(QStringLiteral("DBEdit31"));
    library->setFocus();
    QTest::keyClicks(library, QStringLiteral("x"));
    EXPECT_TRUE(components->hasPendingEdit());
    for (ui::Page* page : frm().pages())
        EXPECT_EQ(page->hasPendingEdit(), page == components) << qPrintable(page->caption());
    frm().findChild<QAbstractButton*>(QStringLiteral("spBSave"))->click();
    EXPECT_FALSE(components->hasPendingEdit());
}

} // namespace
