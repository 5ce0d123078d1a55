// The tick's look for other workstations reads marks whose cost does not grow with the tables (the largest key,
// the engine's own mark of the last write), not their whole rows: it must still notice every kind of write that
// leaves the largest key as it was.
#include "support/MainWindowFixture.h"
#include "support/PinnedClock.h"

using namespace testsupport;

namespace {

class WorkstationLook : public BesideAnotherWorkstation
{
protected:
    void look()
    {
        FNow = FNow.addSecs(frm().RefreshSeconds);
        FClock.set(FNow);
        frm().noticeOtherWorkstations();
    }
    QString shownName() { return frm().qBauteil.fieldByName(QStringLiteral("Bezeichnung")).asString(); }

private:
    QDateTime FNow{QDate(2026, 5, 6), QTime(7, 0)};
    PinnedClock FClock{FNow};
};

TEST_P(WorkstationLook, AWriteThatLeavesTheLargestKeyIsNoticedAtTheNextLook)
{
    struct Case
    {
        const char* what;
        const char* sql;
        int components;
    };
    const Case cases[] = {
        {"a delete below the largest key", "DELETE FROM bauteil WHERE Bezeichnung = 'A-Diode'", 2},
        {"a column without an index", "UPDATE bauteil SET Handbuch = 'neu.pdf' WHERE Bezeichnung = 'B-Widerstand'", 2},
        {"a name", "UPDATE bauteil SET Bezeichnung = 'B-Widerstand 1k' WHERE Bezeichnung = 'B-Widerstand'", 2},
        {"an insert", "INSERT INTO bauteil (Bezeichnung) VALUES ('D-Spule')", 3},
    };
    seed();
    frm().RefreshSeconds = 5;
    look(); // the first look notes what it sees
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other(QString::fromUtf8(c.sql));
        look();
        EXPECT_EQ(frm().qBauteil.recordCount(), c.components);
    }
    ASSERT_TRUE(frm().qBauteil.locate(QStringLiteral("Bezeichnung"), QStringLiteral("B-Widerstand 1k")));
    EXPECT_EQ(frm().qBauteil.fieldByName(QStringLiteral("Handbuch")).asString(), QStringLiteral("neu.pdf"));
    other(QStringLiteral("DELETE FROM bauteil WHERE Bezeichnung = 'D-Spule'"));
    look();
    EXPECT_EQ(frm().qBauteil.recordCount(), 2) << "the largest key went back to what it was before the insert";
    EXPECT_EQ(shownName(), QStringLiteral("B-Widerstand 1k")) << "the current component stays current";
}

TV_ON_BOTH_ENGINES(WorkstationLook);

} // namespace
