// The window's menu: the user's guide on F1, "Über Teilvorrat", and the demo workshop opened beside the user's
// own database without touching it.
#include "app/GuideWindow.h"
#include "db/Rows.h"
#include "demo/DemoFile.h"
#include "support/DesktopSandbox.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/UserHome.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class HelpMenuTest : public MainWindowFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }
    QAction* entry(const char* name)
    {
        auto* action = frm().findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
};

class DemoEntryTest : public HelpMenuTest
{
};

QImage imageOf(const QVariant& resource)
{
    return resource.typeId() == QMetaType::QImage ? resource.value<QImage>() : QImage::fromData(resource.toByteArray());
}

} // namespace

// F1 and "Hilfe → Benutzerhandbuch" open the German guide, built into the program, with its pictures scaled to
// the window; a second F1 shows the same window again.
TEST_P(HelpMenuTest, F1OpensTheGermanGuideWithItsPictures)
{
    EXPECT_EQ(frm().mnHilfe->title(), "&Hilfe");
    EXPECT_EQ(entry("mnHandbuch")->text(), "&Benutzerhandbuch");
    EXPECT_EQ(entry("mnHandbuch")->shortcut(), QKeySequence(Qt::Key_F1));
    QTest::keyClick(frm().pgMain, Qt::Key_F1);
    auto* guide = frm().findChild<GuideWindow*>(QStringLiteral("frmHandbuch"));
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    const QString text = guide->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Teilvorrat: Benutzerhandbuch"))) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ein typischer Tag")));
    int pictures = 0;
    for (QTextBlock block = guide->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat()) {
                const QString name = fragment.fragment().charFormat().toImageFormat().name();
                const QImage picture = imageOf(guide->loadResource(QTextDocument::ImageResource, QUrl(name)));
                EXPECT_FALSE(picture.isNull()) << name.toStdString();
                EXPECT_LE(picture.width(), 880) << name.toStdString();
                ++pictures;
            }
    EXPECT_GE(pictures, 11);
    // Its frame on the screen, as a small screen (the offscreen one is 800 x 600) has it: never below its edge.
    const QRect screen = guide->screen()->availableGeometry();
    EXPECT_LE(guide->frameGeometry().height(), screen.height());
    EXPECT_LE(guide->frameGeometry().width(), screen.width());

    guide->close();
    entry("mnHandbuch")->trigger();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(frm().findChildren<GuideWindow*>().size(), 1);
}

// "Über Teilvorrat" names the version, the database in use and the folders, never the password.
TEST_P(HelpMenuTest, AboutNamesVersionDatabaseAndFolders)
{
    dialogs().answer(ui::mbOK);
    entry("mnAbout")->trigger();
    ASSERT_EQ(dialogs().calls().size(), 1u);
    const ScriptedDialogs::Call& about = dialogs().calls().front();
    EXPECT_EQ(about.caption, "Über Teilvorrat");
    EXPECT_TRUE(about.text.startsWith(QStringLiteral("Teilvorrat V0.0.10814\n"))) << about.text.toStdString();
    EXPECT_TRUE(about.text.contains(QStringLiteral("Konfigurationsdatei: ") + folder().iniFile()));
    EXPECT_TRUE(about.text.contains(QStringLiteral("Log: ") + folder().logDir()));
    EXPECT_TRUE(about.text.contains(QStringLiteral("Ausdrucke: ") + folder().path()));
    if (GetParam() == Engine::Sqlite) {
        EXPECT_TRUE(about.text.contains(QStringLiteral("Datenbank: SQLite-Datei ") +
                                        QFileInfo(frm().DB.database).absoluteFilePath()));
    } else {
        EXPECT_TRUE(about.text.contains(QStringLiteral("Datenbank: Server %1@").arg(frm().DB.user)));
        EXPECT_TRUE(about.text.contains(QStringLiteral("(verbunden mit ") + frm().DB.serverName()));
        EXPECT_FALSE(about.text.contains(frm().DB.password));
    }
}

// The demo is made once in a folder of its own and opened for this run; the user's database keeps its rows and
// the configuration file keeps naming it. What the user changes in the demo is still there the next time.
TEST_P(DemoEntryTest, OpensTheDemoOnceWithoutTouchingTheUsersDatabase)
{
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('Eigenes Bauteil')"));
    const QString iniBefore = folder().readIni();
    EXPECT_EQ(entry("mnDemo")->text(), "&Demo-Werkstatt öffnen");
    entry("mnDemo")->trigger();

    const QString demo = folder().filePath(QStringLiteral("Demo-Werkstatt/Demo.sq3"));
    ASSERT_EQ(frm().DB.database, demo);
    ASSERT_TRUE(frm().DB.connected()) << frm().PendingErrors.toStdString();
    EXPECT_TRUE(frm().DB.isSqlite());
    EXPECT_GT(frm().qBauteil.recordCount(), 100);
    EXPECT_TRUE(QFileInfo(folder().filePath(QStringLiteral("Demo-Werkstatt/Datenblätter"))).isDir());
    EXPECT_EQ(db::queryValue(checkDB(), QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), 1);
    EXPECT_EQ(folder().readIni(), iniBefore);
    EXPECT_EQ(frm().stBar->currentMessage(), QStringLiteral("Demo-Werkstatt geöffnet: ") + demo);

    // ">>" opens the demo's datasheet, found beside the demo's database, from wherever the program runs.
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("NE555P")));
    const QString datasheet = frm().qBauteil.fieldByName(QStringLiteral("Handbuch")).asString();
    ASSERT_TRUE(datasheet.startsWith(QStringLiteral("Datenblätter/"))) << datasheet.toStdString();
    DesktopSandbox::instance().forgetLaunches();
    frm().findChild<QAbstractButton*>(QStringLiteral("spHandbuchExec"))->click();
    EXPECT_EQ(DesktopSandbox::instance().takeLaunches(1),
              std::vector<QStringList>({{"html", folder().filePath(QStringLiteral("Demo-Werkstatt/")) + datasheet}}));

    frm().DB.exec(QStringLiteral("UPDATE bauteil SET Bezeichnung = 'Geändert in der Demo' WHERE ID = 1"));
    entry("mnDemo")->trigger();
    ASSERT_TRUE(frm().DB.connected());
    EXPECT_EQ(db::queryValue(frm().DB,
                             QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = 'Geändert in der Demo'"))
                  .toInt(),
              1);
    EXPECT_EQ(db::queryValue(checkDB(), QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), 1);
}

// Input not saved yet is asked about first; "Abbrechen" keeps the user's database and the input.
TEST_P(DemoEntryTest, AsksAboutPendingInputFirst)
{
    const QString own = frm().DB.database;
    frm().qAdr.append();
    frm().qAdr.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Reichelt"));
    dialogs().answer(ui::mbCancel);
    entry("mnDemo")->trigger();
    ASSERT_EQ(dialogs().calls().size(), 1u);
    EXPECT_EQ(dialogs().calls().front().caption, "Änderungen speichern?");
    EXPECT_EQ(frm().DB.database, own);
    EXPECT_TRUE(frm().qAdr.editing());
    frm().qAdr.cancel();
}

// Installed for everyone (a program folder the user cannot write), the demo goes to the user's data folder;
// beside the program, to a folder beside it.
TEST(DemoEntryFolders, BesideTheProgramOrInTheUsersDataFolder)
{
    UserHome home;
    ProgramFolder folder;
    EXPECT_EQ(demo::demoWorkshopFolder(), folder.filePath(QStringLiteral("Demo-Werkstatt/")));
    ReadOnlyFolder readOnly(folder.path());
    EXPECT_EQ(demo::demoWorkshopFolder(), home.filePath(QStringLiteral(".local/share/teilvorrat/Demo-Werkstatt/")));
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral(".local/share/teilvorrat"))).isDir());
}

INSTANTIATE_TEST_SUITE_P(Engines, HelpMenuTest, ::testing::Values(Engine::Sqlite, Engine::Mysql),
                         [](const auto& info) { return info.param == Engine::Sqlite ? "SQLite" : "MariaDB"; });
INSTANTIATE_TEST_SUITE_P(Engines, DemoEntryTest, ::testing::Values(Engine::Sqlite, Engine::Mysql),
                         [](const auto& info) { return info.param == Engine::Sqlite ? "SQLite" : "MariaDB"; });
