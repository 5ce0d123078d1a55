// teilvorrat-etikett, run as the real program against a real SQLite file and the MariaDB test server; its PDFs read
// back by independent readers.

#include "support/CodeReader.h"
#include "support/ScanWorkshop.h"
#include "support/ToolRun.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Runs the label program as a separate process and judges it by what a caller sees: exit code,
// output, error text and the PDF. run() puts the database in front of each test's own arguments,
// and pdf() names one file in a folder that lives as long as the test. Tests that print read
// sizes, codes and text back from that file; tests of refused calls check that it does not exist.
// The template listing calls the program directly, without a database.
class LabelTool : public ScanWorkshop
{
protected:
    // Prepends the address first and the option second, so the call begins with --database and its
    // address. The password goes through the environment, not the command line.
    ToolRun run(QStringList arguments)
    {
        arguments.prepend(address());
        arguments.prepend(QStringLiteral("--database"));
        return runTool(QStringLiteral(TEILVORRAT_ETIKETT), arguments,
                       {{QStringLiteral("TEILVORRAT_PASSWORD"), qEnvironmentVariable("TV_MYSQL_PASSWORD")}});
    }
    QString pdf() const { return FDir.filePath(QStringLiteral("etiketten.pdf")); }
    QTemporaryDir FDir;
};

TEST_P(LabelTool, BoxLabelsOnASheetBeginningAtLabelFive)
{
    const int second = insert(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES ('Box 2')"));
    // The sheet holds 14 labels, so two labels from number 5 take places 5 and 6 and one page is
    // enough.
    const ToolRun tool =
        run({QStringLiteral("--vorlage"), QStringLiteral("Avery L7163"), QStringLiteral("--alle-kisten"),
             QStringLiteral("--beginn"), QStringLiteral("5"), QStringLiteral("--pdf"), pdf()});
    ASSERT_EQ(tool.exitCode, 0) << tool.all().toStdString();
    EXPECT_TRUE(tool.out.contains(QStringLiteral("2 Etiketten auf 1 Seiten"))) << tool.out.toStdString();
    const QList<QSizeF> pages = pdfPageSizes(pdf());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NEAR(pages[0].width(), 210, 0.2);
    EXPECT_NEAR(pages[0].height(), 297, 0.2);
    QStringList codes = decodePdfPage(pdf(), 1, Reader::Zbar, 200);
    // The order in which the reader finds the codes does not matter. IDs padded to six digits sort
    // as text the way they sort as numbers, so the older box comes first.
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("TVK%1").arg(box, 6, 10, QChar(u'0')),
                                  QStringLiteral("TVK%1").arg(second, 6, 10, QChar(u'0'))}));
    EXPECT_TRUE(pdfText(pdf()).contains(QStringLiteral("Regal A, X 3, Y 2")));
}

TEST_P(LabelTool, StockAndComponentLabelsOnARollInEachSymbol)
{
    const struct
    {
        const char* code;
        Reader reader;
    } symbols[] = {{"qr", Reader::Zbar}, {"datamatrix", Reader::Dmtx}, {"code128", Reader::Zbar}};
    const QString stockCode = QStringLiteral("TVL%1").arg(resistorStock, 6, 10, QChar(u'0'));
    const QString componentCode = QStringLiteral("TVB%1").arg(capacitor, 6, 10, QChar(u'0'));
    for (const auto& symbol : symbols) {
        // Template name and stock code are given in small letters, which must work too.
        const ToolRun tool =
            run({QStringLiteral("--vorlage"), QStringLiteral("dymo 11354"), QStringLiteral("--lager"),
                 stockCode.toLower(), QStringLiteral("--bauteil"), QStringLiteral("C 100n 0805"),
                 QStringLiteral("--code"), QLatin1String(symbol.code), QStringLiteral("--pdf"), pdf()});
        ASSERT_EQ(tool.exitCode, 0) << tool.all().toStdString();
        const QList<QSizeF> pages = pdfPageSizes(pdf());
        ASSERT_EQ(pages.size(), 2) << symbol.code;
        EXPECT_NEAR(pages[1].width(), 57, 0.2);
        EXPECT_NEAR(pages[1].height(), 32, 0.2);
        EXPECT_EQ(decodePdfPage(pdf(), 1, symbol.reader), QStringList{stockCode}) << symbol.code;
        EXPECT_EQ(decodePdfPage(pdf(), 2, symbol.reader), QStringList{componentCode}) << symbol.code;
    }
    // Each pass overwrites the same file, so this looks at the code128 print-out, the last one.
    EXPECT_TRUE(pdfText(pdf()).contains(QStringLiteral("311-10.0KCRCT-ND")));
}

// One missing record stops the whole job. The stock entry is asked for as plain 9999 and reported
// as its code, padded to TVL009999. Exit code 1 tells this from a wrong call, which gives 2.
TEST_P(LabelTool, AMissingRecordWritesNothing)
{
    const ToolRun tool = run({QStringLiteral("--vorlage"), QStringLiteral("Avery L7160"), QStringLiteral("--kiste"),
                              QStringLiteral("Box 1"), QStringLiteral("Box 9"), QStringLiteral("--lager"),
                              QStringLiteral("9999"), QStringLiteral("--pdf"), pdf()});
    EXPECT_EQ(tool.exitCode, 1);
    EXPECT_TRUE(tool.err.contains(QStringLiteral("nicht gefunden: Box 9, TVL009999"))) << tool.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

TEST_P(LabelTool, WrongCallsAreRefusedWithTheirReason)
{
    const QString file = pdf();
    // Each call is paired with a part of the error it must give. 15 is the first number past the
    // 14 labels of an L7163, TVK000001 is a box code where a stock entry is wanted, and the last
    // --kiste has no value because another option follows at once.
    const std::pair<QStringList, const char*> calls[] = {
        {{QStringLiteral("--alle-kisten"), QStringLiteral("--pdf"), file}, "Keine Vorlage"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Avery L9999"), QStringLiteral("--alle-kisten"),
          QStringLiteral("--pdf"), file},
         "Unbekannte Vorlage"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Dymo 11354"), QStringLiteral("--pdf"), file}, "Keine Etiketten"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Dymo 11354"), QStringLiteral("--alle-kisten")}, "Keine Ausgabe"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Dymo 11354"), QStringLiteral("--alle-kisten"),
          QStringLiteral("--code"), QStringLiteral("ean13"), QStringLiteral("--pdf"), file},
         "--code"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Avery L7163"), QStringLiteral("--alle-kisten"),
          QStringLiteral("--beginn"), QStringLiteral("15"), QStringLiteral("--pdf"), file},
         "Etikett 1 bis 14"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Brother QL 62 mm endlos"), QStringLiteral("--alle-kisten"),
          QStringLiteral("--beginn"), QStringLiteral("3"), QStringLiteral("--pdf"), file},
         "Beginn bei Etikett 3: nur auf einem Bogen, Brother QL 62 mm endlos ist ein Endlosband"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Dymo 11354"), QStringLiteral("--lager"),
          QStringLiteral("TVK000001"), QStringLiteral("--pdf"), file},
         "keine ID"},
        {{QStringLiteral("--vorlage"), QStringLiteral("Dymo 11354"), QStringLiteral("--kiste"), QStringLiteral("--pdf"),
          file},
         "--kiste braucht"},
    };
    for (const auto& [arguments, reason] : calls) {
        const ToolRun tool = run(arguments);
        EXPECT_EQ(tool.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(tool.err.contains(QString::fromUtf8(reason))) << tool.err.toStdString();
    }
    // One check covers all the calls, since nothing here removes the file between them.
    EXPECT_FALSE(QFile::exists(file));
}

TV_ON_BOTH_ENGINES(LabelTool);

TEST(LabelToolTemplates, ListedOneALineWithTab)
{
    const ToolRun tool = runTool(QStringLiteral(TEILVORRAT_ETIKETT), {QStringLiteral("--vorlagen")});
    ASSERT_EQ(tool.exitCode, 0) << tool.all().toStdString();
    const QStringList lines = tool.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines.contains(QStringLiteral("Avery L7163\t99,1 × 38,1 mm, A4-Bogen 2 × 7")))
        << tool.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Brother QL 62 × 29 mm\t62 × 29 mm, Rolle")));
}

} // namespace
