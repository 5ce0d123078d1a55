// A component's datasheet and a supplier's web site, opened from the real main window with the programs of
// the desktop sandbox (see support/DesktopSandbox.h).

#include "core/DefHanbuchDir.h"
#include "desktop/DocumentLinks.h"
#include "editing/ComponentPage.h"
#include "support/DesktopSandbox.h"
#include "support/MainWindowFixture.h"
#include "ui/DBEdit.h"
#include "ui/StartFolders.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testsupport::DesktopSandbox;
using testsupport::MainWindowFixture;

TEST(DocumentLinks, AWebAddressGetsHttpUnlessItHasAWebScheme)
{
    const std::pair<const char*, const char*> cases[] = {
        {"www.x.de", "http://www.x.de"},         {"http://x.de", "http://x.de"},
        {"HTTP://x.de", "HTTP://x.de"},          {"hTtP://x.de/a b", "hTtP://x.de/a b"},
        {"https://x.de", "https://x.de"},        {"HTTPS://x.de", "HTTPS://x.de"},
        {"ftp://x.de", "http://ftp://x.de"},     {"http:/x.de", "http://http:/x.de"},
        {"httpx://x.de", "http://httpx://x.de"}, {"http", "http://http"},
    };
    for (const auto& [internet, opened] : cases)
        EXPECT_EQ(desktop::DocumentLinks::webAddress(QString::fromUtf8(internet)), QString::fromUtf8(opened))
            << internet;
}

TEST(DocumentLinks, TheFolderPartEndsAtTheLastSeparatorOrDriveColon)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/daten/blatt/bc547.pdf", "/daten/blatt/"},
        {"H:\\Teilvorrat\\bc547.pdf", "H:\\Teilvorrat\\"},
        {"H:bc547.pdf", "H:"},
        {"bc547.pdf", ""},
        {"/daten/", "/daten/"},
        {"", ""},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(desktop::DocumentLinks::folderPart(QString::fromUtf8(path)), QString::fromUtf8(folder)) << path;
}

namespace {

class DocumentLinksTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
        desktop().forgetLaunches();
    }
    static DesktopSandbox& desktop() { return DesktopSandbox::instance(); }
    db::Dataset& qBauteil() { return frm().qBauteil; }
    QAbstractButton* button(const char* name) { return frm().findChild<QAbstractButton*>(QString::fromUtf8(name)); }

    // Stores the component's datasheet as the record buttons would.
    void storeHandbuch(const QString& handbuch)
    {
        qBauteil().edit();
        qBauteil().fieldByName(QStringLiteral("Handbuch")).setAsString(handbuch);
        qBauteil().post();
    }
    QString existingFile(const QString& name)
    {
        const QString path = folder().filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
};

} // namespace

TEST_F(DocumentLinksTest, TheDatasheetOpensWithTheProgramOfItsExtensionOrAsWebAddress)
{
    const QString pdf = existingFile(QStringLiteral("BC547 Datenblatt (Rev. 2).pdf"));
    const QString noExtension = existingFile(QStringLiteral("LIESMICH"));
    const QString text = existingFile(QStringLiteral("notiz.txt"));
    const std::pair<QString, QStringList> cases[] = {
        {pdf, {"pdf", pdf}},
        {noExtension, {"html", noExtension}},
        {text, {"plain"}},
        {QStringLiteral("https://example.com/bc547.pdf"), {"html", "https://example.com/bc547.pdf"}},
        {QStringLiteral("www.example.com/bc547.pdf"), {"html", "http://www.example.com/bc547.pdf"}},
        {folder().filePath(QStringLiteral("fehlt.pdf")), {"html", folder().filePath(QStringLiteral("fehlt.pdf"))}},
        {folder().path(), {"html", QDir::cleanPath(folder().path())}},
        {QStringLiteral("--new-instance"), {"html", "http://--new-instance"}}, // never an option
        {QStringLiteral("-P profil x.pdf"), {"html", "http://-P%20profil%20x.pdf"}},
    };
    for (const auto& [handbuch, arguments] : cases) {
        storeHandbuch(handbuch);
        ASSERT_TRUE(button("spHandbuchExec")->isEnabled());
        button("spHandbuchExec")->click();
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << handbuch.toStdString();
        EXPECT_EQ(launches[0], arguments) << handbuch.toStdString();
    }
}

// The datasheet's folder, else DefHanbuchDir, where they exist on this system; else the folder last chosen in
// this dialog, else the documents folder. "H:\Teilvorrat" never opens a dialog at "/" with the name typed in.
TEST_F(DocumentLinksTest, TheFileDialogOpensInAnExistingDatasheetOrDefaultFolder)
{
    QTemporaryDir sheets, defaults;
    const QString sheetsFolder = sheets.path() + "/";
    const QString documents = ui::StartFolders::documents();
    const QString savedDefault = core::DefHanbuchDir;
    struct Case
    {
        QString defHanbuchDir;
        QString handbuch;
        QString folder;
    };
    const Case cases[] = {
        {QStringLiteral("H:\\Teilvorrat"), QString(), documents},
        {defaults.path(), QString(), defaults.path()},
        {defaults.path(), sheetsFolder + "bc547.pdf", sheetsFolder},
        {QStringLiteral("H:\\Teilvorrat"), QStringLiteral("/daten/blatt/bc547.pdf"), documents},
        {defaults.path(), QStringLiteral("bc547.pdf"), defaults.path()},
    };
    for (const Case& c : cases) {
        core::DefHanbuchDir = c.defHanbuchDir;
        storeHandbuch(c.handbuch);
        dialogs().answerFile(QString()); // cancelled
        button("spHandbuch")->click();
        const auto& call = dialogs().calls().back();
        EXPECT_EQ(call.caption, QStringLiteral("Vorhandene Datei auswählen"));
        EXPECT_EQ(call.folder, c.folder) << c.handbuch.toStdString();
        EXPECT_EQ(call.fileName, c.handbuch);
        EXPECT_EQ(qBauteil().state(), db::DatasetState::Browse);
        EXPECT_EQ(qBauteil().fieldByName(QStringLiteral("Handbuch")).asString(), c.handbuch);
    }
    // A file chosen once: its folder is where the dialog opens next while nothing better exists.
    core::DefHanbuchDir = QStringLiteral("H:\\Teilvorrat");
    storeHandbuch(QString());
    dialogs().answerFile(sheetsFolder + "bc547.pdf");
    button("spHandbuch")->click();
    qBauteil().cancel();
    dialogs().answerFile(QString());
    button("spHandbuch")->click();
    EXPECT_EQ(dialogs().calls().back().folder, sheets.path());
    core::DefHanbuchDir = savedDefault;
}

TEST_F(DocumentLinksTest, AChosenFileWaitsInTheRecordForSaveOrAbort)
{
    const QString chosen = existingFile(QStringLiteral("bc547.pdf"));
    dialogs().answerFile(chosen);
    button("spHandbuch")->click();
    EXPECT_EQ(qBauteil().state(), db::DatasetState::Edit);
    EXPECT_EQ(frm().tabBauteil->DBEdit25->text(), chosen);
    EXPECT_TRUE(button("spBSave")->isEnabled());
    EXPECT_TRUE(button("spHandbuchExec")->isEnabled());
    db::Dataset stored(checkDB(), QStringLiteral("qStored"), true);
    stored.setSql(QStringLiteral("SELECT Handbuch FROM bauteil"));
    stored.open();
    EXPECT_TRUE(stored.field(0).isNull());

    button("spBSave")->click();
    stored.close();
    stored.open();
    EXPECT_EQ(stored.field(0).asString(), chosen);
}

TEST_F(DocumentLinksTest, APathLongerThanTheFieldIsRefusedInGermanAndTheRecordStaysAsItWas)
{
    storeHandbuch(QStringLiteral("/daten/bc547.pdf"));
    const QString tooLong = QStringLiteral("/daten/") + QString(240, u'x') + QStringLiteral("/blatt.pdf");
    ASSERT_EQ(tooLong.size(), 257);
    dialogs().answerFile(tooLong);
    button("spHandbuch")->click();
    const QStringList log = logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().contains(QStringLiteral("Datei nicht als Handbuch übernommen: ihr Pfad hat 257 Zeichen, "
                                                    "das Feld Handbuch fasst höchstens 250.")))
        << log.first().toStdString();
    EXPECT_EQ(qBauteil().state(), db::DatasetState::Browse);
    EXPECT_EQ(frm().tabBauteil->DBEdit25->text(), QStringLiteral("/daten/bc547.pdf"));

    const QString fits = QStringLiteral("/daten/") + QString(233, u'x') + QStringLiteral("/blatt.pdf");
    ASSERT_EQ(fits.size(), 250);
    dialogs().answerFile(fits);
    button("spHandbuch")->click();
    EXPECT_EQ(qBauteil().state(), db::DatasetState::Edit);
    EXPECT_EQ(frm().tabBauteil->DBEdit25->text(), fits);
}

TEST_F(DocumentLinksTest, TheWebButtonOpensTheSuppliersAddress)
{
    const std::pair<const char*, const char*> cases[] = {
        {"www.x.de", "http://www.x.de"},
        {"HTTP://x.de", "HTTP://x.de"},
        {"https://x.de", "https://x.de"},
        {"ftp://x.de", "http://ftp://x.de"},
    };
    for (const auto& [internet, opened] : cases)
        checkDB().exec(QStringLiteral("INSERT INTO adr (Bezeichnung, Internet) VALUES (:i, :i)"),
                       {{QStringLiteral("i"), QString::fromUtf8(internet)}});
    checkDB().exec(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('ohne Adresse')"));
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    for (const auto& [internet, opened] : cases) {
        ASSERT_TRUE(frm().qAdr.locate(QStringLiteral("Bezeichnung"), QString::fromUtf8(internet)));
        button("spInternet")->click();
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << internet;
        EXPECT_EQ(launches[0], QStringList({"html", QString::fromUtf8(opened)})) << internet;
    }

    ASSERT_TRUE(frm().qAdr.locate(QStringLiteral("Bezeichnung"), QStringLiteral("ohne Adresse")));
    EXPECT_FALSE(button("spInternet")->isEnabled());
    button("spInternet")->setEnabled(true); // the handler itself declines an empty address too
    button("spInternet")->click();
    EXPECT_TRUE(desktop().takeAllLaunches(0).empty());
}
