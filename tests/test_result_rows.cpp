// Rows as the engines hand them over: every column type unchanged, values longer than any buffer the driver
// sizes up front, and a statement that fails after some of its rows.

#include "db/Dataset.h"
#include "db/Error.h"
#include "support/Databases.h"

using namespace testsupport;

namespace {

struct Rows : db::RowSink
{
    std::vector<std::vector<QVariant>> rows;
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override { rows.push_back(values); }
};

class ResultRows : public EngineTest
{
protected:
    Rows select(const QString& sql, const db::Params& params = {})
    {
        Rows rows;
        DB().query(sql, params, rows);
        return rows;
    }

    void insertKisten(int count)
    {
        for (int i = 1; i <= count; ++i)
            DB().exec(QStringLiteral("INSERT INTO kiste (ID, Bezeichnung) VALUES (:id, :b)"),
                      {{QStringLiteral("id"), i}, {QStringLiteral("b"), QStringLiteral("Kiste %1").arg(i)}});
    }
};

QByteArray blobOf(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) % 256);
    return bytes;
}

void expectSame(const QVariant& got, const QVariant& expected)
{
    ASSERT_EQ(got.isNull(), expected.isNull());
    if (expected.isNull())
        return;
    if (expected.typeId() == QMetaType::QDateTime)
        EXPECT_EQ(got.toDateTime(), expected.toDateTime());
    else if (expected.typeId() == QMetaType::QByteArray)
        EXPECT_TRUE(got.toByteArray() == expected.toByteArray());
    else if (expected.typeId() == QMetaType::Double)
        EXPECT_EQ(got.toDouble(), expected.toDouble());
    else
        EXPECT_EQ(got.toString(), expected.toString());
}

TEST_P(ResultRows, ValuesOfEveryColumnTypeComeBackUnchanged)
{
    struct Case
    {
        const char* table;
        const char* column;
        QVariant value;
    };
    const Case cases[] = {
        {"bauteil", "Bezeichnung", QStringLiteral("Widerstände Ω µF 🔧 Ende")},
        {"bauteil", "Bezeichnung", QString()},
        {"bauteil", "Bezeichnung", QStringLiteral("")},
        {"bauteil", "Beschreibung", QString(300, u'ä') + QStringLiteral("😀")},
        {"bauteil", "Beschreibung", QVariant()},
        {"bauteil", "tree_typ_ID", 2147483647},
        {"bauteil", "tree_typ_ID", -5},
        {"bauteil", "tree_typ_ID", QVariant()},
        {"bestellen", "Lief1_EPreis", 0.1},
        {"bestellen", "Lief1_EPreis", -1.2345678901234567e300},
        {"bestellen", "Lief1_EPreis", QVariant()},
        {"kiste", "AendDatum", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))},
        {"kiste", "AendDatum", QDateTime(QDate(1970, 1, 1), QTime(0, 0))},
        {"kiste", "AendDatum", QVariant()},
        {"foto", "Bild", blobOf(5 * 1024 * 1024 + 3)},
        {"foto", "Bild", QByteArray("\0\0x\0", 4)},
        {"foto", "Bild", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " + c.value.toString().left(40).toStdString());
        const QString table = QString::fromLatin1(c.table), column = QString::fromLatin1(c.column);
        DB().exec(QStringLiteral("DELETE FROM %1").arg(table));
        DB().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (:v)").arg(table, column),
                  {{QStringLiteral("v"), c.value}});
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(column, table);
        const Rows read = select(sql);
        ASSERT_EQ(read.rows.size(), 1u);
        expectSame(read.rows[0][0], c.value);
        // The same value kept in a dataset's stored rows, as every page holds them.
        db::Dataset dataset(DB(), QStringLiteral("qRoundTrip"), true);
        dataset.setSql(sql);
        dataset.open();
        ASSERT_EQ(dataset.recordCount(), 1);
        expectSame(dataset.field(0).value(), c.value);
    }
}

// Short and long values alternate row by row, a multi-byte character sits on every boundary a buffer could
// have, and every row must arrive whole and in order.
TEST_P(ResultRows, ValuesLongerThanAnyBufferArriveWholeInEveryRow)
{
    const int lengths[] = {0, 1, 255, 256, 257, 1000, 65000, 3, 300000, 12};
    std::vector<QString> texts;
    for (int length : lengths) {
        QString text;
        while (text.size() < length)
            text += QStringLiteral("aä🔧");
        text.truncate(length);
        if (!text.isEmpty() && text.back().isHighSurrogate()) // a cut emoji would be no character at all
            text.back() = u'x';
        texts.push_back(text);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        DB().exec(QStringLiteral("INSERT INTO bauteil (ID, Bezeichnung, Beschreibung) VALUES (:id, :b, :s)"),
                  {{QStringLiteral("id"), int(i) + 1},
                   {QStringLiteral("b"), QStringLiteral("B%1").arg(i)},
                   {QStringLiteral("s"), texts[i]}});
    for (int pass = 0; pass < 2; ++pass) { // the second pass runs the kept statement again
        const Rows read = select(QStringLiteral("SELECT ID, Beschreibung, Bezeichnung FROM bauteil ORDER BY ID"));
        ASSERT_EQ(read.rows.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(lengths[i]);
            EXPECT_EQ(read.rows[i][0].toInt(), int(i) + 1);
            EXPECT_EQ(read.rows[i][1].toString(), texts[i]);
            EXPECT_EQ(read.rows[i][2].toString(), QStringLiteral("B%1").arg(i));
        }
    }
}

// The statement reads rows 1 and 2 and fails on row 3; the error is reported, and the same statement and
// others run normally afterwards.
TEST_P(ResultRows, StatementFailingAfterSomeRowsReportsTheErrorAndLeavesTheConnectionUsable)
{
    insertKisten(5);
    // SQLite: abs() of the smallest integer overflows; MariaDB: a subquery that returns several rows.
    const QString failing =
        isSqlite() ? QStringLiteral("abs(-9223372036854775805 - ID)") : QStringLiteral("(SELECT ID FROM kiste)");
    const QString sql =
        QStringLiteral("SELECT CASE WHEN ID < :limit THEN ID ELSE %1 END FROM kiste ORDER BY ID").arg(failing);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Rows partial;
        EXPECT_THROW(DB().query(sql, {{QStringLiteral("limit"), 3}}, partial), db::Error);
        EXPECT_LE(partial.rows.size(), 2u);
    }
    const Rows whole = select(sql, {{QStringLiteral("limit"), 100}});
    ASSERT_EQ(whole.rows.size(), 5u);
    EXPECT_EQ(whole.rows[4][0].toInt(), 5);
    EXPECT_EQ(select(QStringLiteral("SELECT COUNT(*) FROM kiste")).rows.at(0).at(0).toInt(), 5);
}

TV_ON_BOTH_ENGINES(ResultRows);

} // namespace
