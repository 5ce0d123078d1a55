// Reading bills of materials: every layout KiCad users have, and the bad inputs with their messages.

#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/BomText.h"
#include "bom/PartValue.h"
#include "support/QtPrinters.h"

#include <QFile>

namespace {

// Feeds bill of materials files in many layouts to the reader and compares what comes out, then
// does the same with broken input and its messages. Layout samples come from the test data folder
// through dataFile() and are cut down to one text per line by summary(); odd and bad inputs are
// built in memory and given straight to parseBom(). The last tests turn to two helpers, one
// bringing values to a common spelling and one reading package names from footprints.
QString dataFile(const char* name)
{
    return QStringLiteral(TV_BOM_DATA "/") + QString::fromUtf8(name);
}

// "R1 R2 R3|3|2k2|" per line: references, quantity, value, "DNP" when not fitted.
QStringList summary(const bom::BomFile& file)
{
    QStringList lines;
    // Value and DNP mark go in through one arg() call, so a percent sign with a digit inside a
    // value is not taken for the next placeholder.
    for (const bom::BomLine& line : file.lines)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(line.references.join(u' '))
                     .arg(line.quantity)
                     .arg(line.value, line.dnp ? QStringLiteral("DNP") : QString());
    return lines;
}

const QStringList grouped = {"C1 C2|2|100n|", "R1 R2 R3|3|2k2|", "U1|1|NE555P|"};

struct FormatCase
{
    const char* file;
    QStringList lines;
};

class BomFormats : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(BomFormats, ReadsEveryLineWithReferencesQuantityAndValue)
{
    const bom::BomFile file = bom::readBom(dataFile(GetParam().file));
    EXPECT_EQ(summary(file), GetParam().lines);
    for (const bom::BomLine& line : file.lines)
        EXPECT_TRUE(line.warnings.isEmpty()) << line.warnings.join(u';').toStdString();
}

// The DNP parts stay in the list with their quantity and are merely marked. The spreadsheet's 2,2k
// stays as it was written: reading does not normalise values.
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
        FormatCase{"spreadsheet-utf8-bom.csv", grouped}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they have to
        // differ: kicad-cli.csv becomes kicad_cli_csv.
        return QString::fromUtf8(info.param.file).replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
    });

TEST(BomReading, KeepsFootprintAndTheOtherNamedColumnsInGermanOrEnglish)
{
    const bom::BomFile german = bom::readBom(dataFile("spreadsheet-windows1252.csv"));
    EXPECT_EQ(german.lines[1].footprint, "Resistor_SMD:R_0805_2012Metric");
    // German and English headings stand side by side in one header here, so names have to be
    // recognised column by column and not by a language for the whole file.
    const bom::BomFile file = bom::parseBom("Designator,Wert,Gehäuse,Anzahl,Hersteller,MPN,Lieferant,SKU,Teilvorrat\n"
                                            "D1,LED,LED_THT:LED_D5.0mm,1,Kingbright,L-53ID,Reichelt,LED 5MM RT,"
                                            "LED 5mm rot\n",
                                            "extra.csv");
    ASSERT_EQ(file.lines.size(), 1u);
    const bom::BomLine& line = file.lines[0];
    EXPECT_EQ(
        QStringList({line.value, line.footprint, line.manufacturer, line.mpn, line.supplier, line.orderNumber,
                     line.teilvorrat}),
        QStringList({"LED", "LED_THT:LED_D5.0mm", "Kingbright", "L-53ID", "Reichelt", "LED 5MM RT", "LED 5mm rot"}));
}

TEST(BomReading, CountsReferencesWhereNoQuantityColumnAndWarnsOnAMismatch)
{
    const bom::BomFile file = bom::parseBom("Reference,Value\nR1 R2 R3,1k\n", "noqty.csv");
    EXPECT_EQ(file.lines[0].quantity, 3);
    // Where the two disagree the quantity column wins: 3 is kept against 2 references, and the
    // line gets a warning instead of being refused.
    const bom::BomFile mismatch = bom::parseBom("Refs,Value,Qty\n\"R1,R2\",1k,3\n", "mismatch.csv");
    EXPECT_EQ(mismatch.lines[0].quantity, 3);
    EXPECT_EQ(mismatch.lines[0].warnings, QStringList{"Menge 3, aber 2 Referenzen"});
}

TEST(BomReading, AQuotedFieldMayHoldALineBreakAndBlanksAfterItsClosingQuote)
{
    const bom::BomFile file = bom::parseBom(
        "Refs,Value,Qty,Bemerkung\r\nR1,1k,1,\"zwei\r\nZeilen\"  \r\n\"R2\" ,1k,1,\r\n", "mehrzeilig.csv");
    EXPECT_EQ(summary(file), QStringList({"R1|1|1k|", "R2|1|1k|"}));
    EXPECT_EQ(file.lines[1].fileLine, 4);
}

// The older python scripts write every part in an "Individual Components:" table before the collated one.
TEST(BomReading, FindsTheCollatedTableBehindALongIndividualOne)
{
    QByteArray text = "\"Source:\",\"/home/werkstatt/gross.kicad_sch\"\n\"Component Count:\",\"150\"\n"
                      "\"Individual Components:\"\n"
                      "\"Item\",\"Qty\",\"Reference(s)\",\"Value\",\"LibPart\",\"Footprint\",\"Datasheet\"\n";
    for (int i = 1; i <= 150; ++i)
        text += "\"" + QByteArray::number(i) + "\",\"1\",\"R" + QByteArray::number(i) +
                "\",\"1k\",\"Device:R\",\"Resistor_SMD:R_0805_2012Metric\",\"~\"\n";
    text += "\n\n\"Collated Components:\"\n"
            "\"Item\",\"Qty\",\"Reference(s)\",\"Value\",\"LibPart\",\"Footprint\",\"Datasheet\"\n"
            "\"1\",\"150\",\"R1-R150\",\"1k\",\"Device:R\",\"Resistor_SMD:R_0805_2012Metric\",\"~\"\n";
    const bom::BomFile file = bom::parseBom(text, "gross.csv");
    ASSERT_EQ(file.lines.size(), 1u);
    EXPECT_EQ(std::tuple(file.lines[0].quantity, file.lines[0].references.size(), file.lines[0].fileLine),
              std::tuple(150, 150, 159));
    EXPECT_TRUE(file.layout.startsWith(QStringLiteral("Python-Skript"))) << file.layout.toStdString();
}

// A broken input, the full message it has to raise, and a name that becomes the test's name. bytes
// is a QByteArray, so a case can contain zero bytes.
struct BadCase
{
    const char* name;
    QByteArray bytes;
    const char* message;
};

class BomBadInput : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BomBadInput, IsRefusedWithAMessageNamingFileLineAndWhatWasExpected)
{
    try {
        // The path is a label for the messages, since the bytes are handed over directly; the
        // messages name the file without its folder.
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
                "Reference/Refs/Referenz und Value/Wert oder Qty/Menge"},
        BadCase{"Spreadsheet", QByteArray("PK\x03\x04\x14\x00\x06\x00", 8),
                "Stückliste platine.csv: die Datei ist eine Tabellenkalkulation (xlsx/ods), keine Textdatei: bitte "
                "als CSV speichern"},
        BadCase{"Schematic", "(kicad_sch (version 20230121) (generator eeschema)\n",
                "Stückliste platine.csv: die Datei ist ein KiCad-Schaltplan, keine Stückliste: in KiCad die "
                "Stückliste als CSV exportieren"},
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
        BadCase{"FieldMissing", "Refs\tValue\tQty\nR1\t1k\t1\nR2\t1k\n",
                "Stückliste platine.csv, Zeile 3: 2 Felder, die Kopfzeile hat 3; erwartet wird ein Feld je Spalte"},
        BadCase{"FieldTooMany", "Refs,Value,Qty\nR1,1k,1,\n",
                "Stückliste platine.csv, Zeile 2: 4 Felder, die Kopfzeile hat 3; erwartet wird ein Feld je Spalte"},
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

struct ValueCase
{
    const char* a;
    const char* b;
    bool same;
};

class BomValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(BomValues, AreComparedNormalised)
{
    const QString a = bom::normalisedValue(QString::fromUtf8(GetParam().a));
    const QString b = bom::normalisedValue(QString::fromUtf8(GetParam().b));
    // A text that is no value normalises to an empty one, and two of these would pass as equal, so
    // an empty result is ruled out first.
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a == b, GetParam().same) << a.toStdString() << " / " << b.toStdString();
}

// A letter may stand for the decimal point, as in 4k7 for 4.7 k or 2R2 for 2.2, and a comma counts
// as a point. What follows the first value is ignored: 10µF 25V equals 10µ and not 25µ. Upper and
// lower case matter, since 1M and 1m are different.
INSTANTIATE_TEST_SUITE_P(Pairs, BomValues,
                         ::testing::Values(ValueCase{"4k7", "4,7k", true}, ValueCase{"4k7", "4.7 kΩ", true},
                                           ValueCase{"4k7", "4700", true}, ValueCase{"100n", "100nF", true},
                                           ValueCase{"100n", "0,1µF", true}, ValueCase{"4µ7", "4.7u", true},
                                           ValueCase{"2R2", "2.2", true}, ValueCase{"1M", "1000k", true},
                                           ValueCase{"10uF/25V", "10µ", true}, ValueCase{"10µF 25V", "10µ", true},
                                           ValueCase{"100nF 50V X7R", "100n", true},
                                           ValueCase{"100 nF 50V", "100n", true}, ValueCase{"4,7 kΩ 1%", "4k7", true},
                                           ValueCase{"10µF 25V", "25µ", false}, ValueCase{"4k7", "47k", false},
                                           ValueCase{"1M", "1m", false}, ValueCase{"100n", "100p", false}));

TEST(BomValues, PartNumbersAreNoValues)
{
    // Part numbers can contain letters that also serve as prefixes, such as the N in 1N4148; an
    // empty result marks a text that is no value.
    for (const char* text : {"BC547B", "1N4148", "2N7000", "74HC00", "NE555P", "DIP-8", ""})
        EXPECT_TRUE(bom::normalisedValue(QString::fromUtf8(text)).isEmpty()) << text;
}

TEST(BomValues, FootprintsNameTheirPackage)
{
    // Packages are found without their hyphens, so TO-92_Inline gives TO92. A pin count after the
    // number does not hide the package: TO-220-3 is still TO220.
    EXPECT_TRUE(bom::footprintPackages("Resistor_SMD:R_0805_2012Metric").contains("0805"));
    EXPECT_TRUE(bom::footprintPackages("Package_TO_SOT_THT:TO-92_Inline").contains("TO92"));
    EXPECT_TRUE(bom::footprintPackages("Package_DIP:DIP-8_W7.62mm").contains("DIP8"));
    // SOIC-8 has to be found under the key of SO-8, so both spellings name one package;
    // packageKey() gives the form used for the lookup.
    EXPECT_TRUE(bom::footprintPackages("Package_SO:SOIC-8_3.9x4.9mm_P1.27mm").contains(bom::packageKey("SO-8")));
    EXPECT_TRUE(bom::footprintPackages("Package_TO_SOT_THT:TO-220-3_Vertical").contains("TO220"));
}

} // namespace
