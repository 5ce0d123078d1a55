// Finding the component of a supplier code: by the supplier entry's order number, then by the MPN against the
// names and the manufacturer part numbers, on SQLite and MariaDB.

#include "scan/ComponentFinder.h"
#include "scan/Scan.h"
#include "scan/Separators.h"
#include "stock/ManufacturerParts.h"
#include "support/Databases.h"

using namespace scan;
using namespace testsupport;

namespace {

// Checks which component a supplier code leads to, and which field decided it. SetUp() creates
// components and then supplier entries that refer to them, with overlaps chosen so that the order
// of the rules matters. The tests write codes as ecia() texts or in the suppliers' own notations,
// and find() sends them through readScan() and findComponent(). A match names one component and
// its rule; otherwise the component is 0 and the candidates tell an ambiguous code from an unknown
// one.
QString ecia(const QString& fields)
{
    QString text =
        QStringLiteral("[)>") + QChar(RS) + QStringLiteral("06") + QChar(GS) + fields + QChar(RS) + QChar(EOT);
    // The bar stands for the group separator to keep the cases legible: "P1|Q5" becomes two
    // fields, P1 and Q5. A field's value therefore cannot contain a bar itself.
    return text.replace(u'|', QChar(GS));
}

class ScanLookup : public EngineTest
{
protected:
    void SetUp() override
    {
        // Must come first, since the inserts below go through DB().
        EngineTest::SetUp();
        resistor = part("R 10k 0805");
        opamp = part("LM358DR");
        capacitor = part("C 100n 0402");
        // Begins with the whole name of the component above, so a comparison of beginnings instead
        // of whole names would confuse the two.
        twin = part("C 100n 0402 X7R");
        resistorEntry = supplierEntry(resistor, "311-10.0KCRCT-ND");
        supplierEntry(capacitor, "C1525");
        supplierEntry(twin, "C1525");              // two components under one number: no rule may pick one of them
        supplierEntry(opamp, " rc0805fr-0710kl "); // a number typed with blanks and in small letters
    }
    int part(const char* name)
    {
        DB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES (:n)"),
                  {{QStringLiteral("n"), QString::fromUtf8(name)}});
        return int(DB().lastInsertId());
    }
    int supplierEntry(int component, const char* number)
    {
        DB().exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, Adr_ID, BestellNr) VALUES (:b, 1, :n)"),
                  {{QStringLiteral("b"), component}, {QStringLiteral("n"), QString::fromUtf8(number)}});
        return int(DB().lastInsertId());
    }
    ComponentMatch find(const QString& text)
    {
        const Scan scan = readScan(text);
        // A text read as another kind is reported here with its wording, not just as a puzzling
        // empty match later.
        EXPECT_EQ(scan.kind, Scan::Kind::Supplier) << text.toStdString();
        return findComponent(DB(), scan.supplier);
    }
    int resistor = 0, opamp = 0, capacitor = 0, twin = 0, resistorEntry = 0;
};

TEST_P(ScanLookup, EachRuleSaysWhichFieldMatched)
{
    // Several rows fit two components, and the rule's rank decides. In the first, 30P is the
    // resistor's order number while 1P is the op-amp's, so 30P must win; the second shows the same
    // for P. In the LCSC row pc fits two components and settles nothing, so pm decides.
    const struct
    {
        const char* name;
        QString text;
        int component;
        const char* rule;
    } cases[] = {
        {"Digi-Key 30P", ecia(QStringLiteral("PREF-1|1PRC0805FR-0710KL|30P311-10.0KCRCT-ND|Q250")), resistor,
         "Bestellnummer = 30P"},
        {"Digi-Key P", ecia(QStringLiteral("P311-10.0KCRCT-ND|1PRC0805FR-0710KL|Q250")), resistor, "Bestellnummer = P"},
        {"Mouser MPN", ecia(QStringLiteral("K4711|14K001|PX-1|1Plm358dr|Q10")), opamp, "Bezeichnung = 1P"},
        {"Mouser customer number as our name", ecia(QStringLiteral("K4711|14K001|PR 10K 0805|1PCRCW080510K0|Q10")),
         resistor, "Bezeichnung = P"},
        {"MPN as order number", ecia(QStringLiteral("K4711|14K001|1PRC0805FR-0710KL|Q10")), opamp,
         "Bestellnummer = 1P"},
        {"LCSC pm after an ambiguous pc", QStringLiteral("{pbn:PICK1,on:SO1,pc:C1525,pm:C 100n 0402 X7R,qty:100}"),
         twin, "Bezeichnung = pm"},
        {"TME PN", QStringLiteral("QTY:10 PN:311-10.0KCRCT-ND PO:1/1 MFR:YAGEO MPN:X"), resistor, "Bestellnummer = PN"},
    };
    for (const auto& c : cases) {
        const ComponentMatch match = find(c.text);
        EXPECT_EQ(match.component, c.component) << c.name;
        EXPECT_EQ(match.rule, QString::fromUtf8(c.rule)) << c.name;
        // Also holds for the LCSC row: the two components found through pc must not linger once pm
        // has settled the match.
        EXPECT_TRUE(match.candidates.isEmpty()) << c.name;
    }
    // A match by order number also names the supplier entry; a match by the component's name has
    // none and leaves 0.
    EXPECT_EQ(find(ecia(QStringLiteral("P311-10.0KCRCT-ND|Q1"))).supplierEntry, resistorEntry);
    EXPECT_EQ(find(ecia(QStringLiteral("K1|14K1|1PLM358DR|Q1"))).supplierEntry, 0);
}

TEST_P(ScanLookup, SeveralOrNoneFindNoComponent)
{
    // The pm value belongs to no component in this test, so the ambiguity of pc remains and both
    // components are returned.
    const ComponentMatch several = find(QStringLiteral("{pbn:PICK1,on:SO1,pc:C1525,pm:GRM155R71C104KA88D,qty:100}"));
    EXPECT_EQ(several.component, 0);
    EXPECT_EQ(several.candidates, (QList<int>{capacitor, twin}));
    const ComponentMatch none = find(ecia(QStringLiteral("P999-ND|1PUNKNOWN-1|Q1")));
    EXPECT_EQ(none.component, 0);
    EXPECT_TRUE(none.candidates.isEmpty());
    EXPECT_TRUE(none.rule.isEmpty());
}

// A component's manufacturer part number (bauteil_hersteller, as an import fills it) finds it like its name; a name
// and another component's MPN alike are two candidates.
TEST_P(ScanLookup, AManufacturerPartNumberFindsItsComponent)
{
    stock::setManufacturerPart(DB(), capacitor, {QStringLiteral("Murata"), QStringLiteral("GRM155R71C104KA88D")});
    // Deliberately the same text as the op-amp's name, to make the 1P code below ambiguous.
    stock::setManufacturerPart(DB(), twin, {QStringLiteral("Yageo"), QStringLiteral("LM358DR")});
    // C9999 is nobody's order number, so the search falls through to pm, where the leading blank
    // and the small letters must not matter.
    const ComponentMatch byMpn = find(QStringLiteral("{pbn:PICK1,on:SO1,pc:C9999,pm: grm155r71c104ka88d,qty:100}"));
    EXPECT_EQ(byMpn.component, capacitor);
    EXPECT_EQ(byMpn.rule, QStringLiteral("MPN = pm"));
    const ComponentMatch both = find(ecia(QStringLiteral("K1|14K1|1PLM358DR|Q1")));
    EXPECT_EQ(both.component, 0);
    EXPECT_EQ(both.candidates, (QList<int>{opamp, twin}));
}

TV_ON_BOTH_ENGINES(ScanLookup);

} // namespace
