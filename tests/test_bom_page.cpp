// The page "Stückliste" of the real main window: choosing a file, boards, colours, a component picked by name,
// ordering the shortage, booking a build and taking it back, and the CSV.

#include "bom/BomCheck.h"
#include "bom/Rows.h"
#include "bompage/BomPage.h"
#include "bompage/StatusColours.h"
#include "core/IniFile.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace testsupport;

namespace {

class BomPageTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        db::Connection& DB = checkDB();
        DB.exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Kiste A')"));
        DB.exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('0805')"));
        DB.exec(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Reichelt')"));
        DB.exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('R 2k2 0805')"));
        DB.exec(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (1, 1, 1, 10)"));
        DB.exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BauteilLager_ID, BestellNr) "
                               "VALUES (1, 1, 1, 'SMD-2K2')"));
        DB.exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('NE555P')"));
        QFile file(folder().filePath(QStringLiteral("platine.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n"
                   "\"R1-R4\",\"2k2\",\"Resistor_SMD:R_0805_2012Metric\",\"4\",\"\"\n"
                   "\"U1\",\"555\",\"Package_DIP:DIP-8_W7.62mm\",\"1\",\"\"\n");
        bomFile = file.fileName();
        page = frm().tabStueckliste;
    }

    template <class W> W* control(const char* name)
    {
        W* widget = page->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString cell(int row, int column) { return control<QTableWidget>("grdBom")->item(row, column)->text(); }
    QString status(int row) { return cell(row, 12); }
    int stock()
    {
        return bom::queryRows(checkDB(), QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = 1"))[0][0].toInt();
    }
    void openBoard()
    {
        dialogs().answerFile(bomFile);
        control<QPushButton>("btnBomDatei")->click();
    }

    bompage::BomPage* page = nullptr;
    QString bomFile;
};

TEST_F(BomPageTest, ShowsTheCheckWithColoursAndKeepsTheFileForNextTime)
{
    openBoard();
    QTableWidget* grid = control<QTableWidget>("grdBom");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(QStringList({cell(0, 4), cell(0, 7), cell(0, 8), status(0)}),
              QStringList({"R 2k2 0805", "10", "Kiste A: 10", "genug"}));
    EXPECT_EQ(grid->item(0, 12)->background().color(), bompage::statusColour(bom::LineStatus::Enough));
    EXPECT_EQ(status(1), "nicht zugeordnet");
    EXPECT_EQ(control<QLabel>("lblBomSumme")->text(),
              "Jetzt baubar: 2 Platine(n) (ohne 1 nicht zugeordnete und 0 mehrdeutige Zeilen); für 1 Platine(n) fehlen "
              "0 Zeile(n)");

    control<QSpinBox>("edBomPlatinen")->setValue(3);
    EXPECT_EQ(QStringList({cell(0, 6), cell(0, 10), status(0)}), QStringList({"12", "2", "teilweise"}));
    EXPECT_EQ(grid->item(0, 12)->background().color(), bompage::statusColour(bom::LineStatus::Partly));

    EXPECT_EQ(control<QComboBox>("cboBomDatei")->itemText(0), bomFile);
    EXPECT_EQ(core::IniFile(folder().iniFile()).readString("Stückliste", "Datei1", QString()), bomFile);
}

TEST_F(BomPageTest, AComponentTypedIntoTheGridIsCountedAndRememberedForTheNextCheck)
{
    openBoard();
    control<QTableWidget>("grdBom")->item(1, 4)->setText(QStringLiteral("NE555P"));
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringList({cell(1, 4), status(1)}), QStringList({"NE555P", "fehlt"}));
    openBoard();
    EXPECT_EQ(page->check()->lines()[1].match.rule, bom::MatchRule::Remembered);
}

TEST_F(BomPageTest, OrdersTheShortageAfterTheUserConfirmsTheDraft)
{
    openBoard();
    control<QSpinBox>("edBomPlatinen")->setValue(4); // 16 resistors needed, 10 in stock
    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomBestellen")->click();
    EXPECT_EQ(dialogs().calls().back().text, "Diese Bestellungen (Status offen) anlegen?\n\nR 2k2 0805: 6 Stück, "
                                             "Bestell-Nr. SMD-2K2");
    const auto orders = bom::queryRows(checkDB(), "SELECT Bauteil_ID, BauteilAdr_ID, Menge, Status, Lief1_BestellNr "
                                                  "FROM bestellen");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(QStringList({orders[0][0].toString(), orders[0][1].toString(), orders[0][2].toString(),
                           orders[0][3].toString(), orders[0][4].toString()}),
              QStringList({"1", "1", "6", "0", "SMD-2K2"}));
    EXPECT_EQ(frm().qBestell.recordCount(), 1); // the order page shows it
    EXPECT_EQ(QStringList({cell(0, 9), cell(0, 11)}), QStringList({"6", "0"}));
}

TEST_F(BomPageTest, BooksTheBuildWithTheQuantitiesTheUserSetAndTakesItBack)
{
    openBoard();
    control<QSpinBox>("edBomPlatinen")->setValue(2);
    QTableWidget* withdrawals = control<QTableWidget>("grdBomEntnahme");
    ASSERT_EQ(withdrawals->rowCount(), 1);
    EXPECT_EQ(withdrawals->item(0, 3)->text(), "8");
    withdrawals->item(0, 3)->setText(QStringLiteral("7")); // one resistor came from the drawer
    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomAusbuchen")->click();
    EXPECT_EQ(stock(), 3);
    QComboBox* builds = control<QComboBox>("cboBomBauten");
    ASSERT_EQ(builds->count(), 1);
    EXPECT_TRUE(builds->itemText(0).endsWith(QStringLiteral(": 2 × platine"))) << builds->itemText(0).toStdString();

    dialogs().answer(ui::mbYes);
    control<QPushButton>("btnBomZurueck")->click();
    EXPECT_EQ(stock(), 10);
    EXPECT_TRUE(builds->itemText(0).endsWith(QStringLiteral("(zurückgenommen)")));
}

TEST_F(BomPageTest, SavesTheCheckAsCsv)
{
    openBoard();
    const QString target = folder().filePath(QStringLiteral("pruefung.csv"));
    dialogs().answerFile(target);
    control<QPushButton>("btnBomCsv")->click();
    QFile csv(target);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), "Pos;Referenzen;Wert;Footprint;Bauteil;je Platine;für 1;Lager;Kisten;bestellt;fehlt;zu "
                              "bestellen;Status");
    EXPECT_EQ(lines.value(1), "1;R1,R2,R3,R4;2k2;Resistor_SMD:R_0805_2012Metric;R 2k2 0805;4;4;10;Kiste A: 10;0;0;0;"
                              "genug");
}

} // namespace
