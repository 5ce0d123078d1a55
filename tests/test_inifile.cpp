// The configuration file held in memory.
#include "core/IniFile.h"
#include "support/ProgramFolder.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ProgramFolder;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    core::IniFile load(const QString& content)
    {
        folder.writeIni(content);
        return core::IniFile(folder.iniFile());
    }
    ProgramFolder folder;
};

struct RoundTrip
{
    const char* name;
    QString content;
};

class IniRoundTrip : public IniFileTest, public ::testing::WithParamInterface<RoundTrip>
{
};

} // namespace

// Reading and writing back without changes keeps every byte: order, case, blanks, comments, lines of no
// known form, the line ending and a byte order mark.
TEST_P(IniRoundTrip, KeepsTheFileAsItWas)
{
    core::IniFile ini = load(GetParam().content);
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(ProgramFolder::readFile(folder.iniFile()), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniRoundTrip,
    ::testing::Values(
        RoundTrip{"Lf", "; Kommentar\n[programm]\n  Version = 1.0  \n\ngarbage line\n=ohne Schlüssel\n[DB]\nPORT=7\n"},
        RoundTrip{"CrLf", "[Form]\r\nLeft=5\r\n\r\n# note\r\n[DB]\r\nUser= \r\n"},
        RoundTrip{"Bom", "\xEF\xBB\xBF[Programm]\nCaption=Werkstatt\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IniFileTest, NamesIgnoreCaseAndValuesAreStripped)
{
    const core::IniFile ini = load("[programm]\n  Version =  0.9  \n[db]\nport = 12\nUser= \nHost=abc\n");
    EXPECT_EQ(ini.readString("Programm", "VERSION", "d"), "0.9");
    EXPECT_EQ(ini.readInteger("DB", "Port", 5), 12);
    EXPECT_EQ(ini.readString("DB", "User", "d"), "");
    EXPECT_EQ(ini.readString("DB", "Missing", "d"), "d");
    EXPECT_EQ(ini.readString("Other", "Port", "d"), "d");
    EXPECT_EQ(ini.readInteger("DB", "Host", 5), 5);
}

TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendInOrderOfFirstWrite)
{
    core::IniFile ini = load("[DB]\r\nport=1\r\n; keep\r\n\r\n[Form]\r\nLeft=3\r\n");
    ini.writeInteger("db", "Port", 3306);
    ini.writeString("DB", "Database", "teilvorrat");
    ini.writeString("Bauteil", "DefHanbuchDir", "H:\\Teilvorrat");
    ini.writeString("Form", "Top", " ");
    EXPECT_EQ(ini.text(), "[DB]\r\nport=3306\r\n; keep\r\nDatabase=teilvorrat\r\n\r\n[Form]\r\nLeft=3\r\nTop= \r\n"
                          "[Bauteil]\r\nDefHanbuchDir=H:\\Teilvorrat\r\n");
    EXPECT_EQ(ini.readString("Form", "Top", "d"), "");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(core::IniFile(folder.iniFile()).readInteger("DB", "PORT", 0), 3306);
}

// A section taken out goes with its keys and the comments among them; what introduces the next section stays. A
// file edited by hand may hold a section twice: both go.
TEST_F(IniFileTest, ErasingASectionKeepsTheOthersAndWhatLeadsIntoThem)
{
    core::IniFile ini = load("[DB]\nport=1\n\n[Etikett A]\nBreite=62\n; inside\nHoehe=29\n\n; the next one\n"
                             "[Form]\nLeft=3\n[etikett a]\nBreite=50\n");
    EXPECT_EQ(ini.sections(), (QStringList{"DB", "Etikett A", "Form", "etikett a"}));
    ini.eraseSection("ETIKETT A");
    EXPECT_EQ(ini.text(), "[DB]\nport=1\n\n\n; the next one\n[Form]\nLeft=3\n");
    EXPECT_EQ(ini.sections(), (QStringList{"DB", "Form"}));
    EXPECT_EQ(ini.readString("Etikett A", "Breite", "d"), "d");
    ini.eraseSection("Missing");
    ini.writeString("Etikett A", "Breite", "40"); // written anew at the end
    EXPECT_EQ(ini.text(), "[DB]\nport=1\n\n\n; the next one\n[Form]\nLeft=3\n[Etikett A]\nBreite=40\n");
}

// A line break in a value would make lines of its own at the next start, a key or a whole section (a BOM file
// named "x\n[DB]\nDatabase=other.sq3"): refused, and the file keeps what it held.
TEST_F(IniFileTest, ValueWithALineBreakIsRefusedAndChangesNothing)
{
    core::IniFile ini = load("[Stückliste]\nDatei1=/a.csv\n");
    for (const QString& value :
         {QStringLiteral("/b.csv\n[DB]\nDatabase=other.sq3"), QStringLiteral("/b.csv\r"), QStringLiteral("\n")}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_FALSE(core::IniFile::holdsOnOneLine(value));
        EXPECT_THROW(ini.writeString("Stückliste", "Datei1", value), std::invalid_argument);
        EXPECT_THROW(ini.writeString("Stückliste", "Datei2", value), std::invalid_argument);
        EXPECT_EQ(ini.text(), "[Stückliste]\nDatei1=/a.csv\n");
    }
    EXPECT_THROW(ini.writeString("DB\n[X]", "Database", "a"), std::invalid_argument);
    EXPECT_TRUE(core::IniFile::holdsOnOneLine(QStringLiteral("/Platinen/Tab\there.csv")));
}

TEST_F(IniFileTest, NewFileUsesLineFeedsAndUnwritablePlaceIsReported)
{
    core::IniFile fresh(folder.filePath("neu.ini"));
    fresh.writeString("Programm", "Version", "0.0.10814");
    EXPECT_EQ(fresh.text(), "[Programm]\nVersion=0.0.10814\n");

    core::IniFile nowhere(folder.filePath("missing/folder/x.ini"));
    nowhere.writeString("A", "b", "c");
    EXPECT_FALSE(nowhere.updateFile());
    EXPECT_FALSE(nowhere.errorString().isEmpty());
}

namespace {

QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

unsigned modeOf(const QString& fileName)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// An older file written in Windows-1252: umlauts, the euro sign and a byte the code page leaves undefined.
const QByteArray Cp1252File = "[Bauteil]\r\nDefHanbuchDir=H:\\Datenbl\xE4tter\r\n"
                              "; Preis in \x80, Gr\xF6\xDF"
                              "e \x81\r\n[DB]\r\nUser=M\xFCller\r\n";

} // namespace

TEST_F(IniFileTest, WindowsCodePageFileIsReadAndWrittenBackInItsOwnEncoding)
{
    putBytes(folder.iniFile(), Cp1252File);
    core::IniFile ini(folder.iniFile());
    EXPECT_EQ(ini.readString("Bauteil", "DefHanbuchDir", "d"), "H:\\Datenblätter");
    EXPECT_EQ(ini.readString("DB", "User", "d"), "Müller");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(bytesOf(folder.iniFile()), Cp1252File);

    ini.writeString("DB", "Password", "Grüße€");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(bytesOf(folder.iniFile()), Cp1252File + "Password=Gr\xFC\xDF"
                                                      "e\x80\r\n");
    EXPECT_EQ(core::IniFile(folder.iniFile()).readString("DB", "Password", "d"), "Grüße€");
}

// A character the code page lacks turns the whole file into UTF-8 rather than into question marks.
TEST_F(IniFileTest, ValueTheCodePageCannotHoldMakesTheFileUtf8)
{
    putBytes(folder.iniFile(), Cp1252File);
    core::IniFile ini(folder.iniFile());
    ini.writeString("Programm", "Caption", "Labor Ω");
    ASSERT_TRUE(ini.updateFile());
    const core::IniFile again(folder.iniFile());
    EXPECT_EQ(again.readString("Programm", "Caption", "d"), "Labor Ω");
    EXPECT_EQ(again.readString("Bauteil", "DefHanbuchDir", "d"), "H:\\Datenblätter");
    EXPECT_EQ(again.readString("DB", "User", "d"), "Müller");
}

namespace {

struct WrittenBack
{
    const char* name;
    QByteArray bytes;
    const char* section; // with a key whose value the file keeps
    const char* key;
    QString value;
};

class WindowsCodePageWrittenBack : public IniFileTest, public ::testing::WithParamInterface<WrittenBack>
{
};

} // namespace

// Whatever bytes made the file Windows-1252, the next start reads what this one wrote: a byte order mark stays
// a mark, and bytes that would form UTF-8 once the only other non-ASCII bytes were overwritten do not.
TEST_P(WindowsCodePageWrittenBack, ReadsAsTheSameTextAtTheNextStart)
{
    putBytes(folder.iniFile(), GetParam().bytes);
    core::IniFile ini(folder.iniFile());
    EXPECT_EQ(ini.readString(GetParam().section, GetParam().key, "d"), GetParam().value);
    ini.writeString("DB", "Protocol", "sqlite-3");
    ASSERT_TRUE(ini.updateFile());

    const core::IniFile again(folder.iniFile());
    EXPECT_EQ(again.text(), ini.text());
    EXPECT_EQ(again.readString("DB", "Protocol", "d"), "sqlite-3");
    EXPECT_EQ(again.readString(GetParam().section, GetParam().key, "d"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WindowsCodePageWrittenBack,
    ::testing::Values(
        WrittenBack{"BomBeforeCodePageBytes", "\xEF\xBB\xBF[DB]\r\nUser=M\xFCller\r\n", "DB", "User", "Müller"},
        WrittenBack{"BomAndADuplicateSection",
                    "\xEF\xBB\xBF[DB]\r\n[Programm]\nVersion=1\n\n[DB]\nProtocol=my\xEF[\xEF"
                    "0.1\nPort=7\n",
                    "Programm", "Version", "1"},
        WrittenBack{"CodePageBytesThatLookLikeUtf8", "[DB]\nHost=\xC3\xA4\nProtocol=\xFF\n", "DB", "Host", "Ã¤"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct MixedEndings
{
    const char* name;
    QString content;
    QString written; // after writing [DB] Port=3306
};

class MixedEndingsTest : public IniFileTest, public ::testing::WithParamInterface<MixedEndings>
{
};

} // namespace

// Every line ends at LF whether a CR precedes it or not, and the file is written with the ending most of its
// lines had.
TEST_P(MixedEndingsTest, SplitsAtEveryLineFeedAndWritesThePrevailingEnding)
{
    core::IniFile ini = load(GetParam().content);
    EXPECT_EQ(ini.readString("DB", "Protocol", "d"), "sqlite-3");
    EXPECT_EQ(ini.readString("DB", "Database", "d"), "lager.sq3");
    ini.writeInteger("DB", "Port", 3306);
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(ProgramFolder::readFile(folder.iniFile()), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MixedEndingsTest,
    ::testing::Values(
        MixedEndings{"MostlyCrLf", "[Programm]\r\nVersion=1\r\n[DB]\nProtocol=sqlite-3\nDatabase=lager.sq3\r\n",
                     "[Programm]\r\nVersion=1\r\n[DB]\r\nProtocol=sqlite-3\r\nDatabase=lager.sq3\r\nPort=3306\r\n"},
        MixedEndings{"MostlyLf", "[DB]\nProtocol=sqlite-3\r\nDatabase=lager.sq3\n",
                     "[DB]\nProtocol=sqlite-3\nDatabase=lager.sq3\nPort=3306\n"},
        MixedEndings{"LastLineUnended", "[DB]\r\nProtocol=sqlite-3\nDatabase=lager.sq3",
                     "[DB]\r\nProtocol=sqlite-3\r\nDatabase=lager.sq3\r\nPort=3306\r\n"},
        MixedEndings{"LastLineEndsInCr", "[DB]\nProtocol=sqlite-3\nDatabase=lager.sq3\r",
                     "[DB]\nProtocol=sqlite-3\nDatabase=lager.sq3\nPort=3306\n"},
        MixedEndings{"StrayCrBeforeLineEnd", "[DB]\r\r\nProtocol=sqlite-3\r\nDatabase=lager.sq3\r\r",
                     "[DB]\r\nProtocol=sqlite-3\r\nDatabase=lager.sq3\r\nPort=3306\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An older file made readable by everybody (as the first start scripts once did) is made private when written.
TEST_F(IniFileTest, NewFileAndARewrittenFileAreReadableByTheirOwnerOnly)
{
    core::IniFile fresh(folder.iniFile());
    fresh.writeString("DB", "Password", "geheim");
    ASSERT_TRUE(fresh.updateFile());
    EXPECT_EQ(modeOf(folder.iniFile()), 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(folder.iniFile()).constData(), 0644), 0);
    core::IniFile existing(folder.iniFile());
    existing.writeString("DB", "User", "werkstatt");
    ASSERT_TRUE(existing.updateFile());
    EXPECT_EQ(modeOf(folder.iniFile()), 0600u);
}

// The new content goes to a new file that replaces the old one by a rename: a second name of the old file
// still sees the old content whole.
TEST_F(IniFileTest, WriteReplacesTheFileInsteadOfOverwritingIt)
{
    folder.writeIni("[DB]\nUser=alt\n");
    const QString otherName = folder.filePath("zweiter-name.ini");
    ASSERT_EQ(::link(QFile::encodeName(folder.iniFile()).constData(), QFile::encodeName(otherName).constData()), 0);
    core::IniFile ini(folder.iniFile());
    ini.writeString("DB", "User", "neu");
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(ProgramFolder::readFile(otherName), "[DB]\nUser=alt\n");
    EXPECT_EQ(ProgramFolder::readFile(folder.iniFile()), "[DB]\nUser=neu\n");
}
