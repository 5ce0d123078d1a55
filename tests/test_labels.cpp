// Labels: our codes, the templates and the INI file, where labels land on a sheet, text that does not fit, and
// PDFs read back by independent readers at the template's page size.

#include "core/IniFile.h"
#include "labels/LabelData.h"
#include "labels/LabelDocument.h"
#include "labels/LabelPainter.h"
#include "labels/LabelTemplates.h"
#include "labels/OwnCode.h"
#include "labels/TextFit.h"
#include "support/CodeReader.h"
#include "support/Databases.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace labels;
using namespace testsupport;

namespace {

using Kind = OwnCode::Kind;

// Tests the labels from the bottom up: codes as text and back, templates and their INI overrides,
// the place of each label on its page, the fitting of text, whole PDFs, and labels filled from
// database records. builtIn() supplies a template by name and records a failure for an unknown
// one. In the PDF tests a job of template, symbol, start and labels is written by pdf() and then
// judged by page size, decoded codes, text and the report. The record tests run on rows that their
// SetUp() inserts, and check the label lines made from them.
LabelTemplate builtIn(const QString& name)
{
    // findTemplate() returns a pointer into this vector, which ends with the function, so the
    // template is returned as a copy.
    const std::vector<LabelTemplate> templates = builtInTemplates();
    const LabelTemplate* found = findTemplate(templates, name);
    // An ASSERT needs a function returning void. This only records the failure, so the return
    // below still has to cope with null.
    EXPECT_TRUE(found) << name.toStdString();
    return found ? *found : LabelTemplate{};
}

TEST(OwnCodes, FormatWithAtLeastSixDigits)
{
    // Each case is checked in both directions. Six digits are a minimum and not a limit: 12 is
    // padded to 000012, while 1234567 keeps all seven digits.
    const struct
    {
        OwnCode code;
        const char* text;
    } cases[] = {{{Kind::Box, 12}, "TVK000012"},
                 {{Kind::StockEntry, 4711}, "TVL004711"},
                 {{Kind::Component, 815}, "TVB000815"},
                 {{Kind::Box, 1234567}, "TVK1234567"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.code.text(), QLatin1String(c.text));
        EXPECT_EQ(OwnCode::parse(QLatin1String(c.text)), c.code) << c.text;
    }
}

TEST(OwnCodes, ParseReadsSmallLettersAndRefusesOtherTexts)
{
    EXPECT_EQ(OwnCode::parse(QStringLiteral("tvk000012")), (OwnCode{Kind::Box, 12}));
    // Blanks and line ends around the code are dropped, while the blank inside "TVK 000012" below
    // makes it invalid.
    EXPECT_EQ(OwnCode::parse(QStringLiteral(" TvL004711\r\n")), (OwnCode{Kind::StockEntry, 4711}));
    // The largest ID a 32-bit int holds. One more, 2147483648, is among the refused texts and must
    // not wrap round to a negative ID.
    EXPECT_EQ(OwnCode::parse(QStringLiteral("TVB2147483647")), (OwnCode{Kind::Component, 2147483647}));
    // Among the refused: five digits where six are the least, the ID 0, a sign, unknown third
    // letters, and anything extra before or after the code.
    for (const char* text : {"", "TVK", "TVK00012", "TVX000012", "TVK00001a", "TVK000000", "TVK2147483648",
                             "TVK-000012", "TVK 000012", "XTVK000012", "TVK000012X", "TVZ000012"})
        EXPECT_FALSE(OwnCode::parse(QLatin1String(text))) << text;
}

// German and English keyboards have Y and Z exchanged, so a scanner that types its codes would
// deliver the wrong letter under the other layout. The range A to X leaves out both.
TEST(OwnCodes, HoldNoLettersALayoutSwaps)
{
    for (const Kind kind : {Kind::Box, Kind::StockEntry, Kind::Component}) {
        const QString text = OwnCode{kind, 9876543}.text();
        for (const QChar c : text)
            EXPECT_TRUE((c >= u'A' && c <= u'X') || (c >= u'0' && c <= u'9')) << text.toStdString();
    }
}

TEST(LabelTemplates, BuiltInOnesWithTheirSizes)
{
    const struct
    {
        const char* name;
        const char* description;
        int perPage;
    } expected[] = {{"Brother QL 62 mm endlos", "62 × 40 mm, Endlosband", 1},
                    {"Brother QL 62 × 29 mm", "62 × 29 mm, Rolle", 1},
                    {"Brother QL 29 × 90 mm", "29 × 90 mm, Rolle", 1},
                    {"Dymo 11354", "57 × 32 mm, Rolle", 1},
                    {"Thermo 50 × 25 mm", "50 × 25 mm, Rolle", 1},
                    {"Avery L7163", "99,1 × 38,1 mm, A4-Bogen 2 × 7", 14},
                    {"Avery L7160", "63,5 × 38,1 mm, A4-Bogen 3 × 7", 21}};
    const std::vector<LabelTemplate> templates = builtInTemplates();
    // Without this check an additional template would go unnoticed, as the loop looks up only the
    // expected names.
    ASSERT_EQ(templates.size(), std::size(expected));
    for (const auto& e : expected) {
        // The name is looked up in small letters, so this also covers that case is ignored.
        const LabelTemplate* label = findTemplate(templates, QString::fromUtf8(e.name).toLower());
        ASSERT_TRUE(label) << e.name;
        EXPECT_EQ(label->description(), QString::fromUtf8(e.description));
        EXPECT_EQ(label->labelsPerPage(), e.perPage);
        // An empty fault() means that the template's measures make a usable label.
        EXPECT_EQ(label->fault(), QString()) << e.name;
    }
}

TEST(LabelTemplates, SheetLabelsSitWhereTheSheetHasThem)
{
    // Measures are in millimetres from the sheet's top left corner, and labelRect() counts from 0.
    const LabelTemplate l7160 = builtIn(QStringLiteral("Avery L7160"));
    EXPECT_NEAR(l7160.labelRect(0).left(), 7.21, 1e-9);
    EXPECT_NEAR(l7160.labelRect(0).top(), 15.15, 1e-9);
    // Index 20 is the last of 21 labels, in the third column and seventh row. Its right edge is
    // 7.21 + 2 × 66.04 + 63.5 = 202.79, and its bottom edge 15.15 + 7 × 38.1 = 281.85.
    const QRectF last = l7160.labelRect(20);
    EXPECT_NEAR(last.right(), 210 - 7.21, 0.05); // the sheet is symmetric
    EXPECT_NEAR(last.bottom(), 297 - 15.15, 0.05);
    // Labels run along the rows: with three columns, index 4 = 1 × 3 + 1 is row 1, column 1, both
    // counted from 0.
    const QRectF fifth = l7160.labelRect(4); // second row, second column
    EXPECT_NEAR(fifth.left(), 7.21 + 66.04, 1e-9);
    EXPECT_NEAR(fifth.top(), 15.15 + 38.1, 1e-9);
}

TEST(LabelTemplates, BeginningAtLabelNUsesUpTheSheet)
{
    const LabelTemplate l7163 = builtIn(QStringLiteral("Avery L7163"));
    // The start counts from 1, as a user counts labels, but labelRect() from 0. Twelve labels from
    // number 5 fill places 5 to 14, which are ten, and the other two go to the next sheet.
    const std::vector<LabelPlace> places = labelPlaces(l7163, 12, 5);
    ASSERT_EQ(places.size(), 12u);
    EXPECT_EQ(places[0].page, 0);
    EXPECT_EQ(places[0].rect, l7163.labelRect(4));
    EXPECT_EQ(places[9].page, 0); // label 14, the sheet's last
    EXPECT_EQ(places[9].rect, l7163.labelRect(13));
    EXPECT_EQ(places[10].page, 1);
    EXPECT_EQ(places[10].rect, l7163.labelRect(0));
    const LabelTemplate roll = builtIn(QStringLiteral("Dymo 11354"));
    const std::vector<LabelPlace> rollPlaces = labelPlaces(roll, 3, 1);
    EXPECT_EQ(rollPlaces[2].page, 2);
    // On a roll each label is a page of its own, so its rectangle starts at the origin and only
    // the page number goes up.
    EXPECT_EQ(rollPlaces[2].rect, QRectF(0, 0, 57, 32));
}

// Each call of ini() makes a new object on the same path. A test that wants to read back what it
// wrote through a second object calls updateFile() on the first one before.
class LabelTemplateIni : public ::testing::Test
{
protected:
    core::IniFile ini() const { return core::IniFile(FDir.filePath(QStringLiteral("teilvorrat.ini"))); }
    QTemporaryDir FDir;
};

TEST_F(LabelTemplateIni, KeysChangeSizeMarginsAndLines)
{
    core::IniFile file = ini();
    file.writeString(QStringLiteral("Etikett Dymo 11354"), QStringLiteral("Breite"), QStringLiteral("54"));
    // A decimal comma is accepted and read as 25.4.
    file.writeString(QStringLiteral("Etikett Dymo 11354"), QStringLiteral("Hoehe"), QStringLiteral("25,4"));
    file.writeString(QStringLiteral("Etikett Dymo 11354"), QStringLiteral("RandLinks"), QStringLiteral("4"));
    file.writeString(QStringLiteral("Etikett Dymo 11354"), QStringLiteral("Zeilen"),
                     QStringLiteral("Bezeichnung, Code"));
    file.writeString(QStringLiteral("Etikett Avery L7160"), QStringLiteral("ErstesOben"), QStringLiteral("14"));
    const std::vector<LabelTemplate> templates = configuredTemplates(file);
    const LabelTemplate& dymo = *findTemplate(templates, QStringLiteral("Dymo 11354"));
    EXPECT_EQ(dymo.size, QSizeF(54, 25.4));
    // The order is left, top, right, bottom: only the left margin was given, so the other three
    // keep their built-in values.
    EXPECT_EQ(dymo.margins, QMarginsF(4, 2, 2, 2));
    // The lines come in the order the key names them, and the blank after the comma does no harm.
    EXPECT_EQ(dymo.lines, (LabelLines{LabelLine::Name, LabelLine::CodeText}));
    EXPECT_EQ(dymo.description(), QStringLiteral("54 × 25,4 mm, Rolle"));
    // Only the vertical start was given. The horizontal one stays at 7.21.
    EXPECT_EQ(findTemplate(templates, QStringLiteral("Avery L7160"))->firstLabel, QPointF(7.21, 14));
}

TEST_F(LabelTemplateIni, ValuesThatMakeNoLabelLeaveTheTemplateAsBuilt)
{
    // Besides texts that are no number, these are numbers that give no usable label: no height, a
    // negative margin, or a top margin of 20 mm on a label 25 mm high. One unknown line name voids
    // the whole list, not just that entry.
    const std::pair<const char*, const char*> bad[] = {
        {"Breite", "breit"}, {"Hoehe", "0"}, {"RandOben", "20"}, {"RandLinks", "-1"}, {"Zeilen", "Bezeichnung,Farbe"},
        {"MinSchrift", "0"}};
    const LabelTemplate thermal = builtIn(QStringLiteral("Thermo 50 × 25 mm"));
    for (const auto& [key, value] : bad) {
        core::IniFile file = ini();
        file.writeString(QStringLiteral("Etikett Thermo 50 × 25 mm"), QLatin1String(key), QLatin1String(value));
        const std::vector<LabelTemplate> templates = configuredTemplates(file);
        const LabelTemplate& read = *findTemplate(templates, thermal.name);
        EXPECT_EQ(read.size, thermal.size) << key << "=" << value;
        EXPECT_EQ(read.margins, thermal.margins) << key << "=" << value;
        EXPECT_EQ(read.lines, thermal.lines) << key << "=" << value;
    }
    core::IniFile sheet = ini();
    // Eight rows of 38.1 mm need 304.8 mm, more than the 297 mm of the sheet, so the template
    // keeps its seven.
    sheet.writeString(QStringLiteral("Etikett Avery L7163"), QStringLiteral("Reihen"), QStringLiteral("8"));
    const std::vector<LabelTemplate> sheets = configuredTemplates(sheet);
    EXPECT_EQ(findTemplate(sheets, QStringLiteral("Avery L7163"))->rows, 7);
}

TEST_F(LabelTemplateIni, WrittenTemplatesReadBackTheSame)
{
    std::vector<LabelTemplate> templates = builtInTemplates();
    // One size and one list of lines differ from the built-in ones. Otherwise the test would pass
    // even if the file were ignored.
    templates[0].size.setHeight(55.5);
    templates[5].lines = {LabelLine::Name, LabelLine::Place};
    core::IniFile file = ini();
    writeTemplates(file, templates);
    // The templates are read back through a new object, which sees only what has reached the disk.
    ASSERT_TRUE(file.updateFile());
    const std::vector<LabelTemplate> read = configuredTemplates(ini());
    ASSERT_EQ(read.size(), templates.size());
    // The comparison goes by index, so reading must also keep the order of the templates.
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].size, templates[i].size) << read[i].name.toStdString();
        EXPECT_EQ(read[i].margins, templates[i].margins);
        EXPECT_EQ(read[i].lines, templates[i].lines);
        EXPECT_EQ(read[i].description(), templates[i].description());
    }
    EXPECT_TRUE(ini().text().contains(QStringLiteral("[Etikett Avery L7163]")));
}

// A device at 300 dpi, as a label printer has.
QImage device()
{
    QImage image(600, 400, QImage::Format_RGB32);
    // 300 dots per inch divided by 0.0254 metres per inch gives 11811 dots per metre. Text widths
    // depend on this, because font sizes are given in points and have to be turned into dots.
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    return image;
}

TEST(LabelText, TooLongIsMadeSmallerThenShortenedNeverCut)
{
    QImage image = device();
    const QFont font(QStringLiteral("DejaVu Sans"));
    const QString name = QStringLiteral("Widerstand 10 kΩ 0805 1 % 125 mW Dickschicht");
    // The width of the whole name at 10 points, the size fitLine() starts from below. The limits
    // are taken as shares of it, so the test does not depend on the exact widths of the font in
    // use.
    const double width = textWidth(
        name,
        [&] {
            QFont f = font;
            f.setPointSizeF(10);
            return f;
        }(),
        &image);

    const FittedLine fits = fitLine(name, font, 10, 5, width + 1, &image);
    EXPECT_EQ(fits.text, name);
    EXPECT_FALSE(fits.smaller || fits.shortened);

    // At 70 % of the width about 7 points will do, which is above the minimum of 5, so the text
    // stays whole.
    const FittedLine smaller = fitLine(name, font, 10, 5, width * 0.7, &image);
    EXPECT_EQ(smaller.text, name);
    EXPECT_TRUE(smaller.smaller);
    EXPECT_FALSE(smaller.shortened);
    EXPECT_LT(smaller.font.pointSizeF(), 10);
    EXPECT_LE(textWidth(smaller.text, smaller.font, &image), width * 0.7);

    // At 30 % about 3 points would be needed, below the minimum. The font stops at 5 points, where
    // the name is about half as wide as at 10, and the text is shortened to fit.
    const FittedLine shortened = fitLine(name, font, 10, 5, width * 0.3, &image);
    EXPECT_TRUE(shortened.shortened);
    EXPECT_DOUBLE_EQ(shortened.font.pointSizeF(), 5);
    EXPECT_TRUE(shortened.text.endsWith(QChar(0x2026)));
    // Without the ellipsis at its end, what is left must be the unchanged beginning of the name.
    EXPECT_TRUE(name.startsWith(shortened.text.chopped(1)));
    EXPECT_GT(shortened.text.size(), 5);
    EXPECT_LE(textWidth(shortened.text, shortened.font, &image), width * 0.3);
}

// Makes a box label without a database. The number line and the printed code both come from the
// ID, so they agree with the encoded one: 12 gives "Nr. 12" and TVK000012.
Label boxLabel(int id, const QString& name)
{
    return Label{OwnCode{Kind::Box, id},
                 {{LabelLine::Name, name},
                  {LabelLine::Number, QStringLiteral("Nr. %1").arg(id)},
                  {LabelLine::Place, QStringLiteral("Regal A, X 3, Y 2")},
                  {LabelLine::Contents, QStringLiteral("R 10k 0805, C 100n 0805, BC547")},
                  {LabelLine::CodeText, OwnCode{Kind::Box, id}.text()}}};
}

class LabelPdf : public ::testing::Test
{
protected:
    // Every call within a test writes to the same path, so a print-out has to be read before the
    // next one is made. Exceptions of writeLabelPdf() pass through to the caller, and the report
    // is handed out only if asked for.
    QString pdf(const LabelJob& job, PrintReport* report = nullptr)
    {
        const QString file = FDir.filePath(QStringLiteral("etiketten.pdf"));
        const PrintReport written = writeLabelPdf(file, job);
        if (report)
            *report = written;
        return file;
    }
    static LabelJob job(const char* templateName, Symbology symbology, std::vector<Label> labels, int startAt = 1)
    {
        return LabelJob{builtIn(QString::fromUtf8(templateName)), symbology, startAt, std::move(labels)};
    }
    QTemporaryDir FDir;
};

void expectPageSizes(const QString& pdf, const LabelTemplate& label, int pages)
{
    const QList<QSizeF> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), pages);
    for (const QSizeF& size : sizes) {
        EXPECT_NEAR(size.width(), label.pageSize().width(), 0.2) << label.name.toStdString();
        EXPECT_NEAR(size.height(), label.pageSize().height(), 0.2) << label.name.toStdString();
    }
}

TEST_F(LabelPdf, EveryRollTemplateReadsBackAtItsOwnSize)
{
    for (const LabelTemplate& label : builtInTemplates()) {
        // Sheets carry many labels on a page and have tests of their own below.
        if (label.isSheet())
            continue;
        // Two labels with different IDs show that each gets its own page: decoding a page must
        // give exactly one code, and the right one.
        const QString file = pdf(LabelJob{
            label,
            Symbology::QrCode,
            1,
            {boxLabel(12, QStringLiteral("Widerstände 0805")), boxLabel(4711, QStringLiteral("Kondensatoren"))}});
        expectPageSizes(file, label, 2);
        EXPECT_EQ(decodePdfPage(file, 1, Reader::Zbar), QStringList{QStringLiteral("TVK000012")})
            << label.name.toStdString();
        EXPECT_EQ(decodePdfPage(file, 2, Reader::Zbar), QStringList{QStringLiteral("TVK004711")})
            << label.name.toStdString();
    }
}

TEST_F(LabelPdf, DataMatrixAndCode128ReadBack)
{
    // Each symbol is paired with a reader that can decode it: Dmtx for Data Matrix, Zbar for Code
    // 128.
    const struct
    {
        const char* templateName;
        Symbology symbology;
        Reader reader;
    } cases[] = {{"Brother QL 62 × 29 mm", Symbology::DataMatrix, Reader::Dmtx},
                 {"Thermo 50 × 25 mm", Symbology::DataMatrix, Reader::Dmtx},
                 {"Brother QL 62 × 29 mm", Symbology::Code128, Reader::Zbar},
                 {"Dymo 11354", Symbology::Code128, Reader::Zbar},
                 {"Brother QL 29 × 90 mm", Symbology::Code128, Reader::Zbar}};
    for (const auto& c : cases) {
        const LabelJob printed = job(c.templateName, c.symbology, {boxLabel(815, QStringLiteral("Kiste"))});
        const QString file = pdf(printed);
        expectPageSizes(file, printed.labelTemplate, 1);
        EXPECT_EQ(decodePdfPage(file, 1, c.reader), QStringList{QStringLiteral("TVK000815")})
            << c.templateName << " " << symbologyName(c.symbology).toStdString();
    }
}

TEST_F(LabelPdf, SheetBeginsAtLabelFiveAndGoesOnToTheNextSheet)
{
    std::vector<Label> labels;
    QStringList codes;
    for (int id = 1; id <= 12; ++id) {
        labels.push_back(boxLabel(id, QStringLiteral("Kiste %1").arg(id)));
        codes << labels.back().code.text();
    }
    // Starting at label 5 of 14 leaves room for ten, so IDs 1 to 10 belong on the first sheet and
    // 11 and 12 on the second.
    const LabelJob printed = job("Avery L7163", Symbology::QrCode, labels, 5);
    const QString file = pdf(printed);
    expectPageSizes(file, printed.labelTemplate, 2);
    QStringList first = decodePdfPage(file, 1, Reader::Zbar, 200);
    QStringList second = decodePdfPage(file, 2, Reader::Zbar, 200);
    // The reader's order need not be that of the labels. The padded codes sort like their IDs,
    // which is the order of the expected list.
    first.sort();
    second.sort();
    EXPECT_EQ(first, codes.mid(0, 10));
    EXPECT_EQ(second, codes.mid(10));
}

TEST_F(LabelPdf, DataMatrixOnASheetReadsBack)
{
    // 21 is the last label of this sheet, so the first label fills it and the second begins a new
    // sheet. Each page then holds a single code.
    const LabelJob printed = job("Avery L7160", Symbology::DataMatrix,
                                 {boxLabel(3, QStringLiteral("A")), boxLabel(30, QStringLiteral("B"))}, 21);
    const QString file = pdf(printed);
    expectPageSizes(file, printed.labelTemplate, 2);
    EXPECT_EQ(decodePdfPage(file, 1, Reader::Dmtx, 150), QStringList{QStringLiteral("TVK000003")});
    EXPECT_EQ(decodePdfPage(file, 2, Reader::Dmtx, 150), QStringList{QStringLiteral("TVK000030")});
}

TEST_F(LabelPdf, ANewPrintOutIsReadableByItsOwnerOnly)
{
    // As the other print-outs: the labels list the inventory, and the folder may be one every local user reads.
    const QString file = pdf(job("Dymo 11354", Symbology::QrCode, {boxLabel(1, QStringLiteral("A"))}));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_FALSE(QFile(file).permissions() & others);
    QFile(file).setPermissions(QFile(file).permissions() | QFile::ReadGroup); // a file that exists keeps its mode
    // The second print-out goes over the same file, whose mode was just widened, so this shows
    // that writing does not set the mode of an existing file again.
    pdf(job("Dymo 11354", Symbology::QrCode, {boxLabel(1, QStringLiteral("A"))}));
    EXPECT_TRUE(QFile(file).permissions() & QFile::ReadGroup);
}

TEST_F(LabelPdf, AStartOutsideTheSheetIsRefused)
{
    // The numbers just outside both ends of the allowed range, 1 to 14.
    for (const int start : {0, 15})
        EXPECT_THROW(pdf(job("Avery L7163", Symbology::QrCode, {boxLabel(1, QStringLiteral("A"))}, start)),
                     std::invalid_argument)
            << start;
}

TEST_F(LabelPdf, ALineTooLongEndsWithAnEllipsisInThePdf)
{
    const QString longName = QStringLiteral("Sortiment Widerstände 0805 E24 von 1 Ohm bis 10 Megaohm, 1 Prozent");
    PrintReport report;
    const QString file = pdf(job("Thermo 50 × 25 mm", Symbology::QrCode, {boxLabel(7, longName)}), &report);
    // The report names shortened labels by their code, not by their text.
    EXPECT_EQ(report.shortened, QStringList{QStringLiteral("TVK000007")});
    // Turns line breaks and runs of blanks into single blanks, so the full name would be found
    // even if it had been spread over several lines.
    const QString text = pdfText(file).simplified();
    EXPECT_FALSE(text.contains(longName));
    EXPECT_TRUE(text.contains(QStringLiteral("Sortiment"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_EQ(decodePdfPage(file, 1, Reader::Zbar), QStringList{QStringLiteral("TVK000007")});

    PrintReport roomy;
    pdf(job("Avery L7163", Symbology::QrCode, {boxLabel(7, QStringLiteral("Kurz"))}), &roomy);
    EXPECT_TRUE(roomy.shortened.isEmpty());
    EXPECT_TRUE(roomy.smaller.isEmpty());
}

TEST_F(LabelPdf, ALabelTooLowForEvenOneLineSaysSo)
{
    // A strip whose bars leave no room for a line of text: its lines are left out, but not silently.
    LabelJob strip = job("Thermo 50 × 25 mm", Symbology::Code128, {boxLabel(8, QStringLiteral("Kurz"))});
    // Changes the job's own copy of the template. Margins and lines stay, only the height falls
    // from 25 to 9 mm.
    strip.labelTemplate.size = QSizeF(50, 9);
    // The template itself must count as valid; otherwise the test would be about a refused
    // template and not about missing room for text.
    ASSERT_TRUE(strip.labelTemplate.fault().isEmpty());
    PrintReport report;
    const QString file = pdf(strip, &report);
    // Lines left out entirely are reported as shortened too, though "Kurz" is short enough in
    // itself.
    EXPECT_EQ(report.shortened, QStringList{QStringLiteral("TVK000008")});
    EXPECT_EQ(decodePdfPage(file, 1, Reader::Zbar), QStringList{QStringLiteral("TVK000008")});
}

// One box holds two components as stock entries, one with 250 pieces and one with none. The box
// has to be inserted first, because stock() puts its ID into each entry it writes.
class LabelRecords : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        DB().exec(QStringLiteral("INSERT INTO kiste (Bezeichnung, Nummer, Lagerort, PosX, PosY) VALUES ('Box 1', 7, "
                                 "'Regal A', 3, 2)"));
        // The key has to be fetched before the next INSERT, which replaces it.
        box = int(DB().lastInsertId());
        DB().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung) VALUES ('0805')"));
        const int package = int(DB().lastInsertId());
        component = part("R 10k 0805", "Dickschicht\nzweite Zeile");
        part("C 100n 0805", "");
        stockEntry = stock(component, package, 250);
        // Relies on the second component having got the key right after the first one's.
        stock(component + 1, package, 0);
        // Two order numbers for the same component, the first without a stock entry and the second
        // tied to one. The stock label must show the second, so taking just any number of the
        // component would fail.
        DB().exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, BestellNr) VALUES (:b, 'ANDERE-1')"),
                  {{QStringLiteral("b"), component}});
        DB().exec(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, BauteilLager_ID, BestellNr) VALUES (:b, :l, "
                                 "'311-10.0KCRCT-ND')"),
                  {{QStringLiteral("b"), component}, {QStringLiteral("l"), stockEntry}});
    }
    int part(const char* name, const char* description)
    {
        DB().exec(
            QStringLiteral("INSERT INTO bauteil (Bezeichnung, Beschreibung) VALUES (:n, :d)"),
            {{QStringLiteral("n"), QString::fromUtf8(name)}, {QStringLiteral("d"), QString::fromUtf8(description)}});
        return int(DB().lastInsertId());
    }
    int stock(int part, int package, int quantity)
    {
        DB().exec(
            QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Case_ID, Kiste_ID, Menge) VALUES (:b, :c, :k, :m)"),
            {{QStringLiteral("b"), part},
             {QStringLiteral("c"), package},
             {QStringLiteral("k"), box},
             {QStringLiteral("m"), quantity}});
        return int(DB().lastInsertId());
    }
    int box = 0, component = 0, stockEntry = 0;
};

TEST_P(LabelRecords, BoxStockAndComponentLabelsSayWhatTheRecordsHold)
{
    QStringList missing;
    // No box has the ID 999. It is left out of the result and reported as the code it would have,
    // while the other label is still made.
    const std::vector<Label> boxes = boxLabels(DB(), {box, 999}, &missing);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(missing, QStringList{QStringLiteral("TVK000999")});
    EXPECT_EQ(boxes[0].code, (OwnCode{Kind::Box, box}));
    EXPECT_EQ(boxes[0].text(LabelLine::Name), QStringLiteral("Box 1"));
    EXPECT_EQ(boxes[0].text(LabelLine::Number), QStringLiteral("Nr. 7"));
    EXPECT_EQ(boxes[0].text(LabelLine::Place), QStringLiteral("Regal A, X 3, Y 2"));
    // Sorted by name, since the resistor was stored first. The capacitor is listed although its
    // quantity is 0.
    EXPECT_EQ(boxes[0].text(LabelLine::Contents), QStringLiteral("C 100n 0805, R 10k 0805"));
    EXPECT_EQ(boxes[0].text(LabelLine::CodeText), OwnCode({Kind::Box, box}).text());

    const std::vector<Label> stock = stockLabels(DB(), {stockEntry});
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0].text(LabelLine::Component), QStringLiteral("R 10k 0805"));
    EXPECT_EQ(stock[0].text(LabelLine::Package), QStringLiteral("0805"));
    EXPECT_EQ(stock[0].text(LabelLine::Box), QStringLiteral("Kiste: Box 1"));
    EXPECT_EQ(stock[0].text(LabelLine::Quantity), QStringLiteral("Menge: 250"));
    EXPECT_EQ(stock[0].text(LabelLine::OrderNumber), QStringLiteral("Best.-Nr.: 311-10.0KCRCT-ND"));

    const std::vector<Label> parts = componentLabels(DB(), {component});
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].text(LabelLine::Name), QStringLiteral("R 10k 0805"));
    // Only the first line of a description of several lines goes on the label.
    EXPECT_EQ(parts[0].text(LabelLine::Description), QStringLiteral("Dickschicht"));
}

TEST_P(LabelRecords, RecordsFoundByNameCaseIgnored)
{
    QStringList missing;
    // Names that are not found are reported as they were given, and the others still yield their
    // IDs.
    EXPECT_EQ(boxesNamed(DB(), {QStringLiteral("box 1"), QStringLiteral("Box 9")}, &missing), QList<int>{box});
    EXPECT_EQ(missing, QStringList{QStringLiteral("Box 9")});
    missing.clear();
    EXPECT_EQ(componentsNamed(DB(), {QStringLiteral("r 10K 0805")}, &missing), QList<int>{component});
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(allBoxes(DB()), QList<int>{box});
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// the record tests would not run.
TV_ON_BOTH_ENGINES(LabelRecords);

} // namespace
