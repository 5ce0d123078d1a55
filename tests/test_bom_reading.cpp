// Reading bills of materials: every layout KiCad users have, and the bad inputs with their messages.

#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/BomText.h"
#include "bom/PartValue.h"
#include "bom/References.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

// Joins TV_BOM_DATA and the slash at compile time, so the macro has to expand to a plain string
// literal. The name is appended as it stands, which means callers pass a file name relative to
// that folder.
QString dataFile(const char* name)
{
    return QStringLiteral(TV_BOM_DATA "/") + QString::fromUtf8(name);
}

// "R1 R2 R3|3|2k2|" per line: references, quantity, value, "DNP" when not fitted.
QStringList summary(const bom::BomFile& file)
{
    // The last bar is written even for a fitted line, so the expected text "R1|1|1k|" ends in a
    // bar and "R3|1|10k|DNP" does not. Lines stay in the order the reader returned them, so
    // comparing summaries checks the order too.
    QStringList lines;
    // Value and DNP mark go into one arg() call, which fills both places in a single pass. With
    // two chained calls, a value that itself contained "%4" would be taken for the place of the
    // mark.
    for (const bom::BomLine& line : file.lines)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(line.references.join(u' '))
                     .arg(line.quantity)
                     .arg(line.value, line.dnp ? QStringLiteral("DNP") : QString());
    return lines;
}

// Expected summary of the exports that describe the same small board with one row per value.
// Sharing it shows that separator, encoding and export tool make no difference to the result.
const QStringList grouped = {"C1 C2|2|100n|", "R1 R2 R3|3|2k2|", "U1|1|NE555P|"};

// One sample file and what summary() must give for it, line by line in file order.
struct FormatCase
{
    // Name inside the data folder. The test's own name is derived from it as well, see the lambda
    // at the end of the instantiation.
    const char* file;
    QStringList lines;
};

// Carries no state of its own. It exists so that each file becomes a separate test and one broken
// layout doesn't hide the others.
class BomFormats : public ::testing::TestWithParam<FormatCase>
{
};

// Both checks use EXPECT, so a wrong summary still lets the warnings be reported in the same run.
TEST_P(BomFormats, ReadsEveryLineWithReferencesQuantityAndValue)
{
    const bom::BomFile file = bom::readBom(dataFile(GetParam().file));
    EXPECT_EQ(summary(file), GetParam().lines);
    // These samples are well formed, so a warning here means that a column was misread. It also
    // fixes a rule for lines that aren't fitted: kibot.csv has R4 with quantity 0 beside one
    // reference, and that difference must not count as a mismatch.
    for (const bom::BomLine& line : file.lines)
        EXPECT_TRUE(line.warnings.isEmpty()) << line.warnings.join(u';').toStdString();
}

// Values are expected as the file spells them: "2,2k" keeps its comma and "100nF" its unit,
// because normalising is a separate step, tested under BomValues. Fitted and unfitted parts of one
// value stay on separate lines. A new layout needs a file in the data folder and a row here.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BomFormats,
    ::testing::Values(
        FormatCase{"kicad-cli.csv",
                   {"C1|1|100n|", "C2|1|100n|", "R1|1|2k2|", "R2|1|2k2|", "R3|1|10k|DNP", "U1|1|NE555P|"}},
        FormatCase{"kicad-cli-grouped.csv",
                   {"C1 C2|2|100n|", "R1 R2 R3 R4 R7|5|2k2|", "R5 R6|2|10k|DNP", "U1|1|NE555P|"}},
        FormatCase{"schematic-editor.csv", grouped}, FormatCase{"schematic-editor-semicolons.csv", grouped},
        FormatCase{"schematic-editor.tsv", grouped}, FormatCase{"python-script.csv", grouped},
        FormatCase{"spreadsheet-windows1252.csv", {"C1 C2|2|100n|", "R1 R2 R3|3|2,2k|", "U1|1|NE555P|"}},
        FormatCase{"spreadsheet-utf8-bom.csv", grouped},
        FormatCase{"jlcpcb-tools.csv", {"C1 C2 C5|3|100nF|", "R1 R2|2|10k|", "D1 D2|2|LED|", "U1|1|STM32F103C8T6|"}},
        FormatCase{"jlcpcb-template.csv", {"C1|1|100nF|", "C2|1|100nF|", "R1|1|10k|", "U1|1|NE555P|"}},
        FormatCase{"fabrication-toolkit.csv", {"C1 C2|2|100n|", "R1|1|2k2|", "U1|1|NE555|"}},
        FormatCase{"kibom.csv", {"C1 C2|2|100n|", "R1 R2 R3|3|2k2|", "R4|1|10k|DNP", "U1|1|NE555P|"}},
        FormatCase{"kibot.csv", {"C1 C2|2|100n|", "R1 R2 R3|3|2k2|", "R4|0|10k|DNP", "U1|1|NE555P|"}},
        FormatCase{"pcbnew.csv", {"C1 C2|2|100n|", "R1 R2 R3|3|2k2|", "U1|1|NE555P|"}},
        FormatCase{"xsltproc-grouped.csv", {"C1 C14|2|100n|", "R1 R2 R3|3|2k2|", "U1|1|NE555P|"}},
        FormatCase{"eeschema4-list.csv", {"C1|1|100n|", "C2|1|100n|", "R1|1|2k2|", "U1|1|NE555P|"}},
        FormatCase{"kitspace.tsv", {"C1 C2|2|100nF 0805 X7R|", "R1 R2 R3|3|2k2 0805 1%|", "U1|1|NE555P timer DIP-8|"}},
        FormatCase{"kicad-netlist.xml", {"C1|1|100n|", "R1|1|2k2|", "R2|1|10k|DNP", "U1|1|NE555P|"}}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name and refuses
        // duplicates. "kicad-cli.csv" becomes "kicad_cli_csv". Two files that differ in
        // punctuation alone would collide, while schematic-editor.csv and schematic-editor.tsv
        // stay apart by their extension.
        return QString::fromUtf8(info.param.file).replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
    });

// Headers are mixed on purpose: Wert, Gehäuse, Hersteller and Lieferant stand beside MPN and SKU
// in one header line, so the language is recognised per column and not per file.
TEST(BomReading, KeepsFootprintAndTheOtherNamedColumnsInGermanOrEnglish)
{
    const bom::BomFile german = bom::readBom(dataFile("spreadsheet-windows1252.csv"));
    // Index 1 is the line of R1 R2 R3. The footprint has to be found under the header this
    // Windows-1252 file uses.
    EXPECT_EQ(german.lines[1].footprint, "Resistor_SMD:R_0805_2012Metric");
    const bom::BomFile file = bom::parseBom("Designator,Wert,Gehäuse,Anzahl,Hersteller,MPN,Lieferant,SKU,Teilvorrat\n"
                                            "D1,LED,LED_THT:LED_D5.0mm,1,Kingbright,L-53ID,Reichelt,LED 5MM RT,"
                                            "LED 5mm rot\n",
                                            "extra.csv");
    // ASSERT rather than EXPECT, since the next statement takes lines[0] and must not run on an
    // empty list.
    ASSERT_EQ(file.lines.size(), 1u);
    const bom::BomLine& line = file.lines[0];
    // Comparing two lists prints all seven fields when one of them is wrong, which makes two
    // swapped columns easy to spot.
    EXPECT_EQ(
        QStringList({line.value, line.footprint, line.manufacturer, line.mpn, line.supplier, line.orderNumber,
                     line.teilvorrat}),
        QStringList({"LED", "LED_THT:LED_D5.0mm", "Kingbright", "L-53ID", "Reichelt", "LED 5MM RT", "LED 5mm rot"}));
}

// The supplier numbers of JLCPCB's assembly service are LCSC's order numbers, under any of the headers its tools use.
TEST(BomReading, JlcpcbPartNumbersAreOrderNumbersOfLcsc)
{
    // Index 0 is the line of C1 C2 C5. Supplier and footprint are compared together with the
    // number.
    const bom::BomFile tools = bom::readBom(dataFile("jlcpcb-tools.csv"));
    EXPECT_EQ(std::tuple(tools.lines[0].orderNumber, tools.lines[0].supplier, tools.lines[0].footprint),
              std::tuple(QStringLiteral("C14663"), QStringLiteral("LCSC"), QStringLiteral("C_0603_1608Metric")));
    EXPECT_EQ(bom::readBom(dataFile("jlcpcb-template.csv")).lines[2].orderNumber, "C25804");
    EXPECT_EQ(bom::readBom(dataFile("fabrication-toolkit.csv")).lines[2].orderNumber, "C7593");
    // None of these tables has a supplier column, so the supplier LCSC can only come from the
    // header of the number's column. There is no Value column either, so Comment has to supply the
    // value 10k.
    for (const char* header :
         {"LCSC Part Number", "LCSC Part #", "JLCPCB Part #", "JLCPCB Part # (optional)", "LCSC"}) {
        const bom::BomFile file = bom::parseBom(
            QByteArray("Comment,Designator,Footprint,") + header + "\r\n10k,R1,R_0603,C25804\r\n", "j.csv");
        EXPECT_EQ(std::tuple(file.lines[0].value, file.lines[0].orderNumber, file.lines[0].supplier),
                  std::tuple(QStringLiteral("10k"), QStringLiteral("C25804"), QStringLiteral("LCSC")))
            << header;
    }
}

// KiBoM's and KiBot's statistics after the table are not parts; a row like theirs inside the table would be.
TEST(BomReading, TheTableEndsWhereTheStatisticsOfKibomAndKibotBegin)
{
    // Four is the number of real parts in each file. A fifth line would be a row of the statistics
    // read as a part.
    EXPECT_EQ(bom::readBom(dataFile("kibom.csv")).lines.size(), 4u);
    EXPECT_EQ(bom::readBom(dataFile("kibot.csv")).lines.size(), 4u);
    // R2 stands after the marker and must be missing from the result. The marker ends the table
    // for good; it isn't merely a row to be skipped.
    const bom::BomFile file = bom::parseBom("References,Value\r\nR1,1k\r\nComponent Count:,1\r\nR2,1k\r\n", "k.csv");
    EXPECT_EQ(summary(file), QStringList({"R1|1|1k|"}));
}

// pcbnew writes 7 header fields and 8 in every row; the xsltproc plugins and eeschema 4 leave out empty ones.
TEST(BomReading, ShortRowsArePaddedAndEmptyExtraFieldsAccepted)
{
    const bom::BomFile pcbnew = bom::readBom(dataFile("pcbnew.csv"));
    EXPECT_EQ(pcbnew.lines[2].footprint, "DIP-8_W7.62mm");
    // The capacitors have no part number while the resistors in the next line do. The missing one
    // must come out as an empty string and must not take over another field.
    const bom::BomFile xslt = bom::readBom(dataFile("xsltproc-grouped.csv"));
    EXPECT_EQ(QStringList({xslt.lines[0].mpn, xslt.lines[1].mpn}), QStringList({"", "RC0805FR-072K2L"}));
    // The row of R2 ends before the Qty column. It is neither refused nor given quantity 0, but
    // comes out with 1 for its one reference.
    const bom::BomFile tabs = bom::parseBom("Refs\tValue\tQty\nR1\t1k\t1\nR2\t1k\n", "kurz.tsv");
    EXPECT_EQ(summary(tabs), QStringList({"R1|1|1k|", "R2|1|1k|"}));
    // Part number and order number are separate columns in this format, so both are checked on the
    // first line to show that they aren't exchanged.
    const bom::BomFile kitspace = bom::readBom(dataFile("kitspace.tsv"));
    EXPECT_EQ(QStringList({kitspace.lines[0].mpn, kitspace.lines[2].mpn, kitspace.lines[0].orderNumber}),
              QStringList({"CC0805KRX7R9BB104", "NE555P", "C49678"}));
}

// Unlike the tables, the netlist has one element per symbol, so each line holds one reference and
// quantity 1. Equal values aren't grouped here.
TEST(BomReading, KicadsXmlNetlistGivesEverySymbolWithItsFieldsAndLeavesOutWhatKicadsBomLeavesOut)
{
    const bom::BomFile file = bom::readBom(dataFile("kicad-netlist.xml"));
    ASSERT_EQ(file.lines.size(), 4u); // LOGO1 is excluded from the BOM
    // The file line is the line within the XML text, so that messages can point into a netlist as
    // they do into a CSV.
    EXPECT_EQ(std::tuple(file.lines[0].footprint, file.lines[0].mpn, file.lines[0].fileLine),
              std::tuple(QStringLiteral("Capacitor_SMD:C_0805_2012Metric"), QStringLiteral("CC0805KRX7R9BB104"), 19));
    EXPECT_EQ(file.layout, "KiCad-XML (Netzliste)");
    // KiCad 5 has no dnp property: a DNP field or value says it.
    const bom::BomFile kicad5 = bom::parseBom(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<export version=\"D\">\n  <components>\n"
        "    <comp ref=\"R1\">\n      <value>10k</value>\n      <fields>\n        <field name=\"DNP\">yes</field>\n"
        "      </fields>\n    </comp>\n    <comp ref=\"R2\">\n      <value>DNP</value>\n    </comp>\n"
        "    <comp ref=\"R3\">\n      <value>1k</value>\n    </comp>\n    <comp ref=\"#PWR01\">\n"
        "      <value>GND</value>\n    </comp>\n  </components>\n</export>\n",
        "alt.xml");
    // R1 is unfitted because of its field, R2 because of its value, which is still kept as the
    // text "DNP". R3 has neither and stays fitted. #PWR01 is a power symbol and no part, so it
    // gives no line at all.
    EXPECT_EQ(summary(kicad5), QStringList({"R1|1|10k|DNP", "R2|1|DNP|DNP", "R3|1|1k|"}));
}

// The text of one reference field and the separate references it must yield, in order.
struct ReferenceCase
{
    const char* field;
    QStringList references;
};

TEST(BomReading, AcceptsEveryReferenceKicadAcceptsAndExpandsOnlyTrueRanges)
{
    // A hyphen makes a range only when both ends are the same prefix with a number: R1-R3 gives
    // three references, but R1-C3 stays a single name, and so does USB-UART1. Commas and blanks
    // both separate, and the blank at the end of "C1 C14 " must not add an empty reference.
    const ReferenceCase cases[] = {
        {"BOOT0_2", {"BOOT0_2"}},
        {"CHG+1, CHG-1", {"CHG+1", "CHG-1"}},
        {"USB-UART1", {"USB-UART1"}},
        {"C_ADC DS-ONES1", {"C_ADC", "DS-ONES1"}},
        {"Sign_Antistatic", {"Sign_Antistatic"}},
        {"100nF1", {"100nF1"}},
        {"R1-R3", {"R1", "R2", "R3"}},
        {"R1-C3", {"R1-C3"}},
        {"C1 C14 ", {"C1", "C14"}},
    };
    for (const ReferenceCase& c : cases)
        EXPECT_EQ(bom::expandReferences(QString::fromUtf8(c.field)), c.references) << c.field;
}

// One header line, one row and whether the part counts as not fitted. Both are stored without a
// line end; the loop adds it.
struct DnpCase
{
    QByteArray header;
    QByteArray row;
    bool dnp;
};

TEST(BomReading, DnpIsReadWhereverUsersWriteIt)
{
    // The mark is accepted in a column of its own, in the quantity, in the value and in a remark.
    // What the column is decides what counts: a bare "x" or "1" is enough under a DNP header,
    // while a remark such as "bitte prüfen" leaves the part fitted. Comment serves as the value
    // when there is no Value column, so "DNP" there marks the part.
    const DnpCase cases[] = {
        {"Refs,Value,DNP", "R1,1k,yes", true},
        {"Refs,Value,DNF", "R1,1k,1", true},
        {"Refs,Value,Do not populate", "R1,1k,x", true},
        {"Refs,Value,Nicht bestücken", "R1,1k,DNP", true},
        {"Refs,Value,DNP", "R1,1k,nein", false},
        {"Refs,Value,Qty", "R1,1k,1 (DNF)", true},
        {"Refs,Value", "R1,DNP", true},
        {"Refs,Value", "R1,nc", true},
        {"Refs,Value", "R1,NF", true},
        {"Refs,Value", "R1,10k (DNP)", true},
        {"Refs,Value", "R1,10k(DNF)", true},
        {"Refs,Value,Note", "R1,1k,DNP", true},
        {"Refs,Value,Notes", "R1,1k,do not populate", true},
        {"Refs,Value,Bemerkung", "R1,1k,nicht bestücken", true},
        {"Refs,Value,Kommentar", "R1,1k,DNF", true},
        {"Refs,Value,Bemerkung", "R1,1k,bitte prüfen", false},
        {"Comment,Designator", "DNP,R1", true},
        {"Value,Comment,Designator", "1k,DNP,R1", false}, // JLC's Comment holds a value, never a remark
    };
    // There is no try block, so a row that is refused ends the test at that case. The header and
    // row in the message tell which combination gave the wrong answer.
    for (const DnpCase& c : cases)
        EXPECT_EQ(bom::parseBom(c.header + "\n" + c.row + "\n", "dnp.csv").lines[0].dnp, c.dnp)
            << c.header.constData() << " / " << c.row.constData();
}

// Each "Collated Components:" that did not start its line sent the search over the whole line again: 8 MB on one
// line took 15 minutes.
TEST(BomReading, ALongLineOfMarkersIsReadInOnePass)
{
    // A word before the first marker keeps every marker away from the start of the line, which is
    // the case that once cost the time.
    QByteArray text = "Stückliste,";
    // The margin keeps the text below the size limit, whose message would otherwise come first.
    // One marker with its comma is 21 bytes, so the last one added ends at least 44 bytes under
    // MaxBomBytes.
    while (text.size() < bom::MaxBomBytes - 64)
        text += "Collated Components:,";
    try {
        bom::parseBom(text, "marker.csv");
        FAIL() << "read without complaint";
    } catch (const bom::BomError& error) {
        // The markers don't open a table in mid-line, so the search has to run through to the end
        // and report that there is no header.
        EXPECT_TRUE(error.message().contains(QStringLiteral("keine Kopfzeile gefunden")))
            << error.message().toStdString();
    }
}

// A FIFO given as the BOM opened blocking until someone wrote to it, with the window frozen.
TEST(BomReading, AFifoOrAFolderIsRefusedWithoutWaitingForIt)
{
    // The folder and the FIFO in it are removed when dir goes out of scope, even if an ASSERT
    // leaves the test early.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("stueckliste.csv"));
    // Nobody opens the FIFO for writing, so a plain blocking open for reading would never return
    // and the test would hang instead of failing. The reader has to find out what kind of file it
    // is before it waits on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The FIFO ends in .csv and the folder does not, yet both must get the same message: the kind
    // of file decides, not its name.
    for (const QString& name : {fifo, dir.path()}) {
        try {
            bom::readBom(name);
            // ADD_FAILURE lets the loop go on. FAIL would return from the test and leave the
            // folder untried.
            ADD_FAILURE() << "read without complaint: " << name.toStdString();
        } catch (const bom::BomError& error) {
            // Only the end is compared, because the message starts with the name, which differs
            // between the two.
            EXPECT_TRUE(
                error.message().endsWith(QStringLiteral("das ist keine gewöhnliche Datei (ein Ordner, eine Pipe "
                                                        "oder ein Gerät); erwartet wird eine Stückliste als Datei")))
                << error.message().toStdString();
        }
    }
}

// The system's own text of the error was English in the German message.
TEST(BomReading, AFileThatIsNotThereIsToldInGerman)
{
    // A fresh temporary folder makes sure that the file really is missing on every machine.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    try {
        bom::readBom(dir.filePath(QStringLiteral("nichtda.csv")));
        FAIL() << "read without complaint";
    } catch (const bom::BomError& error) {
        // The whole text is compared, so neither the folder's path nor an English system text can
        // slip in. Only the bare file name is shown.
        EXPECT_EQ(error.message(), QStringLiteral("Stückliste nichtda.csv: kann die Datei nicht lesen (Datei nicht "
                                                  "gefunden)"));
    }
}

TEST(BomReading, CountsReferencesWhereNoQuantityColumnAndWarnsOnAMismatch)
{
    // Without a quantity column the references are counted, here R1 R2 R3, so 3.
    const bom::BomFile file = bom::parseBom("Reference,Value\nR1 R2 R3,1k\n", "noqty.csv");
    EXPECT_EQ(file.lines[0].quantity, 3);
    // The quotes keep the comma out of the CSV's columns, and the same comma then separates R1
    // from R2 within the field.
    const bom::BomFile mismatch = bom::parseBom("Refs,Value,Qty\n\"R1,R2\",1k,3\n", "mismatch.csv");
    // The written quantity wins over the count of 2. The difference is only a warning, so the file
    // remains usable.
    EXPECT_EQ(mismatch.lines[0].quantity, 3);
    EXPECT_EQ(mismatch.lines[0].warnings, QStringList{"Menge 3, aber 2 Referenzen"});
}

TEST(BomReading, AQuotedFieldMayHoldALineBreakAndBlanksAfterItsClosingQuote)
{
    // The first row's remark runs over a line break and has blanks after its closing quote; R2 has
    // a blank between its quote and the comma. Blanks there are skipped, whereas other text in
    // that place is an error, see TextAfterAClosingQuote below.
    const bom::BomFile file = bom::parseBom(
        "Refs,Value,Qty,Bemerkung\r\nR1,1k,1,\"zwei\r\nZeilen\"  \r\n\"R2\" ,1k,1,\r\n", "mehrzeilig.csv");
    EXPECT_EQ(summary(file), QStringList({"R1|1|1k|", "R2|1|1k|"}));
    EXPECT_EQ(file.lines[1].fileLine, 4);
}

// The older python scripts write every part in an "Individual Components:" table before the collated one.
TEST(BomReading, FindsTheCollatedTableBehindALongIndividualOne)
{
    // "Component Count:" comes before any header here and must not end anything, although the same
    // words after a table do.
    QByteArray text = "\"Source:\",\"/home/werkstatt/gross.kicad_sch\"\n\"Component Count:\",\"150\"\n"
                      "\"Individual Components:\"\n"
                      "\"Item\",\"Qty\",\"Reference(s)\",\"Value\",\"LibPart\",\"Footprint\",\"Datasheet\"\n";
    // 150 rows put the second table far from the start of the file, so a search that looks only at
    // the first lines would settle for the individual one.
    for (int i = 1; i <= 150; ++i)
        text += "\"" + QByteArray::number(i) + "\",\"1\",\"R" + QByteArray::number(i) +
                "\",\"1k\",\"Device:R\",\"Resistor_SMD:R_0805_2012Metric\",\"~\"\n";
    text += "\n\n\"Collated Components:\"\n"
            "\"Item\",\"Qty\",\"Reference(s)\",\"Value\",\"LibPart\",\"Footprint\",\"Datasheet\"\n"
            "\"1\",\"150\",\"R1-R150\",\"1k\",\"Device:R\",\"Resistor_SMD:R_0805_2012Metric\",\"~\"\n";
    const bom::BomFile file = bom::parseBom(text, "gross.csv");
    // A single line proves that just the collated table was read. Reading both would bring R1 to
    // R150 twice.
    ASSERT_EQ(file.lines.size(), 1u);
    // The 150 references come from expanding R1-R150 and agree with the quantity written beside
    // it.
    EXPECT_EQ(std::tuple(file.lines[0].quantity, file.lines[0].references.size(), file.lines[0].fileLine),
              std::tuple(150, 150, 159));
    EXPECT_TRUE(file.layout.startsWith(QStringLiteral("Python-Skript"))) << file.layout.toStdString();
}

// One input that must be refused, with the complete message the user gets.
struct BadCase
{
    // Used unchanged as the test's name, so it has to be unique and consist of letters, digits or
    // underscores.
    const char* name;
    // A byte array rather than a C string, because the spreadsheet case contains zero bytes. It is
    // built with its length of 8, since otherwise it would end at the first zero.
    QByteArray bytes;
    const char* message;
};

class BomBadInput : public ::testing::TestWithParam<BadCase>
{
};

// The message is part of the contract: it names the file, the line where there is one, what was
// found and what was expected. Rewording it in the reader means changing it here.
TEST_P(BomBadInput, IsRefusedWithAMessageNamingFileLineAndWhatWasExpected)
{
    try {
        // The bytes are handed over directly and the path serves as a name. A folder is included
        // to show that messages shorten it to "platine.csv".
        bom::parseBom(GetParam().bytes, QStringLiteral("/tmp/platine.csv"));
        FAIL() << "read without complaint";
    } catch (const bom::BomError& error) {
        EXPECT_EQ(error.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BomBadInput,
    ::testing::Values(
        BadCase{"Empty", "", "Stückliste platine.csv: die Datei ist leer; erwartet wird eine Stückliste als CSV"},
        BadCase{"NoHeader", "Bauteil,Stück\nR1,2\n",
                "Stückliste platine.csv: keine Kopfzeile gefunden; erwartet wird eine Zeile mit Spaltennamen wie "
                "Reference/Refs/Referenz/Designator und Value/Wert/Comment oder Qty/Menge"},
        BadCase{"Spreadsheet", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8),
                "Stückliste platine.csv: die Datei ist eine Tabellenkalkulation (xlsx/ods), keine Textdatei: bitte "
                "als CSV speichern"},
        BadCase{"Schematic", "(kicad_sch (version 20230121) (generator eeschema)\n",
                "Stückliste platine.csv: die Datei ist ein KiCad-Schaltplan (.kicad_sch), keine Stückliste: im "
                "Schaltplan-Editor die Stückliste als CSV exportieren (KiCad 8 und neuer: „Datei → Exportieren → "
                "Stückliste …“, früher „Werkzeuge → Stückliste erstellen …“; oder „kicad-cli sch export bom“) und "
                "diese Datei öffnen; die .xml-Datei, die KiCad dabei neben das Projekt schreibt, wird auch gelesen"},
        BadCase{"Board", "(kicad_pcb (version 20221018) (generator pcbnew)\n",
                "Stückliste platine.csv: die Datei ist eine KiCad-Platine (.kicad_pcb), keine Stückliste: im "
                "Platinen-Editor „Datei → Fertigungsunterlagen → Stückliste …“ schreiben (englisch „File → "
                "Fabrication Outputs → BOM“) oder im Schaltplan-Editor die Stückliste als CSV exportieren (KiCad 8 "
                "und neuer: „Datei → Exportieren → Stückliste …“, früher „Werkzeuge → Stückliste erstellen …“; oder "
                "„kicad-cli sch export bom“) und diese Datei öffnen; die .xml-Datei, die KiCad dabei neben das "
                "Projekt schreibt, wird auch gelesen"},
        // A project file names itself in its "meta" block, which stands after the board's settings.
        BadCase{"Project",
                "{\n  \"board\": {\n    \"design_settings\": {\n" + QByteArray(2000, ' ') +
                    "}\n  },\n  \"meta\": {\n    \"filename\": \"blinker.kicad_pro\",\n    \"version\": 1\n  }\n}\n",
                "Stückliste platine.csv: die Datei ist eine KiCad-Projektdatei (.kicad_pro), keine Stückliste: im "
                "Schaltplan-Editor die Stückliste als CSV exportieren (KiCad 8 und neuer: „Datei → Exportieren → "
                "Stückliste …“, früher „Werkzeuge → Stückliste erstellen …“; oder „kicad-cli sch export bom“) und "
                "diese Datei öffnen; die .xml-Datei, die KiCad dabei neben das Projekt schreibt, wird auch gelesen"},
        BadCase{"NotAKicadNetlist", "<?xml version=\"1.0\"?>\n<svg/>\n",
                "Stückliste platine.csv: eine XML-Datei, aber keine KiCad-Netzliste; erwartet wird <export> mit "
                "<components>, wie KiCad sie beim Erstellen der Stückliste neben das Projekt schreibt"},
        BadCase{"BrokenXml", "<?xml version=\"1.0\"?>\n<export version=\"E\">\n<components>\n<comp ref=\"R1\">\n",
                "Stückliste platine.csv, Zeile 5: die XML-Datei ist fehlerhaft (Premature end of document.)"},
        BadCase{"UnclosedQuote", "\"Refs\",\"Value\",\"Qty\"\n\"R1\",\"1k\",\"1\"\n\"R2\",\"1k,1\n",
                "Stückliste platine.csv, Zeile 3: das Anführungszeichen \" wird nicht geschlossen; erwartet wird ein "
                "zweites \" am Ende des Feldes"},
        BadCase{"TextAfterAClosingQuote", "\"Refs\",\"Value\",\"Qty\"\n\"R1\"x,\"1k\",\"1\"\n",
                "Stückliste platine.csv, Zeile 2: nach dem schließenden Anführungszeichen \" steht „x“; erwartet wird "
                "das Trennzeichen , oder das Zeilenende"},
        BadCase{"QuoteLeftOpenAtALineEnd",
                "\"Refs\",\"Value\",\"Qty\",\"DNP\"\n\"R1\",\"1k\",\"1\",\"\n\"R2\",\"1k\",\"1\",\"\"\n",
                "Stückliste platine.csv, Zeile 3: nach dem schließenden Anführungszeichen \" steht „R“; erwartet wird "
                "das Trennzeichen , oder das Zeilenende (das Feld wurde in Zeile 2 mit \" geöffnet)"},
        BadCase{"QuoteOpenToTheEnd", "Referenz;Wert;Menge\r\nR1;1k;\"1\r\nR2;1k;1\r\nR3;1k;1\r\n",
                "Stückliste platine.csv, Zeile 2: das Anführungszeichen \" wird nicht geschlossen; erwartet wird ein "
                "zweites \" am Ende des Feldes"},
        BadCase{"FieldTooMany", "Refs,Value,Qty\nR1,1k,1,\nR2,1k,1,,Kiste 3\n",
                "Stückliste platine.csv, Zeile 3: 5 Felder, die Kopfzeile hat 3; erwartet wird höchstens ein Feld je "
                "Spalte (überzählige Felder müssen leer sein)"},
        BadCase{"QuantityBeyondABoard", "Refs,Value,Qty\nR1,1k,9999999\n",
                "Stückliste platine.csv, Zeile 2: die Menge 9999999 ist mehr, als eine Platine von einem Bauteil "
                "haben kann; erwartet höchstens 100000 je Zeile"},
        BadCase{"NotAnnotatedUnit", "Refs,Value\nU?A,LM358\n",
                "Stückliste platine.csv, Zeile 2: Referenz „U?A“ ist nicht annotiert; erwartet eine Nummer wie R1 "
                "(Schaltplan annotieren)"},
        BadCase{"EmptyReference", "Refs,Value,Qty\nR1,1k,1\n,2k2,1\n",
                "Stückliste platine.csv, Zeile 3: keine Referenz; erwartet wird mindestens eine wie R1"},
        BadCase{"FractionalQuantity", "Referenz;Wert;Menge\nR1;1k;1\nR2;1k;2,5\n",
                "Stückliste platine.csv, Zeile 3: die Menge „2,5“ ist keine ganze Zahl; erwartet eine Stückzahl wie 3"},
        BadCase{"NotAnnotated", "Refs,Value\nR?,1k\n",
                "Stückliste platine.csv, Zeile 2: Referenz „R?“ ist nicht annotiert; erwartet eine Nummer wie R1 "
                "(Schaltplan annotieren)"},
        BadCase{"SameReferenceTwice", "Refs,Value\n\"R1-R3\",1k\nR2,2k2\n",
                "Stückliste platine.csv, Zeile 3: die Referenz R2 steht schon in Zeile 2; jede Referenz darf nur "
                "einmal vorkommen"},
        BadCase{"HugeRange", "Refs,Value\nR1-R999999999,1k\n",
                "Stückliste platine.csv, Zeile 2: Bereich „R1-R999999999“ ist ungültig; erwartet z. B. R1-R3 mit "
                "höchstens 10000 Bauteilen"},
        BadCase{"TooLarge", QByteArray(bom::MaxBomBytes + 1, 'x'),
                "Stückliste platine.csv: die Datei ist zu groß (höchstens 8 MB)"},
        BadCase{"OnlyHeader", "Refs,Value,Qty\n", "Stückliste platine.csv: unter der Kopfzeile stehen keine Bauteile"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(BomReading, AFileWithMorePartsThanABoardHasIsRefused)
{
    QByteArray text = "Refs,Value,Qty\n";
    for (int i = 1; i <= bom::MaxBomRows + 1; ++i)
        text += "R" + QByteArray::number(i) + ",1k,1\n";
    try {
        bom::parseBom(text, "big.csv");
        FAIL() << "read without complaint";
    } catch (const bom::BomError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Stückliste big.csv, Zeile %1: mehr als %2 Bauteile; das ist keine "
                                                  "Stückliste einer Platine")
                                       .arg(bom::MaxBomRows + 2)
                                       .arg(bom::MaxBomRows));
    }
}

// One field of many ranges, each within the limit of a range, was expanded whole before the count was looked at:
// 37 KB took 2 GB and seconds, a file of the size limit far more than any machine has.
TEST(BomReading, AFieldOfManyRangesIsRefusedBeforeItIsExpandedWhole)
{
    // Each range holds 9999 references, just within the 10000 allowed for one: A1-A9999, then
    // A10001-A19999 and so on. They don't overlap, so the error can't be a duplicate. Together
    // they would be nearly 200 million references, from less than 440 KB of text, far below the
    // size limit.
    QByteArray field;
    for (int i = 0; i < 20000; ++i)
        field += "A" + QByteArray::number(i * 10000 + 1) + "-A" + QByteArray::number(i * 10000 + 9999) + " ";
    try {
        bom::parseBom("Refs,Value\n\"" + field + "\",1k\n", "bereiche.csv");
        FAIL() << "read without complaint";
    } catch (const bom::BomError& error) {
        // The limit on parts holds for references as well as for rows: this file has one row, yet
        // gets the same message as one with too many rows.
        EXPECT_EQ(error.message(), QStringLiteral("Stückliste bereiche.csv, Zeile 2: mehr als %1 Bauteile; das ist "
                                                  "keine Stückliste einer Platine")
                                       .arg(bom::MaxBomRows));
    }
    // The first range gives 3 references, not more than 4, so the second is added and makes 6; R20
    // is no longer looked at. The result may thus be longer than the limit, which is how a caller
    // can tell that it was passed.
    EXPECT_EQ(bom::expandReferences("R1-R3 R7-R9 R20", 4).size(), 6); // stops after the range that passes the limit
}

// Two spellings and whether they mean the same value.
struct ValueCase
{
    const char* a;
    const char* b;
    bool same;
};

class BomValues : public ::testing::TestWithParam<ValueCase>
{
};

// Only the normalised forms are compared with each other, so their exact spelling is left to the
// implementation.
TEST_P(BomValues, AreComparedNormalised)
{
    const QString a = bom::normalisedValue(QString::fromUtf8(GetParam().a));
    const QString b = bom::normalisedValue(QString::fromUtf8(GetParam().b));
    // An empty result means "not a value". Without this check two texts that can't be read would
    // both be empty and pass as equal.
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a == b, GetParam().same) << a.toStdString() << " / " << b.toStdString();
}

// A unit letter can stand for the decimal point: 4k7 is 4.7k or 4700, u1 is 0.1µ or 100n, n47 is
// 0.47n or 470p. A comma is a decimal point in "4,7k" but a separator in "10k,1/16W". Case matters
// for M and m, yet not for the F and H of the unit. Voltage, tolerance, power and package after
// the value are ignored, and "10µF 25V" against "25µ" makes sure the voltage isn't taken for the
// value.
INSTANTIATE_TEST_SUITE_P(
    Pairs, BomValues,
    ::testing::Values(ValueCase{"4k7", "4,7k", true}, ValueCase{"4k7", "4.7 kΩ", true}, ValueCase{"4k7", "4700", true},
                      ValueCase{"100n", "100nF", true}, ValueCase{"100n", "0,1µF", true},
                      ValueCase{"4µ7", "4.7u", true}, ValueCase{"2R2", "2.2", true}, ValueCase{"1M", "1000k", true},
                      ValueCase{"10uF/25V", "10µ", true}, ValueCase{"10µF 25V", "10µ", true},
                      ValueCase{"100nF 50V X7R", "100n", true}, ValueCase{"100 nF 50V", "100n", true},
                      ValueCase{"4,7 kΩ 1%", "4k7", true}, ValueCase{"10µF 25V", "25µ", false},
                      ValueCase{"4k7", "47k", false}, ValueCase{"1M", "1m", false}, ValueCase{"100n", "100p", false},
                      ValueCase{"100nf", "100n", true}, ValueCase{"47uf", "47µ", true}, ValueCase{"10uh", "10µH", true},
                      ValueCase{"10k,1/16W,5%", "10k", true}, ValueCase{"0.10uF,16V,X5R,20%", "100n", true},
                      ValueCase{"100nF_0402_16V", "100n", true}, ValueCase{"10k_0402", "10k", true},
                      ValueCase{"u1", "100n", true}, ValueCase{"n47", "470p", true}, ValueCase{"4,7k", "4k7", true},
                      ValueCase{"10k,1/16W", "1k", false}));

// The two functions split one text between them: the first returns the value without the leading
// part number, the second that part number. Only the front is cut off, so "100nF 50V" keeps its
// voltage.
TEST(BomValues, APartNumberBeforeTheValueGoesToThePartNumberRule)
{
    EXPECT_EQ(bom::valueForMatching("0603WAF1002T5E 10k"), "10k");
    EXPECT_EQ(bom::partNumberBeforeValue("0603WAF1002T5E 10k"), "0603WAF1002T5E");
    EXPECT_EQ(bom::valueForMatching("CC0603KRX7R9BB104 100nF 50V"), "100nF 50V");
    EXPECT_EQ(bom::partNumberBeforeValue("CC0603KRX7R9BB104 100nF 50V"), "CC0603KRX7R9BB104");
    // Nothing may be split here. In "100 nF 50V" the first word is the number of the value itself,
    // and in "74HC595 16" the bare 16 doesn't count as a value, although a bare 4700 does when it
    // is normalised alone.
    for (const char* text : {"100 nF 50V", "NE555P", "LED rot", "4,7 kΩ 1%", "74HC595 16"}) {
        EXPECT_EQ(bom::valueForMatching(QString::fromUtf8(text)), QString::fromUtf8(text));
        EXPECT_TRUE(bom::partNumberBeforeValue(QString::fromUtf8(text)).isEmpty()) << text;
    }
}

TEST(BomValues, LedRadialAndThtAloneAreNoPackageSize)
{
    // A bare LED key would be shared by 0603 and 5 mm LEDs alike and match one with the other, so
    // only the size may become a key.
    const bom::FootprintPackage smdLed = bom::footprintPackage("LED_SMD:LED_0603_1608Metric");
    EXPECT_TRUE(smdLed.keys.contains("0603"));
    EXPECT_FALSE(smdLed.keys.contains("LED"));
    const bom::FootprintPackage led = bom::footprintPackage("LED_THT:LED_D5.0mm");
    // The footprint writes the diameter as D5.0mm and the stock as "5 mm". Both have to end in the
    // same key to be matched.
    EXPECT_TRUE(led.keys.contains(bom::packageKey("LED 5 mm")));
    EXPECT_FALSE(led.keys.contains("LED"));
    // RADIAL tells the kind but no size, so it goes into kindWords, and the pitch is read as a
    // number from P2.00mm, not from the diameter D5.0mm.
    const bom::FootprintPackage elko = bom::footprintPackage("Capacitor_THT:CP_Radial_D5.0mm_P2.00mm");
    EXPECT_FALSE(elko.keys.contains("RADIAL"));
    EXPECT_EQ(elko.kindWords, QStringList{"RADIAL"});
    EXPECT_DOUBLE_EQ(elko.pitch, 2.0);
    // With a pitch behind it the word does become a key: "Radial 2,0" loses its blank and comma
    // and gives RADIAL20.
    EXPECT_EQ(bom::stockPackageKeys("Radial 2,0"), QStringList{"RADIAL20"});
    EXPECT_EQ(bom::stockPackageKeys("LED 5 mm"), QStringList{"LED5MM"});
    EXPECT_EQ(bom::packageKindWord("Radial 2,0"), "RADIAL");
}

TEST(BomValues, PartNumbersAreNoValues)
{
    // 1N4148 and 2N7000 begin like 4k7, a digit followed by a letter that could be a unit, and
    // must still not be read as nano. An empty text also gives an empty result.
    for (const char* text : {"BC547B", "1N4148", "2N7000", "74HC00", "NE555P", "DIP-8", ""})
        EXPECT_TRUE(bom::normalisedValue(QString::fromUtf8(text)).isEmpty()) << text;
}

TEST(BomValues, FootprintsNameTheirPackage)
{
    // Keys are written without hyphens, TO-92 as TO92. The tests ask for contains because a
    // footprint may yield more than one key.
    EXPECT_TRUE(bom::footprintPackages("Resistor_SMD:R_0805_2012Metric").contains("0805"));
    EXPECT_TRUE(bom::footprintPackages("Package_TO_SOT_THT:TO-92_Inline").contains("TO92"));
    EXPECT_TRUE(bom::footprintPackages("Package_DIP:DIP-8_W7.62mm").contains("DIP8"));
    // The footprint says SOIC-8 and the stock may say SO-8; both have to lead to the same key,
    // which packageKey supplies here.
    EXPECT_TRUE(bom::footprintPackages("Package_SO:SOIC-8_3.9x4.9mm_P1.27mm").contains(bom::packageKey("SO-8")));
    // Three pins are the usual form of this package, so TO-220-3 also answers to plain TO220.
    EXPECT_TRUE(bom::footprintPackages("Package_TO_SOT_THT:TO-220-3_Vertical").contains("TO220"));
    // Five pins or more make another package of the family.
    for (const char* footprint : {"Package_TO_SOT_SMD:SOT-23-5", "Package_TO_SOT_SMD:TO-263-5_TabPin3",
                                  "Package_TO_SOT_THT:TO-220-5_Vertical"}) {
        // None of the three may offer the plain family name, or a five-pin part would be matched
        // with a three-pin one from stock.
        const QStringList keys = bom::footprintPackages(QString::fromUtf8(footprint));
        EXPECT_FALSE(keys.contains("SOT23") || keys.contains("TO263") || keys.contains("TO220")) << footprint;
    }
}

} // namespace
