// Choosing the database while the program runs: the dialog "Datenbank" (SQLite file or server, "Verbindung testen",
// the recently used ones), the [DB] keys it writes, the connection made without a restart, and the status bar
// that always names the database in use.
#include "app/DatabaseChoice.h"
#include "app/DatabaseDialog.h"
#include "app/DatabaseLabel.h"
#include "core/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using namespace testsupport;

namespace {

// Goes through a db::Connection because the test support fills one in for the server. The result
// carries that server's password too, which the tests below compare with and log in with.
DatabaseChoice server()
{
    db::Connection connection;
    configureMysqlServer(connection);
    return DatabaseChoice::of(connection);
}

// Fills in the widgets as a user would. The kind is chosen first; for SQLite only the path is set,
// so the server fields keep whatever they held.
void enter(DatabaseDialog& dialog, const DatabaseChoice& choice)
{
    (choice.isSqlite() ? dialog.rbDbSqlite : dialog.rbDbServer)->setChecked(true);
    if (choice.isSqlite()) {
        dialog.edDbDatei->setText(choice.database);
        return;
    }
    dialog.edDbHost->setText(choice.hostName);
    dialog.edDbPort->setValue(choice.port);
    dialog.edDbName->setText(choice.database);
    dialog.edDbBenutzer->setText(choice.user);
    dialog.edDbPasswort->setText(choice.password);
}

} // namespace

TEST(DatabaseChoices, RecentOnesAreKeptNewestFirstWithoutPasswords)
{
    QTemporaryDir dir;
    core::IniFile ini(dir.filePath("t.ini"));
    // Host, name and user contain commas, a colon, bars and a percent sequence, so an entry
    // survives only if storing and reading the list keep such characters apart from its own
    // format.
    const DatabaseChoice odd{"mysql-5", "db1,db2:3307", 3306, "teil|vorrat%20", "wer|k", "geheim"};
    DatabaseChoice::addRecent(ini, {"sqlite-3", "", 0, "/daten/a.sq3", "", ""});
    DatabaseChoice::addRecent(ini, odd);
    DatabaseChoice::addRecent(ini, {"sqlite-3", "", 0, "/daten/a.sq3", "", ""}); // again: moves to the front
    std::vector<DatabaseChoice> recent = DatabaseChoice::recent(ini);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].database, "/daten/a.sq3");
    // True although one side has lost its password: sameDatabase() does not compare passwords.
    EXPECT_TRUE(recent[1].sameDatabase(odd));
    EXPECT_EQ(recent[1].database, "teil|vorrat%20");
    EXPECT_TRUE(recent[1].password.isEmpty());
    // Searches the whole text of the file, so the password would be found under any key, not just
    // in the entry read back.
    EXPECT_FALSE(ini.text().contains("geheim"));
    // Twelve further paths come on top of the two entries already there, so the list must drop its
    // oldest. The last one added is number 11, which therefore has to come first.
    for (int i = 0; i < 12; ++i)
        DatabaseChoice::addRecent(ini, {"sqlite-3", "", 0, QStringLiteral("/daten/%1.sq3").arg(i), "", ""});
    recent = DatabaseChoice::recent(ini);
    ASSERT_EQ(int(recent.size()), DatabaseChoice::RecentCount);
    EXPECT_EQ(recent[0].database, "/daten/11.sq3");
}

// Whole texts are compared, so the second case also shows that the password "x" is not part of a
// description.
TEST(DatabaseChoices, DescriptionsSayWhatAndWhere)
{
    EXPECT_EQ((DatabaseChoice{"sqlite-3", "", 0, "/daten/a.sq3", "", ""}).description(), "SQLite: /daten/a.sq3");
    EXPECT_EQ((DatabaseChoice{"mysql-5", "db1,db2", 3306, "teilvorrat", "werk", "x"}).description(),
              "Server: teilvorrat auf db1,db2 (Port 3306, Benutzer werk)");
}

// The dialog on its own: the fields follow the kind and a recent entry; the test talks to the real server.
TEST(DatabaseDialogTest, FieldsTestAndRecentEntries)
{
    QTemporaryDir dir;
    // Only a path so far: the file must not exist until the test creates it further down.
    const DatabaseChoice current{"sqlite-3", "", 0, dir.filePath("eigene.sq3"), "", ""};
    DatabaseChoice known = server();
    // The order of the list matters: row 0 is the SQLite file and row 1 the server, and the rows
    // selected below rely on it.
    DatabaseDialog dialog(nullptr, known, {current, known});
    EXPECT_EQ(dialog.windowTitle(), "Datenbank");
    EXPECT_TRUE(dialog.rbDbServer->isChecked());
    EXPECT_EQ(dialog.edDbPasswort->text(), known.password) << "the configuration file's password for its database";
    EXPECT_EQ(dialog.edDbPasswort->echoMode(), QLineEdit::Password);

    dialog.btnDbTesten->click();
    EXPECT_EQ(dialog.lblDbTest->text(), "Verbindung in Ordnung.");
    dialog.edDbPasswort->setText("falsch");
    dialog.btnDbTesten->click();
    EXPECT_TRUE(dialog.lblDbTest->text().startsWith("Keine Verbindung: ")) << dialog.lblDbTest->text().toStdString();

    // Selecting the row is enough to switch the kind and fill in the fields; no button is pressed.
    dialog.lstDbZuletzt->setCurrentRow(0);
    EXPECT_TRUE(dialog.rbDbSqlite->isChecked());
    EXPECT_EQ(dialog.edDbDatei->text(), current.database);
    EXPECT_TRUE(dialog.choice().sameDatabase(current));
    // Opening a missing SQLite file normally creates it, so testing the connection has to notice
    // the missing file first.
    dialog.btnDbTesten->click();
    EXPECT_TRUE(dialog.lblDbTest->text().startsWith("Die Datei gibt es noch nicht")) << "a test makes no file";
    EXPECT_FALSE(QFile::exists(current.database));
    QFile made(current.database);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    // Installed after the last ASSERT: a failing ASSERT returns at once and would skip the
    // uninstall below.
    auto& scripted = ScriptedDialogs::install();
    // The answer has to be waiting before the click, because the file is asked for while the click
    // is handled.
    scripted.answerFile(current.database);
    dialog.btnDbNeu->click();
    EXPECT_TRUE(dialog.lblDbTest->text().startsWith("Die Datei gibt es schon")) << "an existing file is not emptied";
    ScriptedDialogs::uninstall();

    // Going back to the server entry also replaces the wrong password typed in earlier.
    dialog.lstDbZuletzt->setCurrentRow(1);
    EXPECT_TRUE(dialog.choice().sameDatabase(known));
    EXPECT_EQ(dialog.choice().password, known.password);
}

namespace {

class ChoosingTheDatabase : public MainWindowFixture
{
protected:
    // Opens the dialog through the menu entry. ASSERT macros need a void function, so failures are
    // recorded with EXPECT and nullptr is returned; callers must check for it.
    DatabaseDialog* openDialog()
    {
        QAction* entry = frm().findChild<QAction*>("mnDatenbank");
        EXPECT_NE(entry, nullptr);
        if (!entry)
            return nullptr;
        EXPECT_EQ(entry->text(), "Daten&bank …");
        entry->trigger();
        // The dialog can be looked up here only because trigger() returns while it is still open.
        auto* dialog = frm().findChild<DatabaseDialog*>("dlgDatenbank");
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->windowModality(), Qt::WindowModal); // no event loop of its own
        }
        return dialog;
    }
    QString label() { return frm().findChild<DatabaseLabel*>("lblDatenbank")->fullText(); }
    // Reads the file anew on each call, so a test sees what has reached the disk. A missing key
    // gives an empty string.
    QString iniValue(const char* key) { return core::IniFile(folder().iniFile()).readString("DB", key, "").trimmed(); }
};

} // namespace

// A new SQLite file, then the server: each time the [DB] keys are written, the window connects at once, and the
// status bar names the database; the previous one is among the recent ones.
TEST_F(ChoosingTheDatabase, ConnectsWithoutARestartAndWritesTheKeys)
{
    const QString before = frm().DB.database;
    EXPECT_TRUE(label().startsWith("SQLite: " + before)) << label().toStdString();
    // A row in the old database makes the later check meaningful: qBauteil can be empty only if it
    // reads from the new file.
    checkDB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('Alt')"));

    DatabaseDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    const QString fresh = folder().filePath("Neu.sq3");
    dialogs().answerFile(fresh);
    dialog->btnDbNeu->click();
    EXPECT_EQ(dialog->edDbDatei->text(), fresh);
    dialog->btnDbVerbinden->click();
    ASSERT_TRUE(frm().DB.connected()) << frm().PendingErrors.toStdString();
    EXPECT_EQ(frm().DB.database, fresh);
    EXPECT_TRUE(frm().qBauteil.active());
    EXPECT_TRUE(frm().qBauteil.isEmpty()) << "the new file's tables, made at once";
    EXPECT_EQ(iniValue("Protocol"), "sqlite-3");
    EXPECT_EQ(iniValue("Database"), fresh);
    EXPECT_EQ(label(), "SQLite: " + fresh);
    // The mask leaves just the read bits of group and others, and none may be set, since this file
    // also takes the server password.
    EXPECT_EQ(QFile::permissions(folder().iniFile()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    const DatabaseChoice target = server();
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The list is newest first, so the database used at the start has moved to row 1. The count is
    // asserted because item(1) is dereferenced next.
    ASSERT_GE(dialog->lstDbZuletzt->count(), 2);
    EXPECT_EQ(dialog->lstDbZuletzt->item(1)->text(), "SQLite: " + before) << "the way back";
    enter(*dialog, target);
    dialog->btnDbVerbinden->click();
    ASSERT_TRUE(frm().DB.connected()) << frm().PendingErrors.toStdString();
    EXPECT_FALSE(frm().DB.isSqlite());
    EXPECT_EQ(iniValue("Protocol"), "mysql-5");
    EXPECT_EQ(iniValue("HostName"), target.hostName);
    EXPECT_EQ(iniValue("Port"), QString::number(target.port));
    EXPECT_EQ(iniValue("Database"), target.database);
    EXPECT_EQ(iniValue("User"), target.user);
    // The [DB] keys do hold the password, unlike the list of recent databases, which is stored
    // without it.
    EXPECT_EQ(iniValue("Password"), target.password);
    EXPECT_EQ(label(), target.description());
    EXPECT_FALSE(label().contains(target.password));
}

TEST_F(ChoosingTheDatabase, InputNotSavedYetIsAskedAboutFirst)
{
    const QString own = frm().DB.database;
    // An appended record with a value in it is the unsaved input that the switch must ask about.
    frm().qAdr.append();
    frm().qAdr.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Reichelt"));
    DatabaseDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->edDbDatei->setText(folder().filePath("Andere.sq3"));
    dialogs().answer(ui::mbCancel);
    dialog->btnDbVerbinden->click();
    ASSERT_EQ(dialogs().calls().size(), 1u);
    EXPECT_EQ(dialogs().calls().front().caption, "Änderungen speichern?");
    // Cancel has to leave everything as it was: the connection, the key in the file and the open
    // edit.
    EXPECT_EQ(frm().DB.database, own);
    EXPECT_EQ(iniValue("Database"), own);
    EXPECT_TRUE(frm().qAdr.editing());
    // Drops the input so that no edit is still open when the window is torn down.
    frm().qAdr.cancel();
}

TEST_F(ChoosingTheDatabase, TheStatusBarSaysWhenThereIsNoConnection)
{
    frm().tmrBackground->stop(); // its tick would connect again at once
    frm().DB.disconnect();
    QCoreApplication::processEvents();
    EXPECT_TRUE(label().endsWith(" – nicht verbunden")) << label().toStdString();
    // Calls the timer's handler directly instead of waiting for a tick; it connects again, so the
    // suffix disappears.
    frm().tmrBackgroundTimer();
    EXPECT_FALSE(label().endsWith(" – nicht verbunden"));
}
