// Deleting a component or a stock entry that orders and recorded builds still name: the question says what goes
// with it and what stays, the orders stay and show their component as deleted, and booking one is refused.
#include "bom/BomTables.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "orders/OrderPage.h"
#include "support/OrderFixture.h"
#include "ui/DBGrid.h"

#include <QAbstractButton>
#include <QTabWidget>

using namespace testsupport;

namespace {

// The order fixture's workshop on either engine, with a picture for "A-Diode" (component 1), two of its orders
// (300 delivered into stock entry 100, 301 ordered for 102) and recorded builds: 1 took from stock entry 100, 2 too
// but was taken back.
class DeleteQuestions : public OrderFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
    void SetUp() override
    {
        OrderFixture::SetUp();
        if (HasFatalFailure())
            return;
        bom::ensureBomTables(checkDB());
        addOrders(
            {"INSERT INTO foto (ID, Bezeichnung) VALUES (40, 'A-Diode')",
             "UPDATE bauteil SET Foto_ID = 40 WHERE ID = 1",
             "INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status) VALUES (300, 1, 100, 4, 2), "
             "(301, 1, 102, 2, 1)",
             "INSERT INTO bom_bau (ID, Platine, Anzahl, Zurueck) VALUES (1, 'Blinker', 1, 0), (2, 'Blinker', 1, 1)",
             "INSERT INTO bom_bau_posten (Bau_ID, Bauteil_ID, BauteilLager_ID, Menge) VALUES (1, 1, 100, 2), "
             "(1, 1, 101, 1), (2, 1, 100, 2)"});
    }
    // The question the last delete asked.
    QString asked() { return dialogs().calls().empty() ? QString() : dialogs().calls().back().text; }
    int count(const char* where)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(where))).toInt();
    }
};

} // namespace

TEST_P(DeleteQuestions, DeletingAComponentNamesWhatGoesAndWhatStaysAndItsOrdersCannotBeBooked)
{
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), 1));
    dialogs().answer(ui::mbNo);
    click("spBDelete");
    EXPECT_EQ(asked(), "Wollen Sie wirklich das Bauteil „A-Diode“ löschen?\n\n"
                       "Mit ihm werden gelöscht: 3 Lagereinträge, 3 Lieferanten-Einträge und sein Bild.\n"
                       "Es bleiben erhalten: 2 Bestellungen (sie zeigen das Bauteil dann als „(Bauteil gelöscht)“ und "
                       "lassen sich nicht mehr einlagern) und 2 aufgezeichnete Bauten.");
    EXPECT_EQ(count("bauteil WHERE ID = 1"), 1) << "no: nothing goes";

    dialogs().answer(ui::mbYes);
    click("spBDelete");
    EXPECT_EQ(count("bauteil WHERE ID = 1"), 0);
    EXPECT_EQ(count("bauteillager WHERE Bauteil_ID = 1") + count("bauteiladr WHERE Bauteil_ID = 1") +
                  count("foto WHERE ID = 40"),
              0);
    EXPECT_EQ(count("bestellen WHERE Bauteil_ID = 1"), 2) << "the orders stay, naming the deleted component";
    EXPECT_EQ(count("bom_bau_posten WHERE Bauteil_ID = 1"), 3);

    showOrderPage();
    gotoOrder(300);
    EXPECT_EQ(cell(page().grdBestell, frm().qBestell.recNo(), QStringLiteral("Bauteil")), "(Bauteil gelöscht)");
    click("btnBestellLagerBuch");
    EXPECT_TRUE(reported(QStringLiteral("Nicht gebucht: Das Bauteil dieser Bestellung ist gelöscht.")))
        << errorLines().join(u'\n').toStdString();
    EXPECT_EQ(stored(300, "Status").toInt(), 2);
}

// A component with nothing beside it says so.
TEST_P(DeleteQuestions, DeletingAComponentWithNothingBesideItSaysSo)
{
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), 3));
    dialogs().answer(ui::mbYes);
    click("spBDelete");
    EXPECT_EQ(asked(),
              "Wollen Sie wirklich das Bauteil „C-Kondensator“ löschen?\n\nMit ihm wird sonst nichts gelöscht.");
    EXPECT_EQ(count("bauteil WHERE ID = 3"), 0);
}

TEST_P(DeleteQuestions, DeletingAStockEntryNamesTheBuildsAndOrdersThatNeedIt)
{
    const struct
    {
        int component;
        int stockEntry;
        const char* question;
    } cases[] = {
        {1, 100, // the build taken back needs it no more
         "Wollen Sie wirklich den Lagereintrag löschen?\n\nAus ihm hat 1 aufgezeichneter Bau Teile genommen; dieser "
         "Bau lässt sich danach nicht mehr zurücknehmen.\n\n1 offene Bestellung soll in ihn eingelagert werden; sie "
         "lässt sich danach nicht mehr einlagern."},
        {1, 101,
         "Wollen Sie wirklich den Lagereintrag löschen?\n\nAus ihm hat 1 aufgezeichneter Bau Teile genommen; dieser "
         "Bau lässt sich danach nicht mehr zurücknehmen."},
        {2, 110, "Wollen Sie wirklich den Lagereintrag löschen?"},
    };
    frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBLager);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stockEntry);
        ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("ID"), c.component));
        ASSERT_TRUE(frm().qBLager.locate(QStringLiteral("ID"), c.stockEntry));
        dialogs().answer(ui::mbNo);
        click("spBDelete1");
        EXPECT_EQ(asked(), QString::fromUtf8(c.question));
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM bauteillager WHERE ID = %1").arg(c.stockEntry)).toInt(),
                  1);
    }
}

TV_ON_BOTH_ENGINES(DeleteQuestions);
