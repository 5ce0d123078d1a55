// Closing the main window with input not saved yet: the question and its three answers on each engine, the mark
// on the tabs of pages that hold such input, and the end on a signal, which asks nothing but logs what is lost.
#include "app/CloseGuard.h"
#include "app/PendingEdits.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "support/MainWindowFixture.h"

#include <QDialog>
#include <QTabWidget>
#include <QTimer>

using namespace testsupport;

namespace {

class ClosingWithInput : public BesideAnotherWorkstation
{
protected:
    void typeName(const QString& name)
    {
        frm().qBauteil.edit();
        frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).setAsString(name);
    }
    QString storedName()
    {
        db::Dataset query(checkDB(), QStringLiteral("qCheck"), true);
        query.setSql(QStringLiteral("SELECT Bezeichnung FROM bauteil ORDER BY Bezeichnung"));
        query.open();
        QStringList names;
        for (query.first(); !query.eof(); query.next())
            names << query.field(0).asString();
        return names.join(u',');
    }
    bool tabMarked(QTabWidget* tabs, QWidget* page) const { return !tabs->tabIcon(tabs->indexOf(page)).isNull(); }
};

} // namespace

// Each answer on each engine: what is stored, whether the window closes, and that the question names the page.
TEST_P(ClosingWithInput, TheQuestionNamesThePageAndTheAnswerDecides)
{
    struct Answer
    {
        ui::MsgButton button;
        bool closes;
        const char* stored; // the component names in the database afterwards
    };
    const Answer answers[] = {{ui::mbSave, true, "A-Diode,B-Geändert,C-Kondensator"},
                              {ui::mbDiscard, true, "A-Diode,B-Widerstand,C-Kondensator"},
                              {ui::mbCancel, false, "A-Diode,B-Widerstand,C-Kondensator"},
                              {ui::mbNone, false, "A-Diode,B-Widerstand,C-Kondensator"}}; // closed otherwise
    seed();
    for (const Answer& answer : answers) {
        SCOPED_TRACE(int(answer.button));
        checkDB().exec(QStringLiteral("UPDATE bauteil SET Bezeichnung = 'B-Widerstand' WHERE Bezeichnung LIKE 'B-%'"));
        restartWindow();
        ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("B-Widerstand")));
        typeName(QStringLiteral("B-Geändert"));
        const std::size_t before = dialogs().calls().size();
        dialogs().answer(answer.button);
        EXPECT_EQ(frm().close(), answer.closes);
        ASSERT_EQ(dialogs().calls().size(), before + 1);
        const ScriptedDialogs::Call& asked = dialogs().calls().back();
        EXPECT_EQ(asked.caption, "Änderungen speichern?");
        EXPECT_TRUE(asked.text.contains("Bauteil")) << asked.text.toStdString();
        EXPECT_EQ(asked.buttons, ui::mbSave | ui::mbDiscard | ui::mbCancel);
        EXPECT_EQ(storedName(), answer.stored);
        EXPECT_EQ(frm().qBauteil.editing(), !answer.closes);
        if (!answer.closes) {
            EXPECT_EQ(frm().qBauteil.fieldByName("Bezeichnung").asString(), "B-Geändert");
            frm().qBauteil.cancel();
        }
    }
}

TEST_P(ClosingWithInput, NothingPendingClosesWithoutAQuestion)
{
    seed();
    EXPECT_TRUE(frm().close());
    EXPECT_TRUE(dialogs().calls().empty());
}

// A save that meets another workstation's change keeps the window open: the input is not lost behind a
// closed window.
TEST_P(ClosingWithInput, ASaveThatFailsKeepsTheWindowAndTheInput)
{
    seed();
    typeName(QStringLiteral("B-Geändert"));
    other(QStringLiteral("UPDATE bauteil SET Bezeichnung = 'B-Anders' WHERE Bezeichnung = 'B-Widerstand'"));
    dialogs().answer(ui::mbSave);
    dialogs().answerVersion(ui::VersionChoice::Keep);
    EXPECT_FALSE(frm().close());
    EXPECT_TRUE(frm().qBauteil.editing());
    EXPECT_EQ(frm().qBauteil.fieldByName("Bezeichnung").asString(), "B-Geändert");
    EXPECT_EQ(storedName(), "A-Diode,B-Anders,C-Kondensator");
}

TEST_P(ClosingWithInput, TabsOfPagesWithInputShowAMark)
{
    seed();
    auto& component = *frm().tabBauteil;
    EXPECT_FALSE(tabMarked(frm().pgMain, &component));
    frm().qBLager.edit();
    frm().qBLager.fieldByName("Menge").setAsInteger(7);
    EXPECT_TRUE(tabMarked(frm().pgMain, &component));
    EXPECT_TRUE(tabMarked(component.pgBauteil, component.tabBLager));
    EXPECT_FALSE(tabMarked(component.pgBauteil, component.tabBBauteil));
    EXPECT_EQ(frm().pgMain->tabToolTip(frm().pgMain->indexOf(&component)), PendingEdits::markTip());
    EXPECT_EQ(frm().pgMain->tabText(frm().pgMain->indexOf(&component)), "&Bauteil"); // the caption stays
    ASSERT_EQ(frm().pendingEdits->pending().size(), 1u);
    EXPECT_EQ(frm().pendingEdits->pending().front().page, "Bauteil › Lager / Gehäuse");
    frm().qBLager.post();
    EXPECT_FALSE(tabMarked(frm().pgMain, &component));
    EXPECT_FALSE(tabMarked(component.pgBauteil, component.tabBLager));
}

TEST_P(ClosingWithInput, ASignalEndsWithoutAskingAndLogsTheInputDiscarded)
{
    seed();
    typeName(QStringLiteral("B-Geändert"));
    endOnSignal(frm(), frm().closeGuard());
    EXPECT_TRUE(dialogs().calls().empty());
    EXPECT_FALSE(frm().isVisible());
    EXPECT_EQ(storedName(), "A-Diode,B-Widerstand,C-Kondensator");
    EXPECT_TRUE(logLines().first().endsWith("Signal: unsaved input discarded on page Bauteil (qBauteil)"))
        << logLines().first().toStdString();
}

// A signal that comes while the question is open (the user pressed the window's close, then the session ends) ends
// the program too: the question is not an answer that keeps the window.
TEST_P(ClosingWithInput, ASignalWhileTheQuestionIsOpenEndsToo)
{
    seed();
    typeName(QStringLiteral("B-Geändert"));
    dialogs().onCall = [this](const ScriptedDialogs::Call&) { endOnSignal(frm(), frm().closeGuard()); };
    dialogs().answer(ui::mbCancel); // as the question ended by the signal answers
    frm().close();
    dialogs().onCall = nullptr;
    EXPECT_FALSE(frm().isVisible());
    EXPECT_EQ(storedName(), "A-Diode,B-Widerstand,C-Kondensator");
    EXPECT_TRUE(logLines().first().endsWith("Signal: unsaved input discarded on page Bauteil (qBauteil)"))
        << logLines().first().toStdString();
}

TV_ON_BOTH_ENGINES(ClosingWithInput);

class SignalEnd : public MainWindowFixture
{
};

// A modal dialog's own event loop would outlive the window's close: the signal ends it as well.
TEST_F(SignalEnd, EndsAModalDialogToo)
{
    QDialog modal(&frm());
    modal.setModal(true);
    bool leftByTheSafetyNet = false;
    QTimer::singleShot(0, &frm(), [this] { endOnSignal(frm(), frm().closeGuard()); });
    QTimer::singleShot(5000, &modal, [&] {
        leftByTheSafetyNet = true;
        modal.reject();
    });
    modal.exec();
    EXPECT_FALSE(leftByTheSafetyNet);
    EXPECT_FALSE(frm().isVisible());
}
