// Writing a dataset as an HTML table: the escaping of texts and the file, byte for byte, on both engines.

#include "db/Dataset.h"
#include "reports/DataSetToHtml.h"
#include "reports/HtmlEscape.h"
#include "support/Databases.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

using reports::HtmlEscape;

// Checks the escaping on plain strings first, then a whole export of database rows. The fixture
// puts three rows into `case` and builds a dataset over them, still closed, with hidden fields,
// labels, alignments, a number format and a text handler. The tests open it where they need rows,
// export it into a temporary folder and compare what they read back, mostly with one expected
// page. That page rests on the rows, the field settings and the German locale together, so
// changing one of them means changing the page too.
TEST(HtmlEscape, ReplacesTheSixKindsInOrderAndNothingElse)
{
    // In a run of blanks every second one becomes a non-breaking one: four give plain, nbsp,
    // plain, nbsp, and a single blank stays. Only CR directly followed by LF becomes a line break,
    // so in "a\n\rb\r\r\n" the last two characters turn into one while the LF and the two lone CRs
    // stay. Ampersands must be replaced before entities are put in, or the ampersand of a new
    // entity would be escaped as well; text that already looks escaped is escaped once more.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Größe < 5 & > 2"), QStringLiteral("Gr&ouml;&szlig;e &lt; 5 &amp; &gt; 2")},
        {QStringLiteral("Äpfel, Öl, Übel, äöüß"),
         QStringLiteral("&Auml;pfel, &Ouml;l, &Uuml;bel, &auml;&ouml;&uuml;&szlig;")},
        {QStringLiteral("a  b"), QStringLiteral("a &nbsp;b")},
        {QStringLiteral("a   b"), QStringLiteral("a &nbsp; b")},
        {QStringLiteral("a    b"), QStringLiteral("a &nbsp; &nbsp;b")},
        {QStringLiteral(" "), QStringLiteral(" ")},
        {QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("Zeile 1<br>Zeile 2")},
        {QStringLiteral("a\rb"), QStringLiteral("a\rb")},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb")},
        {QStringLiteral("a\n\rb\r\r\n"), QStringLiteral("a\n\rb\r<br>")},
        {QStringLiteral("Æ Ð Þ"), QStringLiteral("&AElig; &ETH; &THORN;")},
        {QStringLiteral("¡ ¿ × ÷ ÿ"), QStringLiteral("&iexcl; &iquest; &times; &divide; &yuml;")},
        {QStringLiteral("a\u00A0b"), QStringLiteral("a\u00A0b")},
        {QStringLiteral("5 € Ω Ā ✓ 😀"), QStringLiteral("5 € Ω Ā ✓ 😀")},
        {QStringLiteral("\"zitiert\" 'einfach'"), QStringLiteral("\"zitiert\" 'einfach'")},
        {QStringLiteral("&amp; <br>"), QStringLiteral("&amp;amp; &lt;br&gt;")},
        {QStringLiteral("  \r\n  "), QStringLiteral(" &nbsp;<br> &nbsp;")},
        {QString(), QString()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HtmlEscape(text), expected) << text.toStdString();
}

// Complements the chosen cases above by going through the whole range and needs no table of names:
// it checks the form of each result and that no two are alike, not which name belongs to which
// character.
TEST(HtmlEscape, EveryCharacterFromInvertedExclamationToYDiaeresisHasItsOwnEntityName)
{
    // Requires a letter after the ampersand, so a numeric reference fails, and so does a character
    // returned unescaped.
    const QRegularExpression entity(QStringLiteral("^&[A-Za-z][A-Za-z0-9]*;$"));
    QSet<QString> names;
    // Starts one above the non-breaking space 0xA0, which the table above expects to stay as it
    // is.
    for (char16_t c = 0xA1; c <= 0xFF; ++c) {
        const QString escaped = HtmlEscape(QString(QChar(c)));
        EXPECT_TRUE(entity.match(escaped).hasMatch()) << int(c) << " " << escaped.toStdString();
        names.insert(escaped);
    }
    // 255 - 161 + 1 = 95 characters; two sharing a name would collapse in the set and make it
    // smaller.
    EXPECT_EQ(names.size(), 0xFF - 0xA1 + 1);
}

namespace {

// The expected file: each line followed by CR LF.
QByteArray fileOf(std::initializer_list<const char*> lines)
{
    // An empty string in the list yields a bare CR LF, and the last line gets its ending too. The
    // literals go in as the bytes they hold, without conversion.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

QByteArray readBytes(const QString& fileName)
{
    // Opened without the Text flag, so that CR LF pairs reach the comparison unchanged. The
    // substitute text keeps a file that cannot be opened apart from an empty one.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class DataSetToHtmlTest : public testsupport::EngineTest
{
protected:
    // Leaves the dataset closed, because one test needs it that way; the others call open()
    // themselves.
    void SetUp() override
    {
        EngineTest::SetUp();
        // Must be read before the next line: a default-constructed QLocale takes the default in
        // force at that moment.
        FSavedLocale = QLocale();
        // Gives the decimal comma in the expected page whatever the machine's settings: 1.5 with
        // the format 0.00 becomes 1,50.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Each row brings its own edge cases: a line break inside a text and a pitch of zero,
        // which must show as 0,00 and not as an empty cell; angle brackets and a missing text; a
        // double blank, an umlaut and two null numbers.
        const struct
        {
            const char* name;
            const char* text;
            QVariant pins;
            QVariant pitch;
        } packages[] = {{"TO-92", "Kunststoff\r\nrund", 3, 0.0},
                        {"SOT <23>", "", 22, 1.5},
                        {"DIL  8", "Keramik, Büro", QVariant(), QVariant()}};
        // An empty text is stored as NULL, not as an empty string.
        for (const auto& package : packages)
            DB().exec(QStringLiteral("INSERT INTO `case` (Bezeichnung, Text, Pins, Raster, SMD) "
                                     "VALUES (:name, :text, :pins, :pitch, 1)"),
                      {{QStringLiteral("name"), QString::fromUtf8(package.name)},
                       {QStringLiteral("text"), *package.text ? QVariant(QString::fromUtf8(package.text)) : QVariant()},
                       {QStringLiteral("pins"), package.pins},
                       {QStringLiteral("pitch"), package.pitch}});
        FPackages = std::make_unique<db::Dataset>(DB(), QStringLiteral("qPackages"));
        db::Dataset& dataset = *FPackages;
        // The order by ID ties the rows to their places in the expected page and to the record
        // numbers used in the tests.
        dataset.setSql(QStringLiteral("SELECT ID, Bezeichnung, Text, Pins, Raster, SMD FROM `case`\nORDER BY ID"));
        // Hidden here and at SMD below, so the first and the last column of the query must both be
        // absent from the page.
        dataset.addField(QStringLiteral("ID"), db::FieldKind::Integer).visible = false;
        dataset.addField(QStringLiteral("Bezeichnung"), db::FieldKind::Text, 50)
            .setDisplayLabel(QStringLiteral("Name & Form"));
        dataset.addField(QStringLiteral("Text"), db::FieldKind::Memo);
        db::Field& pins = dataset.addField(QStringLiteral("Pins"), db::FieldKind::Integer);
        pins.alignment = db::Alignment::Right;
        pins.setDisplayLabel(QStringLiteral("Pins/Größe"));
        // Does two jobs: it makes the shown text differ from the stored value (3 becomes "3 Pins",
        // null becomes an empty text that the page shows as a non-breaking space), and it samples
        // the cursor and the controls in the middle of the export, since both are back to normal
        // once the export returns.
        pins.onGetText = [this](db::Field& field, QString& text, bool) {
            text = field.isNull() ? QString() : field.asString() + QStringLiteral(" Pins");
            const QCursor* cursor = QApplication::overrideCursor();
            FBusyWhileWriting.push_back(cursor && cursor->shape() == Qt::WaitCursor);
            FControlsOffWhileWriting.push_back(field.dataset().controlsDisabled());
        };
        db::Field& pitch = dataset.addField(QStringLiteral("Raster"), db::FieldKind::Float);
        pitch.alignment = db::Alignment::Center;
        pitch.displayFormat = QStringLiteral("0.00");
        dataset.addField(QStringLiteral("SMD"), db::FieldKind::Integer).visible = false;
    }
    void TearDown() override
    {
        QLocale::setDefault(FSavedLocale);
        // The dataset has to go before the base class tears down the connection it works on; left
        // to the destructor, it would go after that.
        FPackages.reset();
        EngineTest::TearDown();
    }
    QString fileName() const { return FDir.filePath(QStringLiteral("Gehäuse.htm")); }

    // The export of the three packages above.
    static QByteArray threePackages()
    {
        // A cell takes four lines, its tag, alignment, font and text, followed by a blank line.
        // The second package shows the rules at work: its name has the brackets escaped, its null
        // text becomes a non-breaking space, and its pins and pitch appear as the handler and the
        // format make them.
        return fileOf({
            "<html><head></head><body><font size=1 face=\"Arial, Helvetica, sans-serif\">",
            "",
            "<table border=\"0\" width=\"100%\" cellspacing=\"0\"><tr><td align=\"center\">",
            "",
            "<font size=4><b>Gehäuse & Formen</b></font></td></tr></table>",
            "<table border=\"1\" width=\"100%\" cellspacing=\"0\"><thead>",
            "",
            "<tr valign=\"top\">",
            "",
            "<th ",
            "align=\"left\" ",
            "><b><font size=3>Name &amp; Form</font></b></th>",
            "",
            "<th ",
            "align=\"left\" ",
            "><b><font size=3>Text</font></b></th>",
            "",
            "<th ",
            "align=\"right\" ",
            "><b><font size=3>Pins/Gr&ouml;&szlig;e</font></b></th>",
            "",
            "<th ",
            "align=\"center\" ",
            "><b><font size=3>Raster</font></b></th>",
            "",
            "</tr></thead>",
            "",
            "<tr valign=\"top\">",
            "",
            "<td ",
            "align=\"left\" ",
            "><font size=2>",
            "TO-92</font></td>",
            "",
            "<td ",
            "align=\"left\" ",
            "><font size=2>",
            "Kunststoff<br>rund</font></td>",
            "",
            "<td ",
            "align=\"right\" ",
            "><font size=2>",
            "3 Pins</font></td>",
            "",
            "<td ",
            "align=\"center\" ",
            "><font size=2>",
            "0,00</font></td>",
            "",
            "</tr>",
            "",
            "<tr valign=\"top\">",
            "",
            "<td ",
            "align=\"left\" ",
            "><font size=2>",
            "SOT &lt;23&gt;</font></td>",
            "",
            "<td ",
            "align=\"left\" ",
            "><font size=2>",
            "&nbsp;</font></td>",
            "",
            "<td ",
            "align=\"right\" ",
            "><font size=2>",
            "22 Pins</font></td>",
            "",
            "<td ",
            "align=\"center\" ",
            "><font size=2>",
            "1,50</font></td>",
            "",
            "</tr>",
            "",
            "<tr valign=\"top\">",
            "",
            "<td ",
            "align=\"left\" ",
            "><font size=2>",
            "DIL &nbsp;8</font></td>",
            "",
            "<td ",
            "align=\"left\" ",
            "><font size=2>",
            "Keramik, B&uuml;ro</font></td>",
            "",
            "<td ",
            "align=\"right\" ",
            "><font size=2>",
            "&nbsp;</font></td>",
            "",
            "<td ",
            "align=\"center\" ",
            "><font size=2>",
            "&nbsp;</font></td>",
            "",
            "</tr>",
            "",
            "</table></font></body></html>",
        });
    }

    db::Dataset& packages() { return *FPackages; }
    QTemporaryDir FDir;
    // Gets one entry per call of the Pins text handler, as does the next vector, so the length
    // tells how often the export asked for the text.
    std::vector<bool> FBusyWhileWriting;
    std::vector<bool> FControlsOffWhileWriting;

private:
    std::unique_ptr<db::Dataset> FPackages; // on the connection that SetUp makes
    QLocale FSavedLocale;
};

} // namespace

TEST_P(DataSetToHtmlTest, WritesTheVisibleFieldsWithTheTextsTheUserSees)
{
    packages().open();
    // The middle record, counted from zero: an export that stayed on the first or the last one
    // would be noticed.
    packages().moveTo(1);
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse & Formen"), fileName());

    EXPECT_EQ(readBytes(fileName()), threePackages());
    EXPECT_EQ(packages().recNo(), 1);
    EXPECT_EQ(packages().fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("SOT <23>"));
    EXPECT_EQ(packages().disableCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Three entries, all true: the handler ran once for each row, under the wait cursor. Another
    // call for the text during open() or moveTo() would add an entry and fail here.
    EXPECT_EQ(FBusyWhileWriting, std::vector<bool>(3, true));
    EXPECT_EQ(FControlsOffWhileWriting, std::vector<bool>(3, true));
}

TEST_P(DataSetToHtmlTest, ReplacesALongerFileOfTheSameName)
{
    {
        // The block closes the file, so its bytes are on disk before the export starts. With
        // 100000 bytes it is far longer than the page, and a remainder would show in the
        // comparison.
        QFile old(fileName());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    packages().open();
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse & Formen"), fileName());
    EXPECT_EQ(readBytes(fileName()), threePackages());
}

TEST_P(DataSetToHtmlTest, AClosedDatasetWritesNothingAnEmptyOneItsHeaders)
{
    // The dataset has not been opened yet; the call must return without an exception and without
    // creating a file.
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse & Formen"), fileName());
    EXPECT_FALSE(QFile::exists(fileName()));

    {
        QFile stale(fileName()); // an older print-out of that name is not what the user gets
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("<html>Bauteil Lager eines anderen Bauteils</html>");
    }
    // No ID is negative, so the result has no rows while the fields set up by the fixture still
    // supply the headers.
    packages().setSql(QStringLiteral("SELECT ID, Bezeichnung, Text, Pins, Raster, SMD FROM `case` WHERE ID < 0"));
    packages().open();
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse & Formen"), fileName());
    const QByteArray head = "</tr></thead>\r\n\r\n";
    // Cuts the full page right after the blank line that follows the header row and adds the
    // closing line, so the headers need no second copy here.
    const QByteArray headersAlone =
        threePackages().left(threePackages().indexOf(head) + head.size()) + "</table></font></body></html>\r\n";
    EXPECT_EQ(readBytes(fileName()), headersAlone);
    EXPECT_EQ(packages().disableCount(), 0);
}

TEST_P(DataSetToHtmlTest, ALinkOfTheFilesNameIsReplacedNotFollowed)
{
    const QString elsewhere = FDir.filePath(QStringLiteral("fremd.txt"));
    {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("nicht anfassen");
    }
    ASSERT_TRUE(QFile::link(elsewhere, fileName()));
    packages().open();
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse & Formen"), fileName());
    EXPECT_FALSE(QFileInfo(fileName()).isSymLink());
    EXPECT_EQ(readBytes(fileName()), threePackages());
    EXPECT_EQ(readBytes(elsewhere), QByteArray("nicht anfassen"));
    // QDir sorts names without regard to case by default, hence f before G.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList({"fremd.txt", "Gehäuse.htm"}))
        << "no new file left behind";
}

TEST_P(DataSetToHtmlTest, AFailedWriteLeavesCursorControlsAndRecordAsTheyWere)
{
    QFile notAFolder(FDir.filePath(QStringLiteral("Datei")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    ASSERT_TRUE(QDir(FDir.path()).mkdir(QStringLiteral("Ordner.htm")));
    // Two ways to fail that do not depend on file permissions, which would not stop a test run as
    // root.
    const QString unwritable[] = {
        notAFolder.fileName() + QStringLiteral("/Gehäuse.htm"), // its folder is a file
        FDir.filePath(QStringLiteral("Ordner.htm")),            // a folder is in the way
    };
    packages().open();
    for (const QString& target : unwritable) {
        // Set anew for each target, so the second round does not rely on what the first one left.
        packages().moveTo(1);
        EXPECT_THROW(reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse"), target), std::runtime_error)
            << target.toStdString();
        EXPECT_EQ(packages().recNo(), 1);
        EXPECT_EQ(packages().disableCount(), 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_P(DataSetToHtmlTest, APendingEditIsSettledFirstAndShowsInTheFile)
{
    packages().open();
    packages().moveTo(2);
    packages().edit();
    // Not posted here: the export itself has to settle the edit, after which the dataset is in
    // Browse state on the same record.
    packages().fieldByName(QStringLiteral("Text")).setAsString(QStringLiteral("Dachboden"));
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse"), fileName());
    EXPECT_TRUE(readBytes(fileName()).contains("Dachboden"));
    EXPECT_EQ(packages().state(), db::DatasetState::Browse);
    EXPECT_EQ(packages().recNo(), 2);

    // A new record without input goes, as a move would drop it; the export ends on the record before it.
    packages().append();
    reports::DataSetToHtml(packages(), QStringLiteral("Gehäuse"), fileName());
    EXPECT_EQ(packages().recordCount(), 3);
    EXPECT_EQ(packages().state(), db::DatasetState::Browse);
    EXPECT_EQ(packages().disableCount(), 0);
}

// TEST_P only registers patterns; the tests of this fixture run once the suite is instantiated
// with its parameters.
TV_ON_BOTH_ENGINES(DataSetToHtmlTest);
