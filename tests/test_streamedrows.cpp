// Connection::stream hands a server's rows over while the server is still sending them, so that a client's
// memory holds one row instead of the whole result; the rows are the same as query() gives.

#include "db/Connection.h"
#include "support/Databases.h"

using namespace testsupport;

namespace {

class Collect : public db::RowSink
{
public:
    std::function<void()> onFirstRow;
    std::vector<std::vector<QVariant>> rows;
    void columns(const std::vector<db::ResultColumn>&) override {}
    void row(const std::vector<QVariant>& values) override
    {
        if (rows.empty() && onFirstRow)
            onFirstRow();
        rows.push_back(values);
    }
};

QString commandOf(db::Connection& observer, long long connectionId)
{
    Collect command;
    observer.query(QStringLiteral("SELECT COMMAND FROM information_schema.PROCESSLIST WHERE ID = :id"),
                   {{QStringLiteral("id"), connectionId}}, command);
    return command.rows.empty() ? QString() : command.rows.front().front().toString();
}

TEST(StreamedRows, AServerIsStillSendingWhenTheFirstRowArrivesAndEveryRowArrivesWhole)
{
    TestDatabase database(Engine::Mysql);
    db::Connection& DB = database.connection();
    // Far more than the socket buffers hold: the server cannot have sent it all before the client reads.
    constexpr int Pictures = 40;
    for (int i = 1; i <= Pictures; ++i)
        DB.exec(QStringLiteral("INSERT INTO foto (ID, Bild) VALUES (:id, :b)"),
                {{QStringLiteral("id"), i}, {QStringLiteral("b"), QByteArray(1024 * 1024, char('a' + i % 26))}});
    Collect id;
    DB.query(QStringLiteral("SELECT CONNECTION_ID()"), {}, id);
    db::Connection observer;
    database.configure(observer);
    observer.connect();

    const QString sql = QStringLiteral("SELECT ID, Bild FROM foto ORDER BY ID");
    Collect streamed;
    QString commandAtFirstRow;
    streamed.onFirstRow = [&] { commandAtFirstRow = commandOf(observer, id.rows.front().front().toLongLong()); };
    DB.stream(sql, {}, streamed);
    EXPECT_NE(commandAtFirstRow, QStringLiteral("Sleep")) << "the server had sent every row before the first one";

    Collect stored;
    DB.query(sql, {}, stored);
    ASSERT_EQ(streamed.rows.size(), std::size_t(Pictures));
    EXPECT_EQ(streamed.rows, stored.rows);
}

} // namespace
