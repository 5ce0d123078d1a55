// The window working beside another workstation on the same database (the fixture's second connection): a save or
// delete that meets the other's change asks which version stands, F5 reads anew, and the tick notices changes by
// itself without touching an edit in progress.
#include "editing/ComponentPage.h"
#include "support/MainWindowFixture.h"
#include "support/PinnedClock.h"
#include "ui/DBEdit.h"
#include "ui/DBGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

using namespace testsupport;
using db::DatasetState;
using ui::VersionChoice;

namespace {

class WorkstationEdits : public MainWindowFixture, public ::testing::WithParamInterface<Engine>
{
protected:
    Engine engine() const override { return GetParam(); }

    // Components "A-Diode", "B-Widerstand" (with a stock entry) and "C-Kondensator", read by a new connection.
    void seed()
    {
        for (const char* name : {"A-Diode", "B-Widerstand", "C-Kondensator"})
            other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('%1')").arg(QLatin1String(name)));
        other(QStringLiteral("INSERT INTO bauteillager (Bauteil_ID, Menge) SELECT ID, 5 FROM bauteil "
                             "WHERE Bezeichnung = 'B-Widerstand'"));
        reconnect();
        ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("B-Widerstand")));
    }
    // The other workstation's statement.
    void other(const QString& sql) { checkDB().exec(sql); }
    QString stored(const QString& sql)
    {
        db::Dataset query(checkDB(), QStringLiteral("qCheck"), true);
        query.setSql(sql);
        query.open();
        return query.isEmpty() ? QStringLiteral("(none)") : query.field(0).asString();
    }
    template <class T = QAbstractButton> T* control(const char* name)
    {
        T* found = frm().findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void typeLibrary(const QString& text)
    {
        auto* edit = control<ui::DBEdit>("DBEdit31");
        frm().tabBauteil->pgBauteil->setCurrentWidget(frm().tabBauteil->tabBBauteil);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    bool reported() const
    {
        for (const QString& line : logLines())
            if (line.contains(QLatin1String(" E: ")))
                return true;
        return false;
    }
};

struct Choice
{
    const char* name;
    VersionChoice choice;
    const char* libraryStored;
    const char* descriptionStored;
    DatasetState state;
    const char* libraryShown;
};

TEST_P(WorkstationEdits, TheSecondSaveOfAComponentAsksWhichVersionStands)
{
    const Choice choices[] = {
        {"keep editing", VersionChoice::Keep, "", "von B", DatasetState::Edit, "meins"},
        {"take theirs", VersionChoice::TakeTheirs, "", "von B", DatasetState::Browse, ""},
        {"write mine", VersionChoice::WriteMine, "meins", "", DatasetState::Browse, "meins"},
    };
    seed();
    std::size_t asked = 0;
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        if (frm().qBauteil.editing())
            control("spBAbort")->click();
        other(QStringLiteral("UPDATE bauteil SET Library = NULL, Beschreibung = NULL"));
        frm().Aktualisieren();
        typeLibrary(QStringLiteral("meins"));
        other(QStringLiteral("UPDATE bauteil SET Beschreibung = 'von B' WHERE Bezeichnung = 'B-Widerstand'"));

        dialogs().answerVersion(c.choice);
        control("spBSave")->click();

        ASSERT_EQ(dialogs().comparisons().size(), ++asked);
        const ui::VersionComparison shown = dialogs().comparisons().back();
        const int description = int(shown.fields.indexOf(QStringLiteral("Beschreibung")));
        ASSERT_GE(description, 0) << shown.fields.join(u',').toStdString();
        EXPECT_EQ(shown.mine[description], "");
        EXPECT_EQ(shown.theirs[description], "von B");
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Ein anderer Arbeitsplatz hat den Datensatz inzwischen "
                                                         "geändert.")));
        EXPECT_EQ(stored(QStringLiteral("SELECT Library FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")),
                  c.libraryStored);
        EXPECT_EQ(stored(QStringLiteral("SELECT Beschreibung FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")),
                  c.descriptionStored);
        EXPECT_EQ(frm().qBauteil.state(), c.state);
        EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "B-Widerstand");
        EXPECT_EQ(control<ui::DBEdit>("DBEdit31")->text(), c.libraryShown);
        EXPECT_FALSE(reported()) << "a conflict is a question, not an error report";
    }
}

TEST_P(WorkstationEdits, DeletingAComponentChangedMeanwhileAsksBeforeAnythingGoes)
{
    seed();
    other(QStringLiteral("UPDATE bauteil SET Library = 'neu' WHERE Bezeichnung = 'B-Widerstand'"));

    dialogs().answer(ui::mbYes);
    dialogs().answerVersion(VersionChoice::TakeTheirs);
    control("spBDelete")->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")), "1");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM bauteillager")), "1") << "its stock entry stays too";
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Library")).asString(), "neu");

    other(QStringLiteral("UPDATE bauteil SET Library = 'neuer' WHERE Bezeichnung = 'B-Widerstand'"));
    dialogs().answer(ui::mbYes);
    dialogs().answerVersion(VersionChoice::WriteMine);
    control("spBDelete")->click();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM bauteil WHERE Bezeichnung = 'B-Widerstand'")), "0");
    EXPECT_EQ(frm().qBauteil.recordCount(), 2);
    EXPECT_FALSE(reported()) << logLines().join(u'\n').toStdString();
}

TEST_P(WorkstationEdits, F5ReadsAnewAndKeepsTheCurrentComponent)
{
    seed();
    other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('0-Sicherung')"));
    other(QStringLiteral("UPDATE bauteil SET Library = 'lib' WHERE Bezeichnung = 'B-Widerstand'"));
    auto* f5 = frm().findChild<QAction*>(QStringLiteral("mnAktualisieren"));
    ASSERT_NE(f5, nullptr);
    EXPECT_EQ(f5->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(frm().tabBauteil->actions().contains(f5)) << "in the page's context menu";

    f5->trigger();
    EXPECT_EQ(frm().qBauteil.recordCount(), 4);
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(), "B-Widerstand");
    EXPECT_EQ(frm().qBauteil.recNo(), 2);
    EXPECT_EQ(frm().tabBauteil->grdBauteil->currentIndex().row(), 2) << "the grid stays on it";
    EXPECT_EQ(control<ui::DBEdit>("DBEdit31")->text(), "lib");
}

TEST_P(WorkstationEdits, TheTickRefreshesWhatIsNotBeingEditedAndLeavesTheEdit)
{
    PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    seed();
    frm().RefreshSeconds = 5;
    frm().noticeOtherWorkstations();
    typeLibrary(QStringLiteral("meins"));
    other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('D-Spule')"));
    other(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Conrad')"));

    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, 4)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qRAdr.recordCount(), 0) << "not yet: the interval has not passed";

    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, 6)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qRAdr.recordCount(), 1) << "the supplier pick list shows the new address";
    EXPECT_EQ(frm().qAdr.recordCount(), 1);
    EXPECT_EQ(frm().qBauteil.state(), DatasetState::Edit);
    EXPECT_EQ(frm().qBauteil.recordCount(), 3) << "the component being edited is left as it is";
    EXPECT_EQ(control<ui::DBEdit>("DBEdit31")->text(), "meins");

    control("spBSave")->click();
    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, 12)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qBauteil.recordCount(), 4) << "once saved, the list catches up";
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Library")).asString(), "meins");

    frm().RefreshSeconds = 0;
    other(QStringLiteral("INSERT INTO adr (Bezeichnung) VALUES ('Farnell')"));
    clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 1)));
    frm().noticeOtherWorkstations();
    EXPECT_EQ(frm().qRAdr.recordCount(), 1) << "0 switches the look off";
}

// A booking raises a quantity without a change date, and two writes may fall into one second: the look still
// notices both. A look that fails is logged once, not at every tick.
TEST_P(WorkstationEdits, TheTickNoticesWritesThatLeaveTheChangeDateAlike)
{
    PinnedClock clock(QDateTime(QDate(2026, 5, 6), QTime(7, 0)));
    seed();
    frm().RefreshSeconds = 5;
    frm().noticeOtherWorkstations();
    const auto look = [&](int second) {
        clock.set(QDateTime(QDate(2026, 5, 6), QTime(7, 0, second)));
        frm().noticeOtherWorkstations();
        return frm().qBLager.fieldByName(QStringLiteral("Menge")).asInteger();
    };

    other(QStringLiteral("UPDATE bauteillager SET Menge = 12"));
    EXPECT_EQ(look(6), 12);
    other(QStringLiteral("UPDATE bauteillager SET Menge = 13"));
    EXPECT_EQ(look(12), 13);
    other(QStringLiteral("UPDATE bauteillager SET Menge = 14")); // most likely in the second of the one before
    EXPECT_EQ(look(18), 14);

    other(QStringLiteral("ALTER TABLE adr RENAME TO adr_alt"));
    look(24);
    look(30);
    other(QStringLiteral("ALTER TABLE adr_alt RENAME TO adr"));
    look(36);
    const QStringList lines = logLines();
    const auto failures = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.contains(QLatin1String("Aktualisieren: "));
    });
    EXPECT_EQ(failures, 1) << lines.join(u'\n').toStdString();
}

TEST_P(WorkstationEdits, F5RunsTheSearchAgain)
{
    seed();
    auto* search = frm().findChild<QWidget*>(QStringLiteral("tabSuche"));
    ASSERT_NE(search, nullptr);
    frm().pgMain->setCurrentWidget(search);
    QTest::keyClicks(search->findChild<QLineEdit*>(QStringLiteral("edSuch")), QStringLiteral("*Widerstand"));
    ASSERT_EQ(frm().qSuch.recordCount(), 1);
    other(QStringLiteral("INSERT INTO bauteil (Bezeichnung) VALUES ('E-Widerstand')"));

    auto* f5 = frm().findChild<QAction*>(QStringLiteral("mnAktualisieren"));
    EXPECT_TRUE(search->actions().contains(f5)) << "in the search page's context menu";
    f5->trigger();
    EXPECT_EQ(frm().qSuch.recordCount(), 2);
}

TV_ON_BOTH_ENGINES(WorkstationEdits);

} // namespace
