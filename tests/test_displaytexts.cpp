// Names shown for the foreign keys of components, stock entries and supplier entries, read from the real
// database on both engines.

#include "db/Dataset.h"
#include "editing/ComponentFields.h"
#include "editing/DisplayTexts.h"
#include "support/Databases.h"
#include "ui/IntComboBox.h"

using namespace testsupport;

namespace {

// Checks which text a foreign key field shows in place of its number, on rows that the tests
// insert themselves. One test asks TypePath directly for the path of a tree_typ key. The others
// declare the fields of the component, stock and supplier datasets, install a DisplayTexts on
// them, and read displayText() once the data is open. The texts come from the lookup datasets
// given to the constructor and from the combo box given to setLagerCaseList.
class DisplayTextsTest : public EngineTest
{
protected:
    // The parent key goes into ID_ID, and a root is inserted with parent 0. Keys are not checked
    // here, so a test can build orphans and loops.
    void addType(int id, int parent, const char* name)
    {
        DB().exec(QStringLiteral("INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (:id, :parent, :name)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("parent"), parent},
                   {QStringLiteral("name"), QString::fromUtf8(name)}});
    }
    void addPackage(int id, const char* name)
    {
        DB().exec(QStringLiteral("INSERT INTO `case` (ID, Bezeichnung, SMD) VALUES (:id, :name, 0)"),
                  {{QStringLiteral("id"), id}, {QStringLiteral("name"), QString::fromUtf8(name)}});
    }
    std::unique_ptr<db::Dataset> lookup(const QString& sql)
    {
        auto dataset = std::make_unique<db::Dataset>(DB(), QStringLiteral("qRCase"), true);
        dataset->setSql(sql);
        return dataset;
    }
};

TEST_P(DisplayTextsTest, TypePathWalksUpToTheRoot)
{
    addType(1, 0, "Halbleiter");
    addType(2, 1, "Dioden");
    addType(3, 2, "Zener");
    addType(4, 99, "Waise");     // its parent does not exist
    addType(5, 6, "Schleife A"); // 5 and 6 are each other's parent
    addType(6, 5, "Schleife B");
    addType(7, 7, "Selbst");
    // Key 3 climbs through 2 and 1 and stops at parent 0, giving the names from the root down. A
    // missing parent, as for key 4, leaves an empty name before the slash. A loop ends at a key
    // already visited: 5 goes to 6, whose parent is 5 again, so the path is "Schleife B/Schleife
    // A". Keys that are zero, negative or without a row give an empty text.
    const struct
    {
        int key;
        const char* path;
    } cases[] = {
        {3, "Halbleiter/Dioden/Zener"},
        {1, "Halbleiter"},
        {0, ""},
        {-3, ""},
        {42, ""},
        {4, "/Waise"},
        {5, "Schleife B/Schleife A"},
        {6, "Schleife A/Schleife B"},
        {7, "Selbst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(editing::TypePath(DB(), c.key), QString::fromUtf8(c.path));
    }
}

TEST_P(DisplayTextsTest, FieldsShowNamesInsteadOfKeys)
{
    addType(1, 0, "Passiv");
    addType(2, 1, "Widerstand");
    addPackage(10, "SO8");
    addPackage(11, "DIP8");
    DB().exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung) VALUES (20, 'Kiste A')"));
    DB().exec(QStringLiteral("INSERT INTO adr (ID, Bezeichnung) VALUES (30, 'Reichelt')"));
    // Only R1 has a type with a row in tree_typ; the keys 0, NULL and 77 must give an empty text.
    DB().exec(QStringLiteral("INSERT INTO bauteil (ID, tree_typ_ID, Bezeichnung) VALUES (1, 2, 'R1'), (2, 0, 'R2'), "
                             "(3, NULL, 'R3'), (4, 77, 'R4')"));
    // Stock entry 101 refers to a package that was deleted.
    DB().exec(QStringLiteral("INSERT INTO bauteillager (ID, Bauteil_ID, Case_ID, Kiste_ID) VALUES (100, 1, 10, 20), "
                             "(101, 1, 12, NULL)"));
    // Entry 201 has supplier key 0, and entry 202 points to supplier 31 and stock entry 555, which
    // do not exist; these are the empty texts expected below.
    DB().exec(
        QStringLiteral("INSERT INTO bauteiladr (ID, Bauteil_ID, Adr_ID, BauteilLager_ID) VALUES (200, 1, 30, 100), "
                       "(201, 1, 0, 101), (202, 1, 31, 555)"));

    auto qRCase = lookup(QStringLiteral("SELECT ID,Bezeichnung,SMD FROM `case` ORDER BY Bezeichnung"));
    auto qRKiste = lookup(QStringLiteral("SELECT ID,Bezeichnung FROM `kiste` ORDER BY Bezeichnung"));
    auto qRAdr = lookup(QStringLiteral("SELECT ID,Bezeichnung FROM `adr` ORDER BY Bezeichnung"));
    db::Dataset qBauteil(DB(), QStringLiteral("qBauteil"));
    db::Dataset qBLager(DB(), QStringLiteral("qBLager"));
    db::Dataset qBAdr(DB(), QStringLiteral("qBAdr"));
    qBauteil.setSql(QStringLiteral("SELECT * FROM bauteil ORDER BY ID"));
    qBLager.setSql(QStringLiteral("SELECT * FROM bauteillager ORDER BY ID"));
    qBAdr.setSql(QStringLiteral("SELECT * FROM bauteiladr ORDER BY ID"));
    editing::declareBauteilFields(qBauteil);
    editing::declareBLagerFields(qBLager);
    editing::declareBAdrFields(qBAdr);
    editing::DisplayTexts texts(*qRCase, *qRKiste, *qRAdr);
    texts.install(qBauteil, qBLager, qBAdr);
    ui::IntComboBox cboLagerCase;
    // The texts for BauteilLager_ID come from these items as they stand, so "? / ?" is an item
    // text given here and not something built from entry 101.
    cboLagerCase.addItem(QStringLiteral("SO8 / Kiste A"), 100);
    cboLagerCase.addItem(QStringLiteral("? / ?"), 101);
    texts.setLagerCaseList(&cboLagerCase);
    for (db::Dataset* d : {qRCase.get(), qRKiste.get(), qRAdr.get(), &qBauteil, &qBLager, &qBAdr})
        d->open();

    // RowScope makes one row after another the current one for reading. The result follows the
    // query's ORDER BY ID, so the first text in an expected list belongs to the lowest ID.
    auto column = [](db::Dataset& dataset, const char* field) {
        QStringList texts;
        for (int row = 0; row < dataset.recordCount(); ++row) {
            db::Dataset::RowScope scope(dataset, row);
            texts << dataset.fieldByName(QString::fromUtf8(field)).displayText();
        }
        return texts;
    };
    EXPECT_EQ(column(qBauteil, "tree_typ_ID"), QStringList({"Passiv/Widerstand", "", "", ""}));
    EXPECT_EQ(column(qBLager, "Case_ID"), QStringList({"SO8", ""}));
    EXPECT_EQ(column(qBLager, "Kiste_ID"), QStringList({"Kiste A", ""}));
    EXPECT_EQ(column(qBAdr, "Adr_ID"), QStringList({"Reichelt", "", ""}));
    EXPECT_EQ(column(qBAdr, "BauteilLager_ID"), QStringList({"SO8 / Kiste A", "? / ?", ""}));
    // The text serves editing as well as display.
    EXPECT_EQ(qBLager.fieldByName(QStringLiteral("Case_ID")).text(), QStringLiteral("SO8"));

    // A renamed package shows its new name as soon as the lookup is read again; nothing is cached.
    DB().exec(QStringLiteral("UPDATE `case` SET Bezeichnung='SOIC8' WHERE ID=10"));
    // Only the lookup is reopened; qBLager stays open, so the new name can only come from a fresh
    // look into qRCase.
    qRCase->close();
    qRCase->open();
    EXPECT_EQ(column(qBLager, "Case_ID"), QStringList({"SOIC8", ""}));
    // A closed lookup names nothing instead of failing while a grid paints.
    qRCase->close();
    EXPECT_EQ(column(qBLager, "Case_ID"), QStringList({"", ""}));
}

TEST_P(DisplayTextsTest, SupplierStockTextTakesTheLastMatchingItem)
{
    DB().exec(QStringLiteral("INSERT INTO bauteiladr (ID, Bauteil_ID, BauteilLager_ID) VALUES (1, 1, 7)"));
    db::Dataset qRAny(DB(), QStringLiteral("qRAny"), true);
    db::Dataset qBauteil(DB(), QStringLiteral("qBauteil"));
    db::Dataset qBLager(DB(), QStringLiteral("qBLager"));
    db::Dataset qBAdr(DB(), QStringLiteral("qBAdr"));
    qBAdr.setSql(QStringLiteral("SELECT * FROM bauteiladr"));
    editing::declareBauteilFields(qBauteil);
    editing::declareBLagerFields(qBLager);
    editing::declareBAdrFields(qBAdr);
    editing::DisplayTexts texts(qRAny, qRAny, qRAny);
    texts.install(qBauteil, qBLager, qBAdr);
    qBAdr.open();
    // The same field of the same open row is read throughout, so the different texts below are due
    // to the combo box.
    db::Field& stock = qBAdr.fieldByName(QStringLiteral("BauteilLager_ID"));
    EXPECT_EQ(stock.displayText(), QString()) << "before the pick list exists";
    ui::IntComboBox cboLagerCase;
    texts.setLagerCaseList(&cboLagerCase);
    EXPECT_EQ(stock.displayText(), QString()) << "before the pick list is filled";
    // Two items carry key 7. A search that stopped at the first match would give "erste"; the
    // expected text is the later one.
    cboLagerCase.addItem(QStringLiteral("erste"), 7);
    cboLagerCase.addItem(QStringLiteral("andere"), 8);
    cboLagerCase.addItem(QStringLiteral("letzte"), 7);
    EXPECT_EQ(stock.displayText(), QStringLiteral("letzte"));
}

// A TEST_P suite runs nothing until it is instantiated, so the tests above depend on this line.
TV_ON_BOTH_ENGINES(DisplayTextsTest);

} // namespace
