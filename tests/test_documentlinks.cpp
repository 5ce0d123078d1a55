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
#include <QFileInfo>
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

TEST(DocumentLinks, AWebAddressWithoutSchemeHasAHostBeforeItsFirstSlash)
{
    for (const char* web : {"www.x.de", "WWW.reichelt.de/index.html", "ti.com/lit/ds/ne555.pdf", "a.b-c.example.org/x"})
        EXPECT_TRUE(desktop::DocumentLinks::isWebAddressWithoutScheme(QString::fromUtf8(web))) << web;
    for (const char* file : {"ne555.pdf", "Datenblätter/ne555.pdf", "/daten/ne555.pdf", "H:\\Teilvorrat\\x.pdf",
                             "--new-instance", "www", ""})
        EXPECT_FALSE(desktop::DocumentLinks::isWebAddressWithoutScheme(QString::fromUtf8(file))) << file;
}

// The folder part keeps its closing separator, so folder and file name put together give the path
// again. Slash, backslash and drive colon all end a folder: "H:bc547.pdf" gives "H:". A bare name
// gives an empty folder.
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

// The main window with a single component, "BC547", as its current record, and an empty list of
// launched programs. The tests press the window's real buttons and then look at the launches, the
// scripted dialogs or the record.
class DocumentLinksTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Handbuch is left out and so is null, which the test of the waiting file choice relies
        // on.
        checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('BC547')"));
        // The row was inserted past the window's own datasets, so the window has to connect anew
        // to show it. Calling the timer's handler directly does that at once, without waiting for
        // the timer.
        frm().DB.disconnect();
        frm().tmrBackgroundTimer();
        ASSERT_TRUE(frm().DB.connected());
        // Launches are counted per test, so whatever was recorded earlier must not be taken for
        // the first click's result.
        desktop().forgetLaunches();
    }
    static DesktopSandbox& desktop() { return DesktopSandbox::instance(); }
    db::Dataset& qBauteil() { return frm().qBauteil; }
    QAbstractButton* button(const char* name) { return frm().findChild<QAbstractButton*>(QString::fromUtf8(name)); }

    // Stores the component's datasheet as the record buttons would.
    void storeHandbuch(const QString& handbuch)
    {
        // Goes through the window's own dataset, so the buttons and the edit field follow without
        // a reconnect, and the record is back in Browse state afterwards.
        qBauteil().edit();
        qBauteil().fieldByName(QStringLiteral("Handbuch")).setAsString(handbuch);
        qBauteil().post();
    }
    // The file stays empty, as the tests look only at which program starts and with which
    // arguments. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    QString existingFile(const QString& name)
    {
        const QString path = folder().filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
};

} // namespace

// A file with the program of its extension, a web address with the program for web addresses (not the one for
// HTML files, which may take files only), and a file that is not there is said to be missing: no local path, and
// no text that could read as an option, reaches the browser.
TEST_F(DocumentLinksTest, TheDatasheetOpensWithTheProgramOfItsExtensionOrAsWebAddress)
{
    // Blanks and parentheses in the name show that the path reaches the program as one argument,
    // neither split nor altered.
    const QString pdf = existingFile(QStringLiteral("BC547 Datenblatt (Rev. 2).pdf"));
    const QString noExtension = existingFile(QStringLiteral("LIESMICH"));
    const QString text = existingFile(QStringLiteral("notiz.txt"));
    const std::pair<QString, QStringList> launched[] = {
        {pdf, {"pdf", pdf}},
        {noExtension, {"html", noExtension}},
        {text, {"plain"}},
        {QStringLiteral("https://example.com/bc547.pdf"), {"web", "https://example.com/bc547.pdf"}},
        {QStringLiteral("HTTP://example.com/a b.pdf"), {"web", "HTTP://example.com/a%20b.pdf"}},
        {QStringLiteral("www.example.com/bc547.pdf"), {"web", "http://www.example.com/bc547.pdf"}},
        {QStringLiteral("ti.com/lit/ds/ne555.pdf"), {"web", "http://ti.com/lit/ds/ne555.pdf"}},
        {QStringLiteral("mailto:verkauf@example.com"), {"html", "mailto:verkauf@example.com"}}, // no own program
    };
    for (const auto& [handbuch, arguments] : launched) {
        storeHandbuch(handbuch);
        // click() does nothing on a disabled button, so without this check a disabled button would
        // look like a failed launch.
        ASSERT_TRUE(button("spHandbuchExec")->isEnabled());
        button("spHandbuchExec")->click();
        const auto launches = desktop().takeLaunches(1);
        // Must stop the test here, since launches[0] below would read past the end of an empty
        // list.
        ASSERT_EQ(launches.size(), 1u) << handbuch.toStdString();
        EXPECT_EQ(launches[0], arguments) << handbuch.toStdString();
    }
    EXPECT_TRUE(dialogs().calls().empty());

    // The second entry is the folder itself: it exists but is no file, so it counts as missing
    // too. The two texts starting with a dash would read as options on a command line.
    for (const QString& missing :
         {folder().filePath(QStringLiteral("fehlt.pdf")), folder().path(), QStringLiteral("--new-instance"),
          QStringLiteral("-P profil x.pdf"), QStringLiteral("H:\\Teilvorrat\\bc547.pdf")}) {
        storeHandbuch(missing);
        dialogs().expectMessage();
        button("spHandbuchExec")->click();
        ASSERT_FALSE(dialogs().calls().empty());
        // Only the start is compared because the message may go on with the folders that were
        // searched; the stored text appears in it unchanged.
        EXPECT_TRUE(dialogs().calls().back().text.startsWith(QStringLiteral("Datei nicht gefunden: ") + missing))
            << dialogs().calls().back().text.toStdString();
    }
    // One check after the loop covers all five texts: none of them started a program.
    EXPECT_TRUE(desktop().takeAllLaunches(0).empty());

    // This file exists, so the search succeeds and the refusal comes from the later step of
    // choosing a program, with a message of its own.
    const QString archive = existingFile(QStringLiteral("bc547.zip")); // no program for its type
    storeHandbuch(archive);
    dialogs().expectMessage();
    button("spHandbuchExec")->click();
    EXPECT_EQ(dialogs().calls().back().text,
              QStringLiteral("Für diese Art Datei ist kein Programm eingestellt: ") + archive);
}

// A relative name (the demo's "Datenblätter/…") is found in the working folder, the datasheet folder
// (DefHanbuchDir) or the folder of the SQLite database; the message names where it was looked for.
TEST_F(DocumentLinksTest, ARelativeDatasheetIsFoundInTheDatasheetFolderOrBesideTheDatabase)
{
    QTemporaryDir datasheets;
    const QString savedDefault = core::DefHanbuchDir;
    // The folder is looked up at each click, so changing this global works although the window is
    // already open. It outlives the test, hence the saved value.
    core::DefHanbuchDir = datasheets.path();
    ASSERT_TRUE(QDir().mkpath(datasheets.filePath(QStringLiteral("Datenblätter"))));
    // Each of the two files exists in one place only: ne555.pdf under the datasheet folder,
    // bc547.htm beside the database. A launch therefore proves which folder was searched.
    QFile inFolder(datasheets.filePath(QStringLiteral("Datenblätter/ne555.pdf")));
    ASSERT_TRUE(inFolder.open(QIODevice::WriteOnly));
    const QString databaseFolder = QFileInfo(frm().DB.database).absolutePath();
    ASSERT_TRUE(QDir().mkpath(databaseFolder + QStringLiteral("/Datenblätter")));
    QFile besideDatabase(databaseFolder + QStringLiteral("/Datenblätter/bc547.htm"));
    ASSERT_TRUE(besideDatabase.open(QIODevice::WriteOnly));

    storeHandbuch(QStringLiteral("Datenblätter/ne555.pdf"));
    button("spHandbuchExec")->click();
    auto launches = desktop().takeLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    // The program gets the full path of the file that was found, not the relative name stored in
    // the record.
    EXPECT_EQ(launches[0], QStringList({"pdf", inFolder.fileName()}));

    storeHandbuch(QStringLiteral("Datenblätter/bc547.htm"));
    button("spHandbuchExec")->click();
    launches = desktop().takeLaunches(1);
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0], QStringList({"html", besideDatabase.fileName()}));

    storeHandbuch(QStringLiteral("Datenblätter/fehlt.pdf"));
    dialogs().expectMessage();
    button("spHandbuchExec")->click();
    // Exactly one call in the whole test also shows that the two launches before it asked nothing.
    ASSERT_EQ(dialogs().calls().size(), 1u);
    const QString message = dialogs().calls().front().text;
    EXPECT_TRUE(message.startsWith(QStringLiteral("Datei nicht gefunden: Datenblätter/fehlt.pdf")));
    EXPECT_TRUE(message.contains(datasheets.path()) && message.contains(databaseFolder)) << message.toStdString();
    core::DefHanbuchDir = savedDefault;
}

// The datasheet's folder, else DefHanbuchDir, where they exist on this system; else the folder last chosen in
// this dialog, else the documents folder. "H:\Teilvorrat" never opens a dialog at "/" with the name typed in.
TEST_F(DocumentLinksTest, TheFileDialogOpensInAnExistingDatasheetOrDefaultFolder)
{
    QTemporaryDir sheets, defaults;
    // The closing slash matters: a folder taken from the datasheet's path keeps its separator,
    // while DefHanbuchDir is handed to the dialog as it is.
    const QString sheetsFolder = sheets.path() + "/";
    const QString documents = ui::StartFolders::documents();
    const QString savedDefault = core::DefHanbuchDir;
    // One opening of the dialog: the default folder and the stored datasheet it starts from, and
    // the folder it must show.
    struct Case
    {
        QString defHanbuchDir;
        QString handbuch;
        QString folder;
    };
    // The datasheet's folder wins over the default if it exists, even though bc547.pdf itself was
    // never created there. A bare "bc547.pdf" has no folder part and falls to the default. With
    // neither folder present, the documents folder is left.
    const Case cases[] = {
        {QStringLiteral("H:\\Teilvorrat"), QString(), documents},
        {defaults.path(), QString(), defaults.path()},
        {defaults.path(), sheetsFolder + "bc547.pdf", sheetsFolder},
        {QStringLiteral("H:\\Teilvorrat"), QStringLiteral("/daten/blatt/bc547.pdf"), documents},
        {defaults.path(), QStringLiteral("bc547.pdf"), defaults.path()},
    };
    // The order of the cases matters: the fourth expects the documents folder after the third was
    // opened in sheetsFolder and cancelled, so a cancelled dialog must not be remembered as the
    // folder last chosen.
    for (const Case& c : cases) {
        core::DefHanbuchDir = c.defHanbuchDir;
        storeHandbuch(c.handbuch);
        dialogs().answerFile(QString()); // cancelled
        button("spHandbuch")->click();
        const auto& call = dialogs().calls().back();
        EXPECT_EQ(call.caption, QStringLiteral("Vorhandene Datei auswählen"));
        EXPECT_EQ(call.folder, c.folder) << c.handbuch.toStdString();
        // The dialog is offered the whole stored text as file name, even where its folder does not
        // exist and another one is shown.
        EXPECT_EQ(call.fileName, c.handbuch);
        // Cancelling must not begin an edit, or the user would be left with a changed record
        // without having chosen anything.
        EXPECT_EQ(qBauteil().state(), db::DatasetState::Browse);
        EXPECT_EQ(qBauteil().fieldByName(QStringLiteral("Handbuch")).asString(), c.handbuch);
    }
    // A file chosen once: its folder is where the dialog opens next while nothing better exists.
    core::DefHanbuchDir = QStringLiteral("H:\\Teilvorrat");
    // An empty datasheet and a missing default rule out the two better sources, so only the
    // remembered folder or the documents folder remains.
    storeHandbuch(QString());
    dialogs().answerFile(sheetsFolder + "bc547.pdf");
    button("spHandbuch")->click();
    // Drops the chosen path from the record again. Otherwise the second opening would take the
    // folder from the datasheet field and prove nothing about the remembered one.
    qBauteil().cancel();
    dialogs().answerFile(QString());
    button("spHandbuch")->click();
    EXPECT_EQ(dialogs().calls().back().folder, sheets.path());
    core::DefHanbuchDir = savedDefault;
}

// Choosing a file only begins an edit: the field and the buttons show the new path at once, but
// the table keeps the old value until the record is saved.
TEST_F(DocumentLinksTest, AChosenFileWaitsInTheRecordForSaveOrAbort)
{
    const QString chosen = existingFile(QStringLiteral("bc547.pdf"));
    dialogs().answerFile(chosen);
    button("spHandbuch")->click();
    EXPECT_EQ(qBauteil().state(), db::DatasetState::Edit);
    EXPECT_EQ(frm().tabBauteil->DBEdit25->text(), chosen);
    EXPECT_TRUE(button("spBSave")->isEnabled());
    EXPECT_TRUE(button("spHandbuchExec")->isEnabled());
    // Reads the table through the test's own connection, so it sees what was stored and not the
    // window's unsaved edit.
    db::Dataset stored(checkDB(), QStringLiteral("qStored"), true);
    stored.setSql(QStringLiteral("SELECT Handbuch FROM bauteil"));
    stored.open();
    EXPECT_TRUE(stored.field(0).isNull());

    button("spBSave")->click();
    // The open dataset still holds the row it read before saving; only opening it again runs the
    // query anew.
    stored.close();
    stored.open();
    EXPECT_EQ(stored.field(0).asString(), chosen);
}

// The length is checked before the record is touched: a refused path leaves it in Browse state
// with its old datasheet and writes the reason to the log.
TEST_F(DocumentLinksTest, APathLongerThanTheFieldIsRefusedInGermanAndTheRecordStaysAsItWas)
{
    storeHandbuch(QStringLiteral("/daten/bc547.pdf"));
    // 7 + 240 + 10 = 257 characters, seven more than the field holds.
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

    // 7 + 233 + 10 = 250 characters, exactly the limit, which is still accepted.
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
    // The one parameter fills both columns, so each supplier can be located below by its own
    // address.
    for (const auto& [internet, opened] : cases)
        checkDB().exec(QStringLiteral("INSERT INTO adr (Bezeichnung, Internet) VALUES (:i, :i)"),
                       {{QStringLiteral("i"), QString::fromUtf8(internet)}});
    checkDB().exec(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('ohne Adresse')"));
    // The suppliers were added past the window, so it connects anew to load them, as in SetUp.
    frm().DB.disconnect();
    frm().tmrBackgroundTimer();
    for (const auto& [internet, opened] : cases) {
        ASSERT_TRUE(frm().qAdr.locate(QStringLiteral("Bezeichnung"), QString::fromUtf8(internet)));
        button("spInternet")->click();
        const auto launches = desktop().takeLaunches(1);
        ASSERT_EQ(launches.size(), 1u) << internet;
        EXPECT_EQ(launches[0], QStringList({"web", QString::fromUtf8(opened)})) << internet;
    }

    ASSERT_TRUE(frm().qAdr.locate(QStringLiteral("Bezeichnung"), QStringLiteral("ohne Adresse")));
    EXPECT_FALSE(button("spInternet")->isEnabled());
    button("spInternet")->setEnabled(true); // the handler itself declines an empty address too
    button("spInternet")->click();
    EXPECT_TRUE(desktop().takeAllLaunches(0).empty());
}
