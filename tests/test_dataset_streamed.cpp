// A dataset takes a server's rows as they arrive, not after the client library stored them all: an open or a
// refresh that fails on the way must leave the connection ready for the next statement, with every row of it.
#include "db/Dataset.h"
#include "db/Error.h"
#include "db/Rows.h"
#include "support/Databases.h"

using namespace testsupport;

namespace {

constexpr int Components = 3000; // more than one network packet of rows, so that some are unread at the failure

class StreamedDataset : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        QStringList values;
        for (int i = 1; i <= Components; ++i)
            values << QStringLiteral("('Bauteil %1', 'Beschreibung %1')").arg(i);
        DB().exec(QStringLiteral("INSERT INTO bauteil (Bezeichnung, Beschreibung) VALUES ") + values.join(u','));
    }
    int rowsOfAllComponents()
    {
        db::Dataset all(DB(), QStringLiteral("qAll"), true);
        all.setSql(QStringLiteral("SELECT ID, Bezeichnung FROM bauteil"));
        all.open();
        return all.recordCount();
    }
};

TEST_P(StreamedDataset, AnOpenThatFailsOnTheWayLeavesTheConnectionReady)
{
    db::Dataset broken(DB(), QStringLiteral("qBroken"));
    broken.addField(QStringLiteral("ID"), db::FieldKind::Integer);
    broken.addField(QStringLiteral("Fehlt"), db::FieldKind::Text, 20); // not in the result: the open fails
    broken.setSql(QStringLiteral("SELECT ID, Bezeichnung, Beschreibung FROM bauteil"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(broken.open(), db::Error);
        EXPECT_FALSE(broken.active());
        EXPECT_EQ(db::queryValue(DB(), QStringLiteral("SELECT COUNT(*) FROM bauteil")).toInt(), Components);
        EXPECT_EQ(rowsOfAllComponents(), Components) << "the same connection reads every row of the next query";
    }
}

TEST_P(StreamedDataset, ARefreshThatFailsKeepsTheRowsAndTheConnectionReady)
{
    db::Dataset components(DB(), QStringLiteral("qBauteil"));
    components.setSql(QStringLiteral("SELECT * FROM bauteil ORDER BY Bezeichnung"));
    components.open();
    ASSERT_EQ(components.recordCount(), Components);
    DB().exec(QStringLiteral("ALTER TABLE bauteil RENAME TO bauteil_alt"));
    EXPECT_THROW(components.refresh(), db::Error);
    EXPECT_EQ(components.recordCount(), Components) << "the rows read before stay";
    DB().exec(QStringLiteral("ALTER TABLE bauteil_alt RENAME TO bauteil"));
    DB().exec(QStringLiteral("DELETE FROM bauteil WHERE ID <= 10"));
    components.refresh();
    EXPECT_EQ(components.recordCount(), Components - 10);
}

TV_ON_BOTH_ENGINES(StreamedDataset);

} // namespace
