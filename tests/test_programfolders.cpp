// Where the program keeps the files it writes: beside itself in a folder it can write to, in the user's own
// folders by the XDG base directory rules when it is installed where users cannot write.
#include "core/ProgramFolders.h"
#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "reports/ExportFile.h"
#include "reports/PrintButtons.h"
#include "support/ProgramFolder.h"
#include "support/UserHome.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using core::ProgramFolders;
using Kind = ProgramFolders::Kind;
using testsupport::ProgramFolder;
using testsupport::ReadOnlyFolder;
using testsupport::UserHome;

namespace {

// Qt also reports what the current user may do, in separate flags. Masking with the owner, group
// and other bits keeps those out, so a mode can be compared for equality.
constexpr QFile::Permissions EveryMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                         QFile::ExeOther;
// Mode 0700: everything for the owner, nothing for group and others.
constexpr QFile::Permissions Private = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QFile::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) & EveryMode;
}

// Hidden entries are included because the default user folders start with a dot. An empty result
// therefore means that the folder really holds nothing.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(ProgramFolders, AWritableProgramFolderKeepsEverythingBesideTheProgram)
{
    UserHome home;
    ProgramFolder folder;
    ASSERT_TRUE(ProgramFolders::besideProgram());
    EXPECT_EQ(ProgramFolders::path(Kind::Configuration), folder.path());
    EXPECT_EQ(ProgramFolders::path(Kind::PrintOuts), folder.path());
    EXPECT_EQ(ProgramFolders::path(Kind::Log), folder.logDir());
    // The database is the exception: its folder is the current directory, not the program's. A
    // relative file name is returned unchanged, and the system resolves it against that same
    // directory.
    EXPECT_EQ(ProgramFolders::path(Kind::Database), QDir::currentPath() + '/');
    EXPECT_EQ(ProgramFolders::databaseFile(QStringLiteral("Teilvorrat.sq3")), "Teilvorrat.sq3");

    // path only names a folder, while made also creates it. The log folder must exist after this
    // call, and the user's home must still be empty.
    EXPECT_EQ(ProgramFolders::made(Kind::Log), folder.logDir());
    EXPECT_TRUE(QFileInfo(folder.logDir()).isDir());
    EXPECT_EQ(entriesOf(home.path()), QStringList()) << "nothing goes to the user's folders";
}

namespace {
// One kind of file with the environment variable that names its base folder and the folder used
// when that variable doesn't count.
struct UserFolderCase
{
    Kind kind;
    const char* variable;
    const char* fallback; // below the home folder
};
class UserFolderTest : public ::testing::TestWithParam<UserFolderCase>
{
};
} // namespace

// A variable that is unset, empty or relative counts as unset; asking for the folder makes nothing.
TEST_P(UserFolderTest, AReadOnlyProgramFolderUsesTheVariableOrItsDefault)
{
    const UserFolderCase& c = GetParam();
    UserHome home;
    ProgramFolder folder;
    ReadOnlyFolder readOnly(folder.path());
    ASSERT_FALSE(ProgramFolders::besideProgram());

    // With Kind::Log, for example, the expected folder is .local/state/teilvorrat/ below the home
    // folder. This first check covers the unset variable; the loop covers the empty and the
    // relative one.
    const QString fallback = home.filePath(c.fallback) + "/teilvorrat/";
    EXPECT_EQ(ProgramFolders::path(c.kind), fallback);
    for (const char* ignored : {"", "relativ/ordner"}) {
        qputenv(c.variable, ignored);
        EXPECT_EQ(ProgramFolders::path(c.kind), fallback) << c.variable << "=" << ignored;
    }
    // An absolute value replaces the base folder only; the program's own subfolder is still
    // appended to it.
    qputenv(c.variable, home.filePath(QStringLiteral("woanders")).toUtf8());
    EXPECT_EQ(ProgramFolders::path(c.kind), home.filePath(QStringLiteral("woanders/teilvorrat/")));
    // All the calls above only asked for names, so neither the home nor the program folder may
    // have gained an entry.
    EXPECT_EQ(entriesOf(home.path()), QStringList());
    EXPECT_EQ(entriesOf(folder.path()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UserFolderTest,
                         ::testing::Values(UserFolderCase{Kind::Configuration, "XDG_CONFIG_HOME", ".config"},
                                           UserFolderCase{Kind::Log, "XDG_STATE_HOME", ".local/state"},
                                           UserFolderCase{Kind::PrintOuts, "XDG_CACHE_HOME", ".cache"},
                                           UserFolderCase{Kind::Database, "XDG_DATA_HOME", ".local/share"}));

// Made when first needed, readable by the user alone, and so is every folder above it that had to be made; a
// folder that was there keeps its mode.
TEST(ProgramFolders, AUserFolderIsMadePrivateWithTheFoldersAboveIt)
{
    UserHome home;
    ProgramFolder folder;
    ReadOnlyFolder readOnly(folder.path());
    const QString local = home.filePath(QStringLiteral(".local"));
    // Mode 0755, chosen to differ from Private. If making the subfolders also tightened the
    // existing .local, the last mode check would show it.
    const QFile::Permissions open = Private | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QDir().mkdir(local, open));

    // Two levels are missing here, state and teilvorrat, and this one call has to make both. Each
    // is checked for the private mode separately, since the upper one is created only on the way
    // to the lower.
    EXPECT_EQ(ProgramFolders::made(Kind::Log), local + "/state/teilvorrat/");
    EXPECT_EQ(modeOf(local + "/state"), Private);
    EXPECT_EQ(modeOf(local + "/state/teilvorrat"), Private);
    EXPECT_EQ(modeOf(local), open);
    EXPECT_EQ(entriesOf(folder.path()), QStringList());
}

TEST(ProgramFolders, ARelativeDatabaseGoesToTheUsersDataFolderAnAbsoluteOneStays)
{
    UserHome home;
    ProgramFolder folder;
    ReadOnlyFolder readOnly(folder.path());
    const QString data = home.filePath(QStringLiteral(".local/share/teilvorrat"));
    // The absolute path comes first on purpose: the check after it shows that no data folder was
    // made for it. The relative name then creates that folder, so the two calls can't be swapped.
    EXPECT_EQ(ProgramFolders::databaseFile(QStringLiteral("/srv/teile.sq3")), "/srv/teile.sq3");
    EXPECT_FALSE(QFileInfo::exists(data));
    EXPECT_EQ(ProgramFolders::databaseFile(QStringLiteral("Teilvorrat.sq3")), data + "/Teilvorrat.sq3");
    EXPECT_EQ(modeOf(data), Private);
}

TEST(ProgramFolders, APrintOutGoesToTheUsersCacheFolder)
{
    UserHome home;
    ProgramFolder folder;
    ReadOnlyFolder readOnly(folder.path());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("zwischenspeicher")).toUtf8());
    // The title becomes the file name with .htm added. Asking for the name also creates the
    // folder, which the mode check confirms: a missing folder would have no permissions at all.
    EXPECT_EQ(reports::PrintButtons::fileFor(QStringLiteral("Kiste")),
              home.filePath(QStringLiteral("zwischenspeicher/teilvorrat/Kiste.htm")));
    EXPECT_EQ(modeOf(home.filePath(QStringLiteral("zwischenspeicher/teilvorrat"))), Private);
}

namespace {
// The usual umask, which leaves new files readable by every local user unless the program says otherwise.
class OpenUmask
{
public:
    OpenUmask() : FSaved(umask(022)) {}
    ~OpenUmask() { umask(FSaved); }
    OpenUmask(const OpenUmask&) = delete;
    OpenUmask& operator=(const OpenUmask&) = delete;

private:
    mode_t FSaved;
};
} // namespace

// Beside the program (a home-folder installation, the build folder) the folder itself is open to every local
// user: what the program makes there (the log folder and its files, the print-outs, a new SQLite database with its
// journal) is readable by the user alone. A file that was there keeps its mode.
TEST(ProgramFolders, WhatTheProgramMakesBesideItselfIsPrivate)
{
    UserHome home;
    ProgramFolder folder;
    OpenUmask openUmask;
    ASSERT_TRUE(ProgramFolders::besideProgram());
    const QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;

    const QString log = ProgramFolders::made(Kind::Log);
    EXPECT_EQ(modeOf(log), Private);
    ASSERT_TRUE(uErrMessages::AppendLine(log + "250101 Log.txt", QStringLiteral("Start program")));
    EXPECT_EQ(modeOf(log + "250101 Log.txt"), privateFile);

    reports::ExportFile printOut(reports::PrintButtons::fileFor(QStringLiteral("Kiste")));
    printOut.add(QStringLiteral("<html></html>"));
    printOut.commit();
    EXPECT_EQ(modeOf(folder.filePath(QStringLiteral("Kiste.htm"))), privateFile);

    const QString database = folder.filePath(QStringLiteral("Teilvorrat.sq3"));
    {
        db::Connection connection;
        connection.protocol = QStringLiteral("sqlite-3");
        connection.database = database;
        connection.connect();
        connection.exec(QStringLiteral("CREATE TABLE t (x INTEGER)"));
        connection.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    EXPECT_EQ(modeOf(database), privateFile);

    const QString shared = folder.filePath(QStringLiteral("Gemeinsam.sq3"));
    ASSERT_TRUE(QFile(shared).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::setPermissions(shared, privateFile | QFile::ReadGroup | QFile::WriteGroup));
    {
        db::Connection connection;
        connection.protocol = QStringLiteral("sqlite-3");
        connection.database = shared;
        connection.connect();
        connection.exec(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    }
    EXPECT_EQ(modeOf(shared), privateFile | QFile::ReadGroup | QFile::WriteGroup);
}
