/*
 * Runs a MariaDB server for a benchmark and fills it with the same rows as the SQLite demo. The
 * constructor starts the server through a shell script, generates the SQLite file, streams its
 * tables through InsertWriter into one SQL script and feeds that to the mariadb client; only then
 * does it connect DB. The timing and empty-database methods use the same client with the same
 * login arguments, so they need the running server. A failing child process ends the program
 * through qFatal, except when the server is being stopped.
 */
#include "support/MariaDemo.h"

#include "db/Schema.h"
#include "support/DemoData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace bench {

namespace {

// The names go unquoted into both SELECT and INSERT, so case brings its own backticks: it is a
// keyword in SQLite and in MariaDB, and both accept this quoting.
const char* const Tables[] = {"foto",    "tree_typ",     "`case`",     "kiste",    "adr",
                              "bauteil", "bauteillager", "bauteiladr", "bestellen"};
constexpr int RowsPerInsert = 1000;
constexpr qsizetype BytesPerInsert = 1024 * 1024; // pictures: well below the server's packet limit

QString sourceFile(const char* name)
{
    return QStringLiteral(TV_SOURCE_DIR "/") + QLatin1String(name);
}

QByteArray runChecked(const QString& program, const QStringList& arguments, const QString& input = {})
{
    QProcess process;
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    process.start(program, arguments);
    // No time limit, since loading may take long. waitForFinished is also false when the program
    // could not be started, and the exit code means something only after a normal exit, hence the
    // separate check for a crash.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return process.readAllStandardOutput();
}

// A value as an SQL literal: numbers, texts (dates as ISO text) and pictures.
QByteArray literal(const QVariant& value)
{
    // Must come first: a null that still carries a type would otherwise be written as 0 or as an
    // empty text.
    if (value.isNull())
        return "NULL";
    if (value.typeId() == QMetaType::QByteArray)
        return "X'" + value.toByteArray().toHex() + '\'';
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return QByteArray::number(value.toLongLong());
    if (value.typeId() == QMetaType::QDateTime)
        return '\'' + value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8() + '\'';
    // 17 significant digits bring every double back unchanged.
    if (value.typeId() == QMetaType::Double)
        return QByteArray::number(value.toDouble(), 'g', 17);
    QByteArray text = value.toString().toUtf8();
    // MariaDB by default reads a backslash in a text as an escape, so it is doubled like the
    // quote: a\b'c becomes 'a\\b''c'.
    text.replace('\\', "\\\\").replace('\'', "''");
    return '\'' + text + '\'';
}

// Writes a table's rows as multi-row INSERTs.
class InsertWriter : public db::RowSink
{
public:
    InsertWriter(QFile& out, const char* table) : FOut(out), FTable(table) {}
    // Writes the last, partly filled statement; the file must still be open here.
    ~InsertWriter() override { flush(); }
    InsertWriter(const InsertWriter&) = delete;
    InsertWriter& operator=(const InsertWriter&) = delete;

    // Has to run before the first row, whose INSERT needs the names. They are appended and never
    // cleared, so each table takes a writer of its own.
    void columns(const std::vector<db::ResultColumn>& columns) override
    {
        for (const db::ResultColumn& column : columns)
            FNames << QLatin1Char('`') + column.name + QLatin1Char('`');
    }
    void row(const std::vector<QVariant>& values) override
    {
        FStatement += FRows == 0 ? "INSERT INTO " + FTable + " (" + FNames.join(u',').toUtf8() + ") VALUES (" : ",(";
        for (std::size_t i = 0; i < values.size(); ++i)
            FStatement += (i ? "," : "") + literal(values[i]);
        FStatement += ')';
        // Checked after the row is added, so a statement can pass the byte limit by its last row.
        // 2500 small rows give statements of 1000, 1000 and 500; a 600 KB picture, doubled by hex,
        // is flushed at once.
        if (++FRows == RowsPerInsert || FStatement.size() >= BytesPerInsert)
            flush();
    }

private:
    void flush()
    {
        // A table without rows leaves no statement at all.
        if (FRows > 0)
            FOut.write(FStatement + ";\n");
        FStatement.clear();
        FRows = 0;
    }

    QFile& FOut;
    QByteArray FTable;
    QStringList FNames;
    QByteArray FStatement;
    int FRows = 0;
};

} // namespace

MariaDemo::MariaDemo(const DemoSize& size, int port) : FPort(port)
{
    std::printf("starting a MariaDB server on 127.0.0.1:%d ...\n", port);
    std::fflush(stdout);
    runChecked(QStringLiteral("bash"), {sourceFile("scripts/mariadb.sh"), QStringLiteral("start"),
                                        FDir.filePath(QStringLiteral("server")), QString::number(port)});
    loadDemoData(size);
    DB.protocol = QStringLiteral("mysql");
    DB.hostName = QStringLiteral("127.0.0.1");
    DB.port = port;
    DB.database = QStringLiteral("teilvorrat");
    DB.user = QStringLiteral("teilvorrat");
    DB.password = QStringLiteral("teilvorrat-test");
    DB.sqlHourGlass = false;
    DB.connect();
}

MariaDemo::~MariaDemo()
{
    // The connection is closed while the server still answers.
    DB.disconnect();
    QProcess::execute(QStringLiteral("bash"), {sourceFile("scripts/mariadb.sh"), QStringLiteral("stop"),
                                               FDir.filePath(QStringLiteral("server"))});
}

// The same data as the SQLite demo, copied over as multi-row INSERTs: far quicker than a statement per row.
void MariaDemo::loadDemoData(const DemoSize& size) const
{
    std::printf("loading %d components into MariaDB ...\n", size.components);
    std::fflush(stdout);
    const QString sqlite = FDir.filePath(QStringLiteral("demo.sq3"));
    makeDemoSqlite(sqlite, size);
    db::Connection source;
    source.protocol = QStringLiteral("sqlite-3");
    source.database = sqlite;
    source.sqlHourGlass = false;
    source.connect();
    const QString script = FDir.filePath(QStringLiteral("demo.sql"));
    QFile out(script);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(script));
    // One transaction for the whole load spares a commit per INSERT; without the COMMIT at the end
    // the server would roll the rows back when the client leaves.
    out.write("SET autocommit=0;\n");
    for (const char* table : Tables) {
        // Lives for one pass of the loop, so its destructor has written the remaining rows before
        // the next table begins and before the COMMIT.
        InsertWriter writer(out, table);
        source.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)), {}, writer);
    }
    out.write("COMMIT;\n");
    out.close();
    // The script holds only rows, so the tables must already exist in the database.
    runChecked(QStringLiteral("mariadb"), clientArguments(), script);
}

// The client accepts --no-defaults only as the first argument. The database name stays last
// because makeEmptyDatabase replaces the last entry.
QStringList MariaDemo::clientArguments() const
{
    // LOAD DATA LOCAL INFILE reads a file of the client's: the import benchmark's comparison.
    return {QStringLiteral("--no-defaults"),    QStringLiteral("--protocol=tcp"), QStringLiteral("-h127.0.0.1"),
            QStringLiteral("-P%1").arg(FPort),  QStringLiteral("-uteilvorrat"),   QStringLiteral("-pteilvorrat-test"),
            QStringLiteral("--local-infile=1"), QStringLiteral("teilvorrat")};
}

// The statements reach the client on its standard input: a single argument of the kernel's exec holds at most
// 128 KB, less than the point queries of the grid screens.
double MariaDemo::clientMs(const QString& statements) const
{
    const QString script = FDir.filePath(QStringLiteral("client.sql"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(statements.toUtf8() + '\n') < 0)
        qFatal("cannot write %s", qPrintable(script));
    // Closing writes out the buffered text before the client opens the file.
    file.close();
    QProcess client;
    client.setStandardInputFile(script);
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    // The time covers the client's start and login as well as the statements; writing the script
    // is left out, and the results go to the null device.
    timer.start();
    client.start(QStringLiteral("mariadb"), clientArguments() << QStringLiteral("-B"));
    if (!client.waitForFinished(-1) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        qFatal("mariadb client failed: %s %s", qPrintable(client.errorString()),
               client.readAllStandardError().constData());
    return double(timer.nsecsElapsed()) / 1e6;
}

QString MariaDemo::iniSection(const QString& database) const
{
    return QStringLiteral("[DB]\nProtocol=mysql\nHostName=127.0.0.1\nPort=%1\nDatabase=%2\nUser=teilvorrat\n"
                          "Password=teilvorrat-test\n")
        .arg(FPort)
        .arg(database);
}

// Creates a second database on the same server from the schema script, without the demo rows, and
// returns its name. The name is fixed and CREATE DATABASE fails on an existing one, so a second
// call on the same server would end the program.
QString MariaDemo::makeEmptyDatabase() const
{
    const QString name = QStringLiteral("leer");
    runChecked(QStringLiteral("mariadb"),
               clientArguments() << QStringLiteral("-e") << QStringLiteral("CREATE DATABASE %1").arg(name));
    QStringList arguments = clientArguments();
    arguments.last() = name;
    runChecked(QStringLiteral("mariadb"), arguments, sourceFile("sql/mysql-schema.sql"));
    return name;
}

} // namespace bench
