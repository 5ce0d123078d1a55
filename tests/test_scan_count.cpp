// Counting a box with a scanner: the box's label begins its count, each stock entry's label makes its line current,
// and the quantity typed goes to that entry.

#include "db/Rows.h"
#include "scanpage/ScanField.h"
#include "stock/StockCount.h"
#include "stockpage/CountDialog.h"
#include "support/ScanWorkshop.h"
#include "support/ScriptedDialogs.h"
#include "ui/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace testsupport;

namespace {

class ScanCount : public ScanWorkshop
{
protected:
    QString code(const char* prefix, int id) const
    {
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(id, 6, 10, QChar(u'0'));
    }
    void SetUp() override
    {
        ScanWorkshop::SetUp();
        dialogs = &ScriptedDialogs::install();
    }
    void TearDown() override
    {
        ScriptedDialogs::uninstall();
        ScanWorkshop::TearDown();
    }
    db::Dataset& lines(stockpage::CountDialog& dialog) { return *dialog.grdInventur->dataSource()->dataset(); }
    ScriptedDialogs* dialogs = nullptr;
};

TEST_P(ScanCount, TheBoxLabelThenEachEntrysLabelAndItsCount)
{
    stockpage::CountDialog dialog(DB());
    dialog.edInventurScan->deliver(code("TVK", box));
    ASSERT_NE(dialog.count(), 0);
    EXPECT_EQ(lines(dialog).recordCount(), 2);

    dialog.edInventurScan->deliver(code("tvl", capacitorStock));
    EXPECT_EQ(lines(dialog).fieldByName(QStringLiteral("Lagereintrag")).asInteger(), capacitorStock);
    dialog.edGezaehlt->setValue(37);
    dialog.btnGezaehlt->click();
    dialog.edInventurScan->deliver(code("TVL", resistorStock));
    EXPECT_EQ(lines(dialog).fieldByName(QStringLiteral("Lagereintrag")).asInteger(), resistorStock);
    dialog.edGezaehlt->setValue(251);
    dialog.btnGezaehlt->click();
    for (const stock::CountLine& line : stock::countLines(DB(), dialog.count()))
        EXPECT_EQ(line.counted.toLongLong(), line.stockEntry == resistorStock ? 251 : 37);

    dialog.edInventurScan->deliver(code("TVL", 9999)); // not in this box
    EXPECT_EQ(dialog.lblInventur->text(), QStringLiteral("TVL009999 steht nicht in der Zählliste"));
    dialog.edInventurScan->deliver(QStringLiteral("{pbn:P,on:S,pc:C1,pm:X,qty:1}"));
    EXPECT_TRUE(dialog.lblInventur->text().startsWith(QStringLiteral("Beim Zählen gilt ein Kisten- oder Lagercode")));
    dialogs->expectMessage(); // what the count booked
    dialog.btnInventurBuchen->click();
    EXPECT_EQ(db::queryValue(DB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"),
                             db::keyParam(resistorStock))
                  .toInt(),
              251);
}

TV_ON_BOTH_ENGINES(ScanCount);

} // namespace
