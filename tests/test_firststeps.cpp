// An empty database shows what to do first, with buttons that go there and ticks for the steps done, and offers
// the demo workshop; the type dialog on an empty tree says where types are made.
#include "app/EmptyDatabaseHint.h"
#include "app/fTypAuswahl.h"
#include "editing/BoxPage.h"
#include "editing/CasePage.h"
#include "editing/ComponentPage.h"
#include "editing/TypePage.h"
#include "support/MainWindowFixture.h"
#include "ui/TypeTreeView.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace testsupport;

namespace {

class FirstSteps : public MainWindowFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
    EmptyDatabaseHint& hint()
    {
        auto* found = frm().findChild<EmptyDatabaseHint*>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
};

} // namespace

TEST_P(FirstSteps, AnEmptyDatabaseShowsTheStepsWithButtonsThatGoThere)
{
    EXPECT_TRUE(hint().isVisible());
    EXPECT_EQ(hint().parentWidget(), frm().tabBauteil->tabBBauteil);
    EXPECT_EQ(hint().geometry(), frm().tabBauteil->tabBBauteil->rect()); // over the empty list
    const std::pair<EmptyDatabaseHint::Step, QWidget*> steps[] = {{EmptyDatabaseHint::Types, frm().tabTyp},
                                                                  {EmptyDatabaseHint::Boxes, frm().tabKiste},
                                                                  {EmptyDatabaseHint::Packages, frm().tabCase}};
    for (const auto& [step, page] : steps) {
        EXPECT_FALSE(hint().stepDone(step));
        frm().pgMain->setCurrentWidget(frm().tabBauteil);
        hint().button(step)->click();
        EXPECT_EQ(frm().pgMain->currentWidget(), page);
    }
    // The last step starts the first component; the list shows it, and the hint makes room.
    hint().button(EmptyDatabaseHint::Components)->click();
    EXPECT_EQ(frm().pgMain->currentWidget(), frm().tabBauteil);
    EXPECT_EQ(frm().qBauteil.state(), db::DatasetState::Insert);
    EXPECT_FALSE(hint().isVisible());
    frm().qBauteil.cancel();
    EXPECT_TRUE(hint().isVisible());
}

TEST_P(FirstSteps, StepsDoneAreTickedAndTheFirstComponentEndsTheHint)
{
    checkDB().exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste 1')"));
    reconnect();
    EXPECT_TRUE(hint().isVisible());
    EXPECT_TRUE(hint().stepDone(EmptyDatabaseHint::Boxes));
    EXPECT_FALSE(hint().stepDone(EmptyDatabaseHint::Types));
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
    reconnect();
    EXPECT_FALSE(hint().isVisible());
}

TEST_P(FirstSteps, OffersTheDemoWorkshop)
{
    EXPECT_EQ(hint().demoButton()->text(), "Demo-Werkstatt öffnen");
    hint().demoButton()->click();
    EXPECT_EQ(frm().DB.database, folder().filePath(QStringLiteral("Demo-Werkstatt/Demo.sq3")));
    EXPECT_GT(frm().qBauteil.recordCount(), 100);
    EXPECT_FALSE(hint().isVisible());
}

TV_ON_BOTH_ENGINES(FirstSteps);

// Without a type there is nothing to choose: the dialog says where types are made, and OK cannot be pressed.
TEST(TypeChoice, AnEmptyTreeSaysWhereTypesAreMade)
{
    TfrmTypAuswahl empty(nullptr);
    empty.show();
    auto* hint = empty.findChild<QLabel*>("lblKeineTypen");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains("Seite „Typ“"));
    EXPECT_FALSE(empty.btnOK->isEnabled());

    TfrmTypAuswahl withTypes(nullptr);
    withTypes.tvTyp->addTopLevelItem(new QTreeWidgetItem(QStringList{"Halbleiter"}));
    withTypes.show();
    EXPECT_FALSE(withTypes.lblKeineTypen->isVisible());
    EXPECT_TRUE(withTypes.btnOK->isEnabled());
}
