// Minimum stock and "Nachbestellen": which components lack stock by their minimum, counted with their open orders,
// and the order drafts at their supplier entries; on a real SQLite file and a real MariaDB server.

#include "bom/ShortageOrders.h"
#include "db/Rows.h"
#include "stock/MinimumStock.h"
#include "support/Databases.h"

using namespace testsupport;

namespace {

class MinimumStock : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        DB().exec("INSERT INTO adr (ID, Bezeichnung) VALUES (30, 'Reichelt')");
        DB().exec("INSERT INTO bauteil (ID, Bezeichnung) VALUES (1, 'R 1k'), (2, 'C 10n'), (3, 'NE555P'), (4, 'LED')");
        DB().exec("INSERT INTO bauteillager (ID, Bauteil_ID, Menge) VALUES (10, 1, 30), (11, 1, 20), (12, 2, 5), "
                  "(13, 3, 0), (14, 4, -2)");
        DB().exec("INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) VALUES "
                  "(200, 1, 30, 11, 'R-1K'), (201, 2, 30, NULL, 'C-10N')");
        // Open orders (0 to 2) count; a stored one (3) is in stock already.
        DB().exec("INSERT INTO bestellen (Bauteil_ID, Menge, Status) VALUES (2, 10, 1), (2, 100, 3), (1, 5, 0)");
    }
};

TEST_P(MinimumStock, TheReorderListCountsStockOverEveryBoxAndOpenOrders)
{
    struct Case
    {
        int component;
        qint64 minimum;
    };
    for (const Case& c : {Case{1, 60}, Case{2, 15}, Case{3, 4}, Case{4, 1}})
        stock::setMinimum(DB(), c.component, c.minimum);
    EXPECT_EQ(stock::minimumOf(DB(), 2), 15);
    QStringList short_;
    for (const stock::Shortfall& s : stock::belowMinimum(DB()))
        short_ << QStringLiteral("%1 %2-%3-%4=%5")
                      .arg(s.name)
                      .arg(s.minimum)
                      .arg(s.inStock)
                      .arg(s.onOrder)
                      .arg(s.toOrder());
    // C 10n: 5 in stock and 10 on order reach 15; a negative quantity counts as none.
    EXPECT_EQ(short_, (QStringList{"LED 1-0-0=1", "NE555P 4-0-0=4", "R 1k 60-50-5=5"}));

    stock::setMinimum(DB(), 3, 0);
    EXPECT_EQ(stock::minimumOf(DB(), 3), 0);
    EXPECT_EQ(stock::belowMinimum(DB()).size(), 2u);
}

TEST_P(MinimumStock, ReorderDraftsGoToTheSupplierEntryAndAreWrittenAsOpenOrders)
{
    stock::setMinimum(DB(), 1, 60);
    stock::setMinimum(DB(), 2, 20);
    stock::setMinimum(DB(), 3, 4);
    const bom::ShortageDraft draft = bom::draftReorders(DB());
    ASSERT_EQ(draft.orders.size(), 2u);
    EXPECT_EQ(std::tuple(draft.orders[0].component, draft.orders[0].quantity, draft.orders[0].supplierEntry,
                         draft.orders[0].stockEntry, draft.orders[0].orderNumber),
              std::tuple(2, 5, 201, 12, QStringLiteral("C-10N")))
        << "its first stock entry receives it";
    EXPECT_EQ(std::tuple(draft.orders[1].component, draft.orders[1].quantity, draft.orders[1].stockEntry),
              std::tuple(1, 5, 11));
    EXPECT_EQ(draft.withoutSupplier, QStringList{"NE555P"});

    bom::placeOrders(DB(), draft.orders);
    EXPECT_TRUE(bom::draftReorders(DB()).orders.empty()) << "ordered once: the new orders are open orders";
}

TV_ON_BOTH_ENGINES(MinimumStock);

} // namespace
