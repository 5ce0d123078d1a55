// Where the file dialogs open: a proposed folder only when it exists here and is not the cache, the last folder
// of each kind of dialog, the user's documents folder; a save dialog's proposed name goes with its folder.
#include "support/ScriptedDialogs.h"
#include "support/UserHome.h"
#include "ui/Dialogs.h"
#include "ui/StartFolders.h"

#include <QDir>
#include <gtest/gtest.h>

using testsupport::ScriptedDialogs;
using testsupport::UserHome;

namespace {

class StartFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialogs = &ScriptedDialogs::install();
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QDir(home.path()).mkpath(QStringLiteral(".cache/teilvorrat"));
        QDir(home.path()).mkpath(QStringLiteral("Platinen"));
    }
    void TearDown() override { ScriptedDialogs::uninstall(); }
    QString at(const QString& name) const { return QDir::cleanPath(home.filePath(name)); }

    UserHome home;
    ScriptedDialogs* dialogs = nullptr;
};

} // namespace

TEST_F(StartFoldersTest, AProposedFolderCountsOnlyWhereItExistsAndIsNotTheCache)
{
    EXPECT_EQ(ui::StartFolders::documents(), at("Documents"));
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("H:\\Teilvorrat"), at("Documents")}, // a Windows folder of the INI's default
        {QStringLiteral("/gibt/es/nicht"), at("Documents")},
        {QStringLiteral("."), at("Documents")}, // no file chosen yet: the working folder says nothing
        {QString(), at("Documents")},
        {at(".cache/teilvorrat"), at("Documents")},
        {at("Platinen"), at("Platinen")},
    };
    for (const auto& [proposed, expected] : cases)
        EXPECT_EQ(ui::StartFolders::forOpening(QStringLiteral("Stückliste öffnen"), proposed), expected)
            << proposed.toStdString();
}

TEST_F(StartFoldersTest, WithoutADocumentsFolderTheHomeFolder)
{
    QDir(at("Documents")).removeRecursively();
    EXPECT_EQ(ui::StartFolders::documents(), QDir::homePath());
}

TEST_F(StartFoldersTest, EachKindOfDialogRemembersItsLastFolder)
{
    dialogs->answerFile(at("Platinen") + "/blinker.csv");
    ui::Dialogs::openFileName(QStringLiteral("Stückliste öffnen"), QStringLiteral("."), QString());
    dialogs->answerFile(QString());
    ui::Dialogs::openFileName(QStringLiteral("Stückliste öffnen"), QStringLiteral("."), QString());
    dialogs->answerPicture(QString());
    ui::Dialogs::openPictureName(QStringLiteral("Vorhandenes Bild auswählen"), QString());
    ASSERT_EQ(dialogs->calls().size(), 3u);
    EXPECT_EQ(dialogs->calls()[0].folder, at("Documents"));
    EXPECT_EQ(dialogs->calls()[1].folder, at("Platinen"));
    EXPECT_EQ(dialogs->calls()[2].folder, at("Documents")); // another kind has its own
}

// The print-out folder of an installed program is the hidden cache: a save never proposes it, and the proposed
// name moves with the folder; once the user saved somewhere, that folder is proposed.
TEST_F(StartFoldersTest, SavingNeverProposesTheCache)
{
    const QString cache = at(".cache/teilvorrat");
    dialogs->answerFile(at("Platinen") + "/Kiste.csv");
    ui::Dialogs::saveFileName(QStringLiteral("Als CSV speichern"), cache, cache + "/Kiste.csv", QString());
    dialogs->answerFile(QString());
    ui::Dialogs::saveFileName(QStringLiteral("Als CSV speichern"), cache, cache + "/Bauteile.csv", QString());
    ASSERT_EQ(dialogs->calls().size(), 2u);
    EXPECT_EQ(dialogs->calls()[0].folder, at("Documents"));
    EXPECT_EQ(dialogs->calls()[0].fileName, at("Documents") + "/Kiste.csv");
    EXPECT_EQ(dialogs->calls()[1].folder, at("Platinen"));
    EXPECT_EQ(dialogs->calls()[1].fileName, at("Platinen") + "/Bauteile.csv");
}
