// Supplier codes as real labels carry them (Digi-Key with P and with 30P, Mouser new and old, Farnell, LCSC, TME's
// QR and DataMatrix), each also with its separators mangled in every way scanners and keyboard wedges do it.

#include "scan/Scan.h"
#include "scan/Separators.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace scan;

namespace {

// The canonical texts write GS, RS and EOT as {GS}, {RS}, {EOT}.
QString withSeparators(const char* text)
{
    // The names in braces keep the table readable and avoid a trap: in an ordinary C++ literal a
    // GS before 1P would be read as \x1d1, one hexadecimal number. The LCSC codes have braces of
    // their own, but none of these three names, and pass unchanged.
    QString s = QString::fromUtf8(text);
    s.replace(QLatin1String("{GS}"), QString(QChar(GS)));
    s.replace(QLatin1String("{RS}"), QString(QChar(RS)));
    s.replace(QLatin1String("{EOT}"), QString(QChar(EOT)));
    return s;
}

QString replaced(QString text, char16_t control, const QString& by)
{
    text.replace(QChar(control), by);
    return text;
}

// `apply` gets the text with its real control characters and returns a changed copy. A mangling
// may touch only separators and ends, because all variants of a code are compared with one
// Expected.
struct Mangling
{
    const char* name;
    std::function<QString(const QString&)> apply;
};

QString withoutHeaderRecord(QString text)
{
    // Only the RS directly after the header goes; the one before EOT stays. A label that already
    // lacks it, such as the older Mouser one, comes back unchanged.
    return text.replace(QStringLiteral("[)>") + QChar(RS), QStringLiteral("[)>"));
}

QString withoutEnd(QString text)
{
    // Takes RS and EOT off in whatever order they come, in these labels EOT and then RS, and stops
    // at the first other character. An empty text ends the loop at once.
    while (text.endsWith(QChar(EOT)) || text.endsWith(QChar(RS)))
        text.chop(1);
    return text;
}

QString bracketAndCaret(const QString& text)
{
    // The end has to go first: once RS is written as ^, withoutEnd would no longer recognise it.
    // "[)>{RS}06{GS}PABC{RS}{EOT}" becomes "[)>^06]PABC".
    return replaced(replaced(withoutEnd(text), GS, QStringLiteral("]")), RS, QStringLiteral("^"));
}

const std::vector<Mangling>& eciaManglings()
{
    // Static because every CodeCase keeps only a reference to its list, which must therefore
    // outlive the call that returns it.
    static const std::vector<Mangling> manglings = {
        {"control characters", [](const QString& t) { return t; }},
        {"control pictures",
         [](const QString& t) {
             return replaced(replaced(replaced(t, GS, QStringLiteral("␝")), RS, QStringLiteral("␞")), EOT,
                             QStringLiteral("␄"));
         }},
        {"private use E0xx",
         [](const QString& t) {
             // The control code is added to U+E000: GS 0x1d becomes 0xe01d and EOT 0x04 becomes
             // 0xe004.
             return replaced(replaced(replaced(t, GS, QString(QChar(0xe01d))), RS, QString(QChar(0xe01e))), EOT,
                             QString(QChar(0xe004)));
         }},
        {"private use F0xx",
         [](const QString& t) {
             return replaced(replaced(t, GS, QString(QChar(0xf01d))), RS, QString(QChar(0xf01e)));
         }},
        {"] and ^ for GS and RS", bracketAndCaret},
        {"] and ^ with the end as ^", [](const QString& t) { return bracketAndCaret(t) + u'^'; }},
        {"no RS after the header", withoutHeaderRecord},
        {"a stray character before the header", [](const QString& t) { return u'>' + t; }},
        {"a scanner prefix before the header", [](const QString& t) { return QStringLiteral("~X") + t; }},
        {"no end", withoutEnd},
        {"line end after it", [](const QString& t) { return t + QStringLiteral("\r\n"); }},
        {"stray, no header RS, ] for GS, no end",
         [](const QString& t) { return u'>' + replaced(withoutEnd(withoutHeaderRecord(t)), GS, QStringLiteral("]")); }},
    };
    return manglings;
}

const std::vector<Mangling>& textManglings()
{
    static const std::vector<Mangling> manglings = {
        {"as printed", [](const QString& t) { return t; }},
        {"a stray character before it", [](const QString& t) { return u'>' + t; }},
        {"line end after it", [](const QString& t) { return t + QStringLiteral("\r\n"); }},
        {"EOT after it", [](const QString& t) { return t + QChar(EOT); }},
        {"control picture EOT after it", [](const QString& t) { return t + QStringLiteral("␄"); }},
    };
    return manglings;
}

const std::vector<Mangling>& tmeMatrixManglings()
{
    // The blank is the separator here, so every blank is exchanged. Those lambdas copy `t` first,
    // since replace() works in place and `t` is const.
    static const std::vector<Mangling> manglings = {
        {"blanks", [](const QString& t) { return t; }},
        {"group separators", [](const QString& t) { return QString(t).replace(u' ', QChar(GS)); }},
        {"control pictures", [](const QString& t) { return QString(t).replace(u' ', QStringLiteral("␝")); }},
        {"line end after it", [](const QString& t) { return t + QStringLiteral("\r"); }},
        {"a stray character before it", [](const QString& t) { return u'>' + t; }},
        {"the scanner's symbology identifier before it", [](const QString& t) { return QStringLiteral("]d1") + t; }},
    };
    return manglings;
}

// An empty string is an expectation too: the field must come back empty. Qt treats a null and an
// empty QString as equal, so a field never set passes.
struct Expected
{
    CodeFormat format;
    const char* supplier;
    // Which identifier fills this depends on the label. Digi-Key's P is the supplier's number when
    // there is no 30P, but the customer's once a 30P is there; Mouser's P is the customer's,
    // Farnell's the supplier's.
    const char* supplierPart;
    const char* customerPart;
    const char* mpn;
    int quantity;
    const char* orderNumber;
    // Taken from 1K for Digi-Key and Farnell but from 11K for Mouser; Digi-Key's own 11K, a plain
    // 1, must not end up here.
    const char* salesOrder;
    const char* lot;
    const char* dateCode;
    const char* manufacturer;
};

struct CodeCase
{
    const char* name;
    const char* text;
    const std::vector<Mangling>& manglings;
    Expected expected;
};

// The tests below pick cases by index: 0 and 1 are the two Digi-Key labels, 5 is the first LCSC
// code and 7 the first TME QR, so new cases go at the end. Some variants test where a value ends:
// ",0402:16V" looks like a new key but belongs to pm, and "TE CONNECTIVITY" holds the blank that
// separates TME's fields.
const CodeCase Codes[] = {
    {"Digi-Key with P",
     "[)>{RS}06{GS}PP5555-ND{GS}1PECA-1VHG102{GS}K{GS}1K61349431{GS}10K72710396{GS}9D1452{GS}1TS1410{GS}11K1{GS}4LJP"
     "{GS}Q10{GS}11ZPICK{GS}12Z3456789{GS}13Z123456{GS}20Z00000000000000000000000000000000{RS}{EOT}",
     eciaManglings(),
     {CodeFormat::Ecia, "Digi-Key", "P5555-ND", "", "ECA-1VHG102", 10, "", "61349431", "S1410", "1452", ""}},
    {"Digi-Key with 30P",
     "[)>{RS}06{GS}PREF-R10K-7{GS}1PRC0805FR-0710KL{GS}30P311-10.0KCRCT-ND{GS}KPO-2023-17{GS}1K83713412{GS}"
     "10K99887766{GS}9D2319{GS}1TLOT-A55{GS}11K1{GS}4LTW{GS}Q250{GS}11ZPICK{GS}12Z15472356{GS}13Z501234{GS}"
     "20Z0000000000000000{RS}{EOT}",
     eciaManglings(),
     {CodeFormat::Ecia, "Digi-Key", "311-10.0KCRCT-ND", "REF-R10K-7", "RC0805FR-0710KL", 250, "PO-2023-17", "83713412",
      "LOT-A55", "2319", ""}},
    {"Mouser",
     "[)>{RS}06{GS}K4711-17{GS}14K001{GS}PR-10K-0805{GS}1PLM358DR{GS}Q10{GS}11K80715634{GS}4LMY{GS}1VTexas "
     "Instruments{RS}{EOT}",
     eciaManglings(),
     {CodeFormat::Ecia, "Mouser", "", "R-10K-0805", "LM358DR", 10, "4711-17", "80715634", "", "", "Texas Instruments"}},
    {"Mouser, older label",
     ">[)>06{GS}K4711-18{GS}14K002{GS}P{GS}1PBC547BTA{GS}Q100{GS}11K80715699{GS}4LCN{GS}1VON Semiconductor{RS}{EOT}",
     eciaManglings(),
     {CodeFormat::Ecia, "Mouser", "", "", "BC547BTA", 100, "4711-18", "80715699", "", "", "ON Semiconductor"}},
    {"Farnell",
     "[)>{RS}06{GS}P1469847{GS}1PMCWR08X1002FTL{GS}KPO-8812{GS}1K1234567890{GS}10K9988776{GS}Q50{GS}9D2245{GS}4LTW"
     "{RS}{EOT}",
     eciaManglings(),
     {CodeFormat::Ecia, "", "1469847", "", "MCWR08X1002FTL", 50, "PO-8812", "1234567890", "", "2245", ""}},
    {"LCSC",
     "{pbn:PICK2305150012,on:SO2305151234,pc:C17414,pm:0805W8F1002T5E,qty:100,mc:,cc:1,pdi:84452113,hp:0,wc:JS}",
     textManglings(),
     {CodeFormat::Lcsc, "LCSC", "C17414", "", "0805W8F1002T5E", 100, "SO2305151234", "", "PICK2305150012", "", ""}},
    {"LCSC, MPN with comma and colon",
     "{pbn:PICK2311020007,on:SO2311024321,pc:C1525,pm:CL05B104KO5NNNC,0402:16V,qty:500,mc:,cc:1,pdi:99,hp:0,wc:JS}",
     textManglings(),
     {CodeFormat::Lcsc, "LCSC", "C1525", "", "CL05B104KO5NNNC,0402:16V", 500, "SO2311024321", "", "PICK2311020007", "",
      ""}},
    {"TME QR",
     "QTY:10 PN:RC0805FR-0710KL PO:12345678/1 MFR:YAGEO MPN:RC0805FR-0710KL RoHS "
     "https://www.tme.eu/details/rc0805fr-0710kl",
     textManglings(),
     {CodeFormat::TmeQr, "TME", "RC0805FR-0710KL", "", "RC0805FR-0710KL", 10, "12345678/1", "", "", "", "YAGEO"}},
    {"TME QR, manufacturer with blanks, MPN last",
     "QTY:3 PN:1-2199230-5 PO:87654321/4 MFR:TE CONNECTIVITY MPN:1-2199230-5 RoHS https://www.tme.eu/details/x",
     textManglings(),
     {CodeFormat::TmeQr, "TME", "1-2199230-5", "", "1-2199230-5", 3, "87654321/4", "", "", "", "TE CONNECTIVITY"}},
    {"TME DataMatrix",
     "PRC0805FR-0710KL 1PRC0805FR-0710KL Q10 K12345678/1",
     tmeMatrixManglings(),
     {CodeFormat::TmeDataMatrix, "TME", "RC0805FR-0710KL", "", "RC0805FR-0710KL", 10, "12345678/1", "", "", "", ""}},
};

TEST(SupplierCodes, RealCodesReadTheirFieldsHoweverTheSeparatorsCame)
{
    for (const CodeCase& c : Codes) {
        for (const Mangling& mangling : c.manglings) {
            const QString text = mangling.apply(withSeparators(c.text));
            SCOPED_TRACE(std::string(c.name) + ", " + mangling.name);
            const Scan scan = readScan(text);
            ASSERT_EQ(scan.kind, Scan::Kind::Supplier) << text.toStdString();
            const SupplierCode& code = scan.supplier;
            const Expected& e = c.expected;
            EXPECT_EQ(code.format, e.format);
            EXPECT_EQ(code.supplier, QString::fromUtf8(e.supplier));
            EXPECT_EQ(code.supplierPart, QString::fromUtf8(e.supplierPart));
            EXPECT_EQ(code.customerPart, QString::fromUtf8(e.customerPart));
            EXPECT_EQ(code.mpn, QString::fromUtf8(e.mpn));
            EXPECT_EQ(code.quantity, e.quantity);
            EXPECT_EQ(code.orderNumber, QString::fromUtf8(e.orderNumber));
            EXPECT_EQ(code.salesOrder, QString::fromUtf8(e.salesOrder));
            EXPECT_EQ(code.lot, QString::fromUtf8(e.lot));
            EXPECT_EQ(code.dateCode, QString::fromUtf8(e.dateCode));
            EXPECT_EQ(code.manufacturer, QString::fromUtf8(e.manufacturer));
        }
    }
}

TEST(SupplierCodes, TheSameBagHasOneIdentityWhateverTheMangling)
{
    for (const CodeCase& c : Codes) {
        // Every mangled text is compared with the identity of the unmangled one. Bookings remember
        // a bag by this identity, so a difference would let the same bag be booked twice.
        const QString identity = readScan(withSeparators(c.text)).supplier.identity();
        for (const Mangling& mangling : c.manglings)
            EXPECT_EQ(readScan(mangling.apply(withSeparators(c.text))).supplier.identity(), identity)
                << c.name << ", " << mangling.name;
    }
    // Guards against an identity that is the same for all codes, which the loop above would
    // accept.
    EXPECT_NE(readScan(withSeparators(Codes[0].text)).supplier.identity(),
              readScan(withSeparators(Codes[1].text)).supplier.identity());
}

TEST(SupplierCodes, LookupsTryTheDistributorsNumberThenTheMpn)
{
    // Writes the lookups as "target:key" in the order they are listed. The key is the identifier
    // of the field, such as 30P, not its value, so the test checks which fields are tried and in
    // what order.
    const auto keys = [](const char* text) {
        QStringList list;
        for (const Lookup& lookup : readScan(withSeparators(text)).supplier.lookups)
            list << (lookup.target == Lookup::Target::OrderNumber ? QStringLiteral("BestellNr:")
                                                                  : QStringLiteral("Bezeichnung:")) +
                        lookup.key;
        return list.join(u' ');
    };
    // With a 30P present, P is the customer's number, yet it is still tried as an order number
    // right after 30P and as a name after the MPN; the MPN as an order number comes last.
    EXPECT_EQ(keys(Codes[1].text),
              QStringLiteral("BestellNr:30P BestellNr:P Bezeichnung:1P Bezeichnung:P BestellNr:1P"));
    EXPECT_EQ(keys(Codes[5].text), QStringLiteral("BestellNr:pc Bezeichnung:pm BestellNr:pm"));
    EXPECT_EQ(keys(Codes[7].text), QStringLiteral("BestellNr:PN Bezeichnung:MPN BestellNr:MPN"));
}

TEST(SupplierCodes, AValueMayHoldABracketWhenTheFieldsAreSeparatedByThem)
{
    // The "]" of the value is followed by no known identifier: it stays in the value.
    const Scan scan = readScan(QStringLiteral("[)>^06]P]X-12-ND]1PAB]CD]Q5^"));
    ASSERT_EQ(scan.kind, Scan::Kind::Supplier);
    // Traced: "]P" opens the part number; in "]X" no identifier follows, so the bracket belongs to
    // the value; "]1P" opens the MPN, "]CD" stays in it, "]Q" opens the quantity, and "^" ends the
    // record.
    EXPECT_EQ(scan.supplier.supplierPart, QStringLiteral("]X-12-ND"));
    EXPECT_EQ(scan.supplier.mpn, QStringLiteral("AB]CD"));
    EXPECT_EQ(scan.supplier.quantity, 5);
}

TEST(Scans, OwnCodesBeforeSupplierCodesAndTheRestUnknown)
{
    const Scan own = readScan(QStringLiteral("tvl004711\r\n"));
    EXPECT_EQ(own.kind, Scan::Kind::Own);
    EXPECT_EQ(own.own, (labels::OwnCode{labels::OwnCode::Kind::StockEntry, 4711}));
    // Many of these are near misses: a header without fields, 05 in place of 06, LCSC braces
    // without a known key, TME keys without enough values, and TVK12, which starts like an own
    // code.
    for (const char* text : {"", "hello", "[)>", "[)>{RS}06", "[)>{RS}05{GS}PABC{RS}{EOT}", "{pbn}", "{x:1}",
                             "QTY:", "P12 Q", "TVK12", "1234567", "PN:ABC"})
        EXPECT_EQ(readScan(withSeparators(text)).kind, Scan::Kind::Unknown) << text;
}

TEST(Scans, DescribedFieldsNameWhatWasRead)
{
    // The order of the lines is part of the result. This code has no manufacturer, so it gets no
    // such line, and TW comes from the 4L field, which Expected does not cover.
    const QStringList lines = describedFields(readScan(withSeparators(Codes[1].text)).supplier);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Format: ECIA / ISO 15434"), QStringLiteral("Lieferant: Digi-Key"),
                                  QStringLiteral("Lieferanten-Teilenummer: 311-10.0KCRCT-ND"),
                                  QStringLiteral("Kunden-Teilenummer: REF-R10K-7"),
                                  QStringLiteral("Herstellerteilenummer: RC0805FR-0710KL"),
                                  QStringLiteral("Menge: 250"), QStringLiteral("Bestellnummer: PO-2023-17"),
                                  QStringLiteral("Auftrag: 83713412"), QStringLiteral("Los: LOT-A55"),
                                  QStringLiteral("Datumscode: 2319"), QStringLiteral("Ursprungsland: TW")}));
}

TEST(ScanEscapes, CommandLineEscapesBecomeTheirCharacters)
{
    const std::pair<const char*, QString> cases[] = {
        {R"([)>\x1e06\x1dPABC\x1e\x04)", withSeparators("[)>{RS}06{GS}PABC{RS}{EOT}")},
        {R"(\u241dA\\x1d)", QStringLiteral("␝A\\x1d")},
        {R"(a\nb\tc\r)", QStringLiteral("a\nb\tc\r")},
        {R"(\x1 \xZZ \u12 \q \)", QStringLiteral(R"(\x1 \xZZ \u12 \q \)")},
        {R"(\ud800)", QStringLiteral(R"(\ud800)")},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(unescaped(QString::fromUtf8(text)), expected) << text;
}

} // namespace
