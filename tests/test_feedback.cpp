// What the status bar tells the user: a save says so in German over an older error, a report shows its message
// without routine names, and the conflict window shows fields by their labels and display texts, key and change
// date last, with no dataset named to the user.
#include "support/MainWindowFixture.h"
#include "ui/DBEdit.h"
#include "ui/StatusFeedback.h"

#include <QAbstractButton>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

using namespace testsupport;

namespace {

struct LogLineCase
{
    const char* name;
    QString logged;
    QString shown;
};

class StatusLine : public ::testing::TestWithParam<LogLineCase>
{
};

} // namespace

TEST_P(StatusLine, ShowsTheLogLineForTheUser)
{
    EXPECT_EQ(ui::StatusFeedback::forUser(GetParam().logged), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLine,
    ::testing::Values(LogLineCase{"Plain", "Database Connected.", "Database Connected."},
                      LogLineCase{"Report", "E: UNIQUE constraint failed (spSaveClick|FindQuery)",
                                  "Fehler: UNIQUE constraint failed"},
                      LogLineCase{"ReportWithoutTrace", "E: Kaputt", "Fehler: Kaputt"},
                      // Brackets of the message itself stay: only a trailing list of routine names goes.
                      LogLineCase{"BracketsOfTheMessage", "E: Datei (nicht gefunden)",
                                  "Fehler: Datei (nicht gefunden)"},
                      LogLineCase{"Continuation", "En: tmrBackgroundTimer|FormCreate|", ""}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

class Feedback : public BesideAnotherWorkstation
{
protected:
    QString status() { return frm().stBar->currentMessage(); }
    void typeLibrary(const QString& text)
    {
        auto* edit = frm().findChild<ui::DBEdit*>("DBEdit31");
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

} // namespace

TEST_P(Feedback, ASaveSaysSoOverAnOlderError)
{
    seed();
    core::ExceptionEvent::raise(nullptr, std::runtime_error("alter Fehler"));
    EXPECT_EQ(status(), "Fehler: alter Fehler");
    typeLibrary(QStringLiteral("lib"));
    frm().findChild<QAbstractButton*>("spBSave")->click();
    EXPECT_EQ(status(), "Gespeichert.");
}

// The type shows as its path, not as its key 8; the key and the change date come last.
TEST_P(Feedback, TheConflictWindowShowsLabelsAndDisplayTexts)
{
    other(QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung) VALUES (0, 'Halbleiter')"));
    other(QStringLiteral("INSERT INTO tree_typ (ID_ID, Bezeichnung) VALUES (0, 'Passive')"));
    seed();
    other(QStringLiteral("UPDATE bauteil SET tree_typ_ID = (SELECT MIN(ID) FROM tree_typ)"));
    reconnect();
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("B-Widerstand")));
    typeLibrary(QStringLiteral("meins"));
    other(QStringLiteral("UPDATE bauteil SET tree_typ_ID = (SELECT MAX(ID) FROM tree_typ) WHERE Bezeichnung = "
                         "'B-Widerstand'"));
    dialogs().answerVersion(ui::VersionChoice::Keep);
    frm().findChild<QAbstractButton*>("spBSave")->click();
    ASSERT_EQ(dialogs().comparisons().size(), 1u);
    const ui::VersionComparison& shown = dialogs().comparisons().front();
    ASSERT_GE(shown.fields.size(), 3);
    EXPECT_EQ(shown.fields.mid(shown.fields.size() - 2), QStringList({"ID", "AendDatum"}));
    const int type = int(shown.fields.indexOf("Typ"));
    ASSERT_GE(type, 0) << shown.fields.join(u',').toStdString();
    EXPECT_TRUE(shown.mine[type].contains("Halbleiter")) << shown.mine[type].toStdString();
    EXPECT_TRUE(shown.theirs[type].contains("Passive")) << shown.theirs[type].toStdString();
    const int library = int(shown.fields.indexOf("Library"));
    ASSERT_GE(library, 0);
    EXPECT_EQ(shown.mine[library], "meins");
    EXPECT_EQ(status(), "Ein anderer Arbeitsplatz hat den Datensatz inzwischen geändert.");
    const QStringList lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.endsWith("qBauteil: Ein anderer Arbeitsplatz hat den Datensatz inzwischen geändert.");
    })) << lines.join(u'\n').toStdString();
}

TV_ON_BOTH_ENGINES(Feedback);
