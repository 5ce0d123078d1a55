// The configuration file held in memory.
#include "core/IniFile.h"
#include "support/ProgramFolder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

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

TEST_F(IniFileTest, NewFileUsesLineFeedsAndUnwritablePlaceIsReported)
{
    core::IniFile fresh(folder.filePath("neu.ini"));
    fresh.writeString("Programm", "Version", "0.0.10814");
    EXPECT_EQ(fresh.text(), "[Programm]\nVersion=0.0.10814\n");

    core::IniFile nowhere(folder.filePath("missing/folder/x.ini"));
    nowhere.writeString("A", "b", "c");
    EXPECT_FALSE(nowhere.updateFile());
}
