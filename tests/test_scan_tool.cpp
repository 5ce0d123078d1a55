// teilvorrat-scan, run as the real program against a real SQLite file and the MariaDB test server, and the codes
// of a photographed label.

#include "labels/LabelPainter.h"
#include "labels/LabelTemplates.h"
#include "scan/PictureCodes.h"
#include "support/ScanWorkshop.h"
#include "support/ToolRun.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTransform>

using namespace testsupport;

namespace {

// Runs the scan tool with a database and checks its exit code and printed text, and checks the
// picture reader on painted labels. ScanTool::run() puts the database address in front of each
// argument list, and the password goes through the environment. In these tests the exit code is 0
// when a record is found, 1 when a code leads to none or to several, and 2 when the call or the
// picture is unusable. photographedLabel() serves both the direct test of the reader and the
// tool's --bild option.
const char* const DigiKeyBag = R"([)>\x1e06\x1dPREF-7\x1d1PRC0805FR-0710KL\x1d30P311-10.0KCRCT-ND\x1dKPO-17)"
                               R"(\x1d1K83713412\x1d10K99887766\x1d9D2319\x1d1TLOT-A55\x1d11K1\x1d4LTW\x1dQ100)"
                               R"(\x1d11ZPICK\x1d12Z15472356\x1d13Z501234\x1e\x04)";

// A stock-entry label as printed at 300 dpi, then photographed: smaller, turned, a little blurred, on grey.
QImage photographedLabel(const labels::OwnCode& code, labels::Symbology symbology)
{
    // Kept in a variable because roll is a reference obtained from this list and is used until the
    // label is painted.
    const std::vector<labels::LabelTemplate> templates = labels::builtInTemplates();
    const labels::LabelTemplate& roll = *labels::findTemplate(templates, QStringLiteral("Brother QL 62 × 29 mm"));
    // 62 / 25.4 × 300 gives 732 pixels, and 29 / 25.4 × 300 gives 343 rounded up.
    QImage label(732, 343, QImage::Format_RGB32); // 62 × 29 mm at 300 dpi
    // Qt stores the resolution per metre: 300 / 0.0254 is 11811.
    label.setDotsPerMeterX(11811);
    label.setDotsPerMeterY(11811);
    label.fill(Qt::white);
    {
        // The inner block ends this painter before the label image is drawn into the photo.
        QPainter painter(&label);
        labels::LabelPainter(roll, symbology)
            .paint(painter, QRectF(0, 0, 62, 29),
                   labels::Label{code, {{labels::LabelLine::Name, QStringLiteral("R")}}});
    }
    QImage photo(900, 700, QImage::Format_RGB32);
    photo.fill(QColor(150, 140, 130));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The calls act on the image in reverse order: it is drawn centred on the origin, shrunk to 80
    // %, turned by 17 degrees and moved to the middle of the 900 × 700 photo. Turned, it takes up
    // about 640 × 434 pixels, so no corner is cut off.
    painter.translate(450, 350);
    painter.rotate(17);
    painter.scale(0.8, 0.8);
    painter.drawImage(QPointF(-label.width() / 2.0, -label.height() / 2.0), label);
    // Ended by hand because photo is read below while the painter is still in scope.
    painter.end();
    // Shrinking to 630 × 490 and enlarging again loses fine detail, which makes the blur.
    return photo.scaled(photo.size() * 0.7, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(photo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TEST(PictureCodes, APhotoOfAPrintedLabelIsRead)
{
    const labels::OwnCode code{labels::OwnCode::Kind::StockEntry, 4711};
    for (const labels::Symbology symbology : {labels::Symbology::DataMatrix, labels::Symbology::QrCode})
        EXPECT_EQ(scan::codesInPicture(photographedLabel(code, symbology)), QStringList{QStringLiteral("TVL004711")})
            << labels::symbologyName(symbology).toStdString();
    QImage blank(400, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(scan::codesInPicture(blank).isEmpty());
    // A null image must give an empty list just like a blank one.
    EXPECT_TRUE(scan::codesInPicture(QImage()).isEmpty());
}

class ScanTool : public ScanWorkshop
{
protected:
    ToolRun run(QStringList arguments)
    {
        // Prepended in reverse, so the call begins with --database followed by the address.
        arguments.prepend(address());
        arguments.prepend(QStringLiteral("--database"));
        // The password travels in the environment, not among the arguments. If the test variable
        // is unset, an empty one is passed.
        return runTool(QStringLiteral(TEILVORRAT_SCAN), arguments,
                       {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    }
    QString code(const char* prefix, int id)
    {
        return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(id, 6, 10, QChar(u'0'));
    }
    // Holds the pictures of one test and is deleted with its contents when the fixture goes.
    QTemporaryDir FDir;
};

TEST_P(ScanTool, OwnCodesShowTheirRecord)
{
    // The first row uses a small prefix, so the tool must accept own codes in either case, too.
    const struct
    {
        QString text;
        const char* found;
        const char* proposal;
    } cases[] = {
        {code("tvk", box), "Gefunden: Kiste „Box 1“", "Vorschlag: Kiste zeigen"},
        {code("TVL", resistorStock), "Gefunden: Lagerplatz von „R 10k 0805“ in Kiste „Box 1“, Menge 250",
         "Vorschlag: Lagerplatz zeigen (Entnehmen … / Zugang …)"},
        {code("TVB", capacitor), "Gefunden: Bauteil „C 100n 0805“", "Vorschlag: Bauteil zeigen"},
    };
    for (const auto& c : cases) {
        const ToolRun tool = run({c.text});
        EXPECT_EQ(tool.exitCode, 0) << tool.all().toStdString();
        EXPECT_TRUE(tool.out.contains(QStringLiteral("Art: eigener Code")));
        EXPECT_TRUE(tool.out.contains(QString::fromUtf8(c.found))) << tool.out.toStdString();
        EXPECT_TRUE(tool.out.contains(QString::fromUtf8(c.proposal))) << tool.out.toStdString();
    }
    // A well-formed own code whose number has no record: the tool must say so and end with 1, not
    // treat the call as wrong.
    const ToolRun missing = run({QStringLiteral("TVK999999")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.contains(QStringLiteral("Gefunden: nichts"))) << missing.out.toStdString();
}

TEST_P(ScanTool, ABagWithItsOrderProposesToBookIt)
{
    // DigiKeyBag is a raw string, so \x1d reaches the tool as four plain characters, and the tool
    // itself has to turn them into a separator.
    const ToolRun tool = run({QString::fromLatin1(DigiKeyBag)});
    ASSERT_EQ(tool.exitCode, 0) << tool.all().toStdString();
    // Whole lines are compared, not fragments, so "Menge: 100" would not be satisfied by "Menge:
    // 1000".
    for (const QString& line :
         {QStringLiteral("Art: Lieferanten-Code"), QStringLiteral("Lieferant: Digi-Key"),
          QStringLiteral("Lieferanten-Teilenummer: 311-10.0KCRCT-ND"), QStringLiteral("Menge: 100"),
          QStringLiteral("Gefunden: Bauteil „R 10k 0805“ (über Bestellnummer = 30P)"),
          QStringLiteral("Bestellung: %1 (geliefert), Menge 100").arg(order),
          QStringLiteral("Vorschlag: Einbuchen in Bestellung %1").arg(order)})
        EXPECT_TRUE(tool.out.split(u'\n').contains(line)) << line.toStdString() << "\n" << tool.out.toStdString();

    // Applies to all orders, so none is left to book into; the same bag must now lead to a stock
    // entry of its component.
    DB().exec(QStringLiteral("UPDATE bestellen SET Status = 3"));
    const ToolRun stored = run({QString::fromLatin1(DigiKeyBag)});
    EXPECT_EQ(stored.exitCode, 0);
    EXPECT_TRUE(stored.out.contains(QStringLiteral("Vorschlag: Zugang in einen Lagerplatz des Bauteils")))
        << stored.out.toStdString();
}

TEST_P(ScanTool, UnknownCodesOfferASearch)
{
    // The doubled backslash again passes the escape as typed text; the output shows the separator
    // as its picture.
    const ToolRun unknown = run({QStringLiteral("hello\\x1dworld")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.out.contains(QStringLiteral("Art: unbekannt")));
    EXPECT_TRUE(unknown.out.contains(QStringLiteral("Gelesen: hello␝world"))) << unknown.out.toStdString();
    EXPECT_TRUE(unknown.out.contains(QStringLiteral("Vorschlag: Suchen nach „hello␝world“")));

    // Read as a supplier code although nothing matches. The search is offered for the
    // manufacturer's number in pm, not for the supplier's number in pc.
    const ToolRun notInStock = run({QStringLiteral("{pbn:PICK1,on:SO1,pc:C99999,pm:NE555DR,qty:5}")});
    EXPECT_EQ(notInStock.exitCode, 1);
    EXPECT_TRUE(notInStock.out.contains(QStringLiteral("Gefunden: nichts")));
    EXPECT_TRUE(notInStock.out.contains(QStringLiteral("Vorschlag: Suchen nach „NE555DR“")))
        << notInStock.out.toStdString();
}

TEST_P(ScanTool, ACodeThatNamesSeveralComponentsNamesThemAll)
{
    // Gives both components the same order number. The pm value in the scan below fits neither, so
    // nothing can settle the choice.
    for (const int component : {resistor, capacitor})
        insert(QStringLiteral("INSERT INTO bauteiladr (Bauteil_ID, BestellNr) VALUES (:b, 'C9999')"),
               {{QStringLiteral("b"), component}});
    const ToolRun tool = run({QStringLiteral("{pbn:PICK1,on:SO1,pc:C9999,pm:UNBEKANNT-1,qty:5}")});
    EXPECT_EQ(tool.exitCode, 1);
    EXPECT_TRUE(tool.out.contains(QStringLiteral("Gefunden: nichts")));
    EXPECT_TRUE(tool.out.contains(QStringLiteral("Mehrdeutig: „R 10k 0805“, „C 100n 0805“"))) << tool.out.toStdString();
}

TEST_P(ScanTool, CodesInAPictureEachAsAScan)
{
    const QString file = FDir.filePath(QStringLiteral("foto.jpg"));
    // Saving as JPEG at quality 85 adds compression errors to the blur, as a camera's file would
    // have.
    ASSERT_TRUE(
        photographedLabel({labels::OwnCode::Kind::Box, box}, labels::Symbology::DataMatrix).save(file, "JPG", 85));
    const ToolRun tool = run({QStringLiteral("--bild"), file});
    EXPECT_EQ(tool.exitCode, 0) << tool.all().toStdString();
    EXPECT_TRUE(tool.out.contains(QStringLiteral("Gefunden: Kiste „Box 1“"))) << tool.out.toStdString();

    const QString blank = FDir.filePath(QStringLiteral("leer.png"));
    QImage white(200, 200, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(blank));
    // A readable picture without a code ends with 2, unlike an unknown code, because there is
    // nothing to look up.
    const ToolRun none = run({QStringLiteral("--bild"), blank});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.contains(QStringLiteral("Kein Code im Bild"))) << none.err.toStdString();

    // This file is never created, so the message must differ from that for a picture without a
    // code.
    const ToolRun notAPicture = run({QStringLiteral("--bild"), FDir.filePath(QStringLiteral("fehlt.png"))});
    EXPECT_EQ(notAPicture.exitCode, 2);
    EXPECT_TRUE(notAPicture.err.contains(QStringLiteral("Kein lesbares Bild"))) << notAPicture.err.toStdString();
}

TEST_P(ScanTool, WrongCallsAreRefused)
{
    // Each row pairs the arguments with a fragment of the expected error text. Giving neither a
    // text nor --bild and giving both get the same answer, and a text of one blank counts as
    // empty.
    const std::pair<QStringList, const char*> calls[] = {
        {{}, "Einen Text oder --bild"},
        {{QStringLiteral("a"), QStringLiteral("b")}, "Nur einen Text"},
        {{QStringLiteral("a"), QStringLiteral("--bild"), QStringLiteral("x.png")}, "Einen Text oder --bild"},
        {{QStringLiteral(" ")}, "leer"},
        {{QStringLiteral("--bild")}, "--bild braucht"},
        {{QStringLiteral("--schnell"), QStringLiteral("a")}, "Unbekannte Angabe --schnell"},
    };
    for (const auto& [arguments, reason] : calls) {
        const ToolRun tool = run(arguments);
        EXPECT_EQ(tool.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(tool.err.contains(QString::fromUtf8(reason))) << tool.err.toStdString();
    }
}

// Runs each ScanTool test on both engines; the PictureCodes test is a plain TEST and needs no
// database.
TV_ON_BOTH_ENGINES(ScanTool);

} // namespace
