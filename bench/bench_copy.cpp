// Copying the demo data (100,000 components) from SQLite to a MariaDB server with teilvorrat-copy's copy,
// beside `mariadb` loading a file of multi-row INSERTs of the same rows (made by mariadb-dump from the copy).
//   bench_copy [components]
// The peak memory of the teilvorrat-copy program on picture-heavy inventories of two sizes, copied to the
// server and from there to a new SQLite file:
//   bench_copy --pictures
// Uses the server named by TV_MYSQL_* when set, else starts a throwaway one with scripts/mariadb.sh.

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/Transaction.h"
#include "support/DemoData.h"
#include "tools/CopyProgress.h"
#include "tools/DatabaseCopy.h"
#include "tools/LocalTimeZone.h"
#include "tools/SchemaCheck.h"
#include "tools/TableChecksum.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Gets a server ready, runs one of two measurements chosen by the first argument, and stops the
// server afterwards if it was started here. Both measurements go through recreate() before a copy,
// so each copy starts from an empty schema. The demo measurement copies inside this process and
// then dumps the finished copy as input for the mariadb client, so the copying has to come first.
// The picture measurement runs the copy program as a child process, once in each direction, the
// second run reading what the first wrote. Failures in either are thrown up to main, which still
// reaches the stop step.
extern char** environ;

namespace {

// Applies to the demo measurement only, which keeps the smallest time; the picture copies run once
// per size and direction.
constexpr int Runs = 3;
// The load gets a database of its own, so it leaves the copy alone. recreate() drops both names,
// so whatever a server named by the environment holds under them is lost.
const QString CopyDatabase = QStringLiteral("tv_bench_copy");
const QString LoadDatabase = QStringLiteral("tv_bench_load");

// The port stays text because it mostly goes into command lines and the URL; only connect() turns
// it into a number.
struct Server
{
    QString host, port, user, password;
    QString dir; // of a server this benchmark started, else empty
};

// Runs a program to its end and returns what it printed, or throws with its error text if it could
// not be started or exited with another code than 0. With an output file the returned string is
// empty, since the output went there.
QString run(const QString& program, const QStringList& arguments, const QString& input = {}, const QString& output = {},
            const QString& password = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The MariaDB clients read MYSQL_PWD, which keeps the password out of the argument list. An
    // empty password leaves an inherited value as it is.
    if (!password.isEmpty())
        environment.insert(QStringLiteral("MYSQL_PWD"), password);
    process.setProcessEnvironment(environment);
    // The child reads the file directly, so the bytes do not pass through this process and add to
    // the measured load time.
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(program, arguments);
    // -1 switches off the default limit of 30 seconds, which a long dump or load could exceed.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2").arg(program, process.readAllStandardError()).toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// TV_MYSQL_HOST alone decides: if it is set, the other three values are taken as they are, even
// when empty. Otherwise the script starts a server and its printed settings are parsed.
Server startServer(QTemporaryDir& dir)
{
    Server server{qEnvironmentVariable("TV_MYSQL_HOST"),
                  qEnvironmentVariable("TV_MYSQL_PORT"),
                  qEnvironmentVariable("TV_MYSQL_USER"),
                  qEnvironmentVariable("TV_MYSQL_PASSWORD"),
                  {}};
    if (!server.host.isEmpty())
        return server;
    server.dir = dir.filePath(QStringLiteral("mariadb"));
    const QString exports = run(QStringLiteral(TEILVORRAT_SOURCE_DIR "/scripts/mariadb.sh"),
                                {QStringLiteral("start"), server.dir, QStringLiteral("34999")});
    // Takes the text after NAME= up to the next white space, so TV_MYSQL_USER=abc gives abc. A
    // name that is not in the output gives an empty string.
    auto value = [&](const char* name) {
        const QRegularExpression pattern(QStringLiteral("%1=(\\S+)").arg(QLatin1String(name)));
        return pattern.match(exports).captured(1);
    };
    // The folder that is set here tells main that it has to stop this server.
    return {value("TV_MYSQL_HOST"), value("TV_MYSQL_PORT"), value("TV_MYSQL_USER"), value("TV_MYSQL_PASSWORD"),
            server.dir};
}

// The settings must be in place before DB.connect(). An empty database name is used by recreate(),
// which has to connect before the database exists.
void connect(db::Connection& DB, const Server& server, const QString& database)
{
    DB.protocol = QStringLiteral("mysql-5");
    DB.hostName = server.host;
    DB.port = server.port.toInt();
    DB.user = server.user;
    DB.password = server.password;
    DB.database = database;
    DB.sqlHourGlass = false;
    DB.connect();
}

// An empty database holding the schema.
void recreate(const Server& server, const QString& database)
{
    db::Connection serverDb;
    connect(serverDb, server, QString());
    serverDb.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    serverDb.exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(database));
    db::Connection DB;
    connect(DB, server, database);
    tools::loadMysqlSchema(DB);
}

// --no-defaults has to be the first option for the clients to accept it. --protocol=TCP matters
// for the host localhost, which they would otherwise reach through a Unix socket. The password is
// left to run(), and callers append their own options and the database name.
QStringList clientArguments(const Server& server)
{
    return {QStringLiteral("--no-defaults"),
            QStringLiteral("--protocol=TCP"),
            QStringLiteral("-h"),
            server.host,
            QStringLiteral("-P"),
            server.port,
            QStringLiteral("-u"),
            server.user};
}

double ms(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// makePictureInventory() divides its megabytes by 2 to get the number of rows, so that divisor
// must change together with this size.
constexpr qsizetype PictureBytes = 2 * 1024 * 1024;

// An SQLite inventory whose foto table holds `megabytes` of pictures (2 MB each, bytes that do not compress).
void makePictureInventory(const QString& file, int megabytes)
{
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = file;
    DB.sqlHourGlass = false;
    db::CreateTables(DB);
    DB.connect();
    QByteArray picture(PictureBytes, Qt::Uninitialized);
    // One transaction for all rows spares SQLite a commit to disk after each picture.
    db::Transaction transaction(DB);
    // 64 megabytes give 32 rows and 256 give 128; an odd number is rounded down.
    for (int i = 0; i < megabytes / 2; ++i) {
        // Seeding with the row number makes the pictures differ from each other but come out the
        // same on each run. The buffer starts uninitialized and is filled as 2,097,152 / 4 =
        // 524,288 numbers, so its size must stay a multiple of 4 to be covered completely.
        QRandomGenerator(quint32(i))
            .fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / qsizetype(sizeof(quint32)));
        DB.exec(QStringLiteral("INSERT INTO foto (Bezeichnung, Tabelle, BildTyp, Bild) VALUES (:b, 'bauteil', 'png', "
                               ":p)"),
                {{QStringLiteral("b"), QStringLiteral("Bild %1").arg(i)}, {QStringLiteral("p"), picture}});
    }
    transaction.commit();
}

struct ToolRun
{
    double ms = 0;
    long peakKilobytes = 0; // the program's peak resident memory
};

// teilvorrat-copy as its own process, so that its peak memory is its own (wait4 reports it).
ToolRun runCopyTool(const QStringList& arguments, const Server& server)
{
    // Must come before the spawn, which hands environ to the child; this way the password appears
    // neither in the arguments nor in the URL.
    qputenv("TEILVORRAT_PASSWORD", server.password.toUtf8());
    // These arrays own the bytes that argv points into, so they are all collected before the first
    // pointer is taken and must live until the spawn has returned.
    std::vector<QByteArray> texts{QByteArrayLiteral(TEILVORRAT_COPY)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    posix_spawn_file_actions_t quiet; // its report of the comparison is not the benchmark's
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, and does not search PATH, so
    // argv[0] has to be a usable path.
    const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0)
        throw std::runtime_error("cannot start teilvorrat-copy");
    int status = 0;
    rusage usage{};
    // Reports the usage of this one child. RUSAGE_CHILDREN would give the largest peak of all
    // children so far, so a small run after a big one would show the wrong figure.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("teilvorrat-copy " + arguments.join(u' ').toStdString() + " failed");
    // The time includes starting the process. Linux gives ru_maxrss in kilobytes, hence the
    // division by 1024 when printing.
    return {ms(timer), usage.ru_maxrss};
}

// The sizes are a factor of four apart to show whether the peak grows with the inventory: similar
// figures for both mean that it does not depend on the total.
void benchPictures(const Server& server, QTemporaryDir& dir)
{
    std::printf("pictures   direction                  time       peak memory of teilvorrat-copy\n");
    for (int megabytes : {64, 256}) {
        const QString source = dir.filePath(QStringLiteral("pictures-%1.sq3").arg(megabytes));
        const QString back = dir.filePath(QStringLiteral("back-%1.sq3").arg(megabytes));
        makePictureInventory(source, megabytes);
        recreate(server, CopyDatabase);
        const QString url =
            QStringLiteral("mysql://%1@%2:%3/%4").arg(server.user, server.host, server.port, CopyDatabase);
        const ToolRun there = runCopyTool({QStringLiteral("-q"), source, url}, server);
        const ToolRun backAgain = runCopyTool({QStringLiteral("-q"), url, back}, server);
        std::printf("%4d MB    SQLite -> MariaDB   %9.1f ms   %7.1f MB\n", megabytes, there.ms,
                    double(there.peakKilobytes) / 1024);
        std::printf("%4d MB    MariaDB -> SQLite   %9.1f ms   %7.1f MB\n", megabytes, backAgain.ms,
                    double(backAgain.peakKilobytes) / 1024);
        // Frees the disk space before the next size; at 256 MB the two files together hold about
        // 512 MB of pictures.
        QFile::remove(source);
        QFile::remove(back);
    }
}

// Copy and comparison of the demo data, beside mariadb loading the same rows.
void benchDemo(int argc, char** argv, const Server& server, QTemporaryDir& dir)
{
    bench::DemoDatabase demo(argc, argv);
    double copy = 1e100, compare = 1e100, load = 1e100;
    for (int i = 0; i < Runs; ++i) {
        // Rebuilding the schema and connecting stay outside the timer, so only copyDatabase() is
        // measured.
        recreate(server, CopyDatabase);
        db::Connection target;
        connect(target, server, CopyDatabase);
        tools::CopyProgress quiet;
        QElapsedTimer timer;
        timer.start();
        tools::copyDatabase(demo.DB, target, false, quiet);
        copy = std::min(copy, ms(timer));
        timer.restart();
        // This is both a measurement and a check: a differing table throws, and no figures are
        // printed for a wrong copy.
        for (const tools::TableComparison& table : tools::compareDatabases(demo.DB, target))
            if (!table.equal())
                throw std::runtime_error("copy differs in " + table.table.toStdString());
        compare = std::min(compare, ms(timer));
    }
    const QString dump = dir.filePath(QStringLiteral("rows.sql"));
    // Reads the copy left by the last pass of the loop above. Table definitions are left out
    // because recreate() supplies them before each load, and binary columns are written as hex
    // digits.
    run(QStringLiteral("mariadb-dump"),
        clientArguments(server) + QStringList{QStringLiteral("--no-create-info"), QStringLiteral("--hex-blob"),
                                              QStringLiteral("--skip-comments"), CopyDatabase},
        {}, dump, server.password);
    for (int i = 0; i < Runs; ++i) {
        recreate(server, LoadDatabase);
        QElapsedTimer timer;
        timer.start();
        // Here the time covers the client's start and its connecting as well as the rows.
        run(QStringLiteral("mariadb"), clientArguments(server) + QStringList{LoadDatabase}, dump, {}, server.password);
        load = std::min(load, ms(timer));
    }
    std::printf("copy SQLite -> MariaDB, all nine tables:     %9.1f ms\n", copy);
    std::printf("mariadb reading the multi-row INSERTs:       %9.1f ms   (%lld bytes)\n", load,
                static_cast<long long>(QFileInfo(dump).size()));
    // Below 1 the copy is the faster one: 1500 ms against 1000 ms would print 1.50.
    std::printf("ratio copy / mariadb:                        %9.2f     (goal <= 2)\n", copy / load);
    std::printf("comparison afterwards (counts + checksums):  %9.1f ms\n", compare);
}

} // namespace

int main(int argc, char** argv)
{
    tools::pinLocalTimeZone(); // as teilvorrat-copy does
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const Server server = startServer(dir);
    int status = 0;
    // Catching here lets the stop step below run after a failed measurement too.
    try {
        if (argc > 1 && qstrcmp(argv[1], "--pictures") == 0)
            benchPictures(server, dir);
        else
            benchDemo(argc, argv, server, dir);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_copy: %s\n", error.what());
        status = 1;
    }
    // An empty folder means that the server came from the environment and has to keep running.
    if (!server.dir.isEmpty())
        run(QStringLiteral(TEILVORRAT_SOURCE_DIR "/scripts/mariadb.sh"), {QStringLiteral("stop"), server.dir});
    return status;
}
