// Statements in bulk: several as one unit (committed together or not at all), and one INSERT of many rows
// with thousands of bound parameters.

#include "db/Error.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "support/Databases.h"

#include <algorithm>

using namespace testsupport;

namespace {

// Checks on each engine that grouped statements are stored together or not at all, and that a
// large INSERT puts each value in its own column and row. The tests share the table kiste and
// judge by its row count or its full contents, so the loops empty it before each case. A
// transaction lives in a block of its own, since leaving the block without commit() is what takes
// its statements back.
class BulkStatementTest : public EngineTest
{
protected:
    long long count() { return db::queryValue(DB(), QStringLiteral("SELECT COUNT(*) FROM kiste")).toLongLong(); }
    void insertBox(const QString& name)
    {
        DB().exec(QStringLiteral("INSERT INTO kiste (Bezeichnung) VALUES (:b)"), {{"b", name}});
    }
};

TEST_P(BulkStatementTest, CommitKeepsEveryStatementAndTheEndWithoutCommitNone)
{
    struct Case
    {
        bool commit;
        long long expected;
    };
    for (const Case& c : {Case{true, 2}, Case{false, 0}}) {
        DB().exec(QStringLiteral("DELETE FROM kiste"));
        {
            db::Transaction transaction(DB());
            insertBox(QStringLiteral("A"));
            insertBox(QStringLiteral("B"));
            EXPECT_EQ(count(), 2); // the transaction sees its own rows
            if (c.commit)
                transaction.commit();
        }
        // The block has ended by now, so this counts what remained and not what the open
        // transaction saw.
        EXPECT_EQ(count(), c.expected) << (c.commit ? "committed" : "ended without commit");
    }
}

TEST_P(BulkStatementTest, AnExceptionInsideTakesTheEarlierStatementsBack)
{
    try {
        db::Transaction transaction(DB());
        insertBox(QStringLiteral("A"));
        // Reuses the ID just given to "A", so the primary key refuses the row and exec() throws
        // before commit() is reached.
        DB().exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung) VALUES (:id, 'twice')"),
                  {{QStringLiteral("id"), DB().lastInsertId()}});
        transaction.commit();
        ADD_FAILURE() << "the duplicate ID was taken";
    } catch (const db::Error&) { // the transaction ends by the exception and takes "A" with it
    }
    EXPECT_EQ(count(), 0);

    // Afterwards every statement commits by itself again.
    insertBox(QStringLiteral("C"));
    // A row still waiting in an open transaction would vanish with the connection. Finding "C"
    // after connecting again proves it was committed.
    DB().disconnect();
    database().configure(DB());
    DB().connect();
    EXPECT_EQ(count(), 1);
}

TEST_P(BulkStatementTest, AMultiRowInsertBindsEveryParameterToItsOwnPlace)
{
    struct Case
    {
        const char* what;
        bool reversed; // params given in another order than they appear
    };
    for (const Case& c : {Case{"in order", false}, Case{"reversed", true}}) {
        DB().exec(QStringLiteral("DELETE FROM kiste"));
        constexpr int Rows = 400;
        QStringList tuples;
        db::Params params;
        for (int i = 0; i < Rows; ++i) {
            // arg() fills all three places with the same number. Names such as :id1 and :id10
            // begin alike, so binding must match whole names.
            tuples << QStringLiteral("(:id%1, :name%1, :nr%1)").arg(i);
            params.emplace_back(QStringLiteral("id%1").arg(i), 10 + i);
            // Upper case here against :name in the statement: parameters are matched without
            // regard to case.
            params.emplace_back(QStringLiteral("NAME%1").arg(i), QStringLiteral("Kiste „%1“").arg(i));
            // Every third row gets NULL: rows 0 and 3 have none, row 1 has 7 and row 2 has 14.
            params.emplace_back(QStringLiteral("nr%1").arg(i), i % 3 ? QVariant(i * 7) : QVariant());
        }
        if (c.reversed)
            std::reverse(params.begin(), params.end());
        EXPECT_EQ(DB().exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung, Nummer) VALUES ") + tuples.join(u','),
                            params),
                  Rows);

        const std::vector<db::Row> rows =
            db::queryRows(DB(), QStringLiteral("SELECT ID, Bezeichnung, Nummer FROM kiste ORDER BY ID"));
        // Fatal, because the loop below indexes rows up to this size.
        ASSERT_EQ(rows.size(), std::size_t(Rows)) << c.what;
        for (int i = 0; i < Rows; ++i) {
            const auto& row = rows[std::size_t(i)];
            EXPECT_EQ(row[0].toInt(), 10 + i) << c.what;
            EXPECT_EQ(row[1].toString(), QStringLiteral("Kiste „%1“").arg(i)) << c.what;
            // toInt() turns NULL into 0, so NULL is mapped to -1, which no i * 7 can give.
            EXPECT_EQ(row[2].isNull() ? -1 : row[2].toInt(), i % 3 ? i * 7 : -1) << c.what;
        }
    }
}

TV_ON_BOTH_ENGINES(BulkStatementTest);

} // namespace
