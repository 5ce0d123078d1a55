// Numbers typed on the order page: one its field cannot hold is refused with a German message, nothing of it
// is stored, and the booking never adds a quantity wrapped beyond 32 bits.

#include "db/Dataset.h"
#include "orders/OrderPage.h"
#include "support/OrderFixture.h"
#include "ui/DBEdit.h"

#include <QTest>

using namespace testsupport;

namespace {

// Types unfit numbers into the order page's edits as real key strokes, then books or saves, and
// checks both the reported message and the stock in the database. Each case ends with an abort, so
// the next one starts from the stored order. A regular booking at the end shows that the refusals
// left the order bookable.
class OrderNumbersTest : public OrderFixture
{
protected:
    void type(ui::DBEdit* edit, const QString& text)
    {
        // With everything selected the key strokes replace the shown number; otherwise they would
        // be added to the stored 4.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    int stockOf100() { return value(QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 100")).toInt(); }
};

} // namespace

TEST_F(OrderNumbersTest, ANumberItsFieldCannotHoldIsRefusedInGermanAndNeverBooked)
{
    addOrders({"INSERT INTO bestellen (ID, Bauteil_ID, BauteilLager_ID, Menge, Status, Lief1_EPreis) VALUES "
               "(300, 1, 100, 4, 2, 1.5)"});
    showOrderPage();
    gotoOrder(300);
    const struct
    {
        ui::DBEdit* edit;
        const char* typed;
        const char* then;
        const char* message;
    } cases[] = {
        {page().dbedBestellMenge, "3000000000", "btnBestellLagerBuch",
         "Feld Menge: 3000000000 liegt außerhalb der ganzen Zahlen, die es fasst (-2147483648 bis 2147483647)."},
        {page().dbedBestellMenge, "-2147483649", "spOSave",
         "Feld Menge: -2147483649 liegt außerhalb der ganzen Zahlen, die es fasst (-2147483648 bis 2147483647)."},
        {page().DBEdit37, "1,2,3", "spOSave", "Feld Lief1_EPreis: \"1,2,3\" ist keine Zahl."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(c.edit, QString::fromUtf8(c.typed));
        click(c.then);
        EXPECT_TRUE(reported(QString::fromUtf8(c.message)));
        // Wrapped to 32 bits, 3000000000 would be -1294967296, so a booking of it could not leave
        // the 5 pieces as they are.
        EXPECT_EQ(stockOf100(), 5) << "nothing booked";
        click("spOAbort");
    }
    EXPECT_EQ(stored(300, "Menge").toInt(), 4);
    EXPECT_DOUBLE_EQ(stored(300, "Lief1_EPreis").toDouble(), 1.5);

    click("btnBestellLagerBuch");
    EXPECT_EQ(stockOf100(), 9);
}
