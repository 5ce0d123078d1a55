// The whole start of the program on the 100,000-component demo data: from process start until the component
// grid is painted with the components, beside the start on an empty database and beside the same queries in
// SQLite's own shell on the same file.
//
//   bench_start [components] [port]      (default 100000; with a port also on a MariaDB server started there)
//
// Each start is a process of its own: this program runs itself with "--start FOLDER", which starts the window
// exactly as main() does, on the configuration file in FOLDER, and prints "painted" once the grid has painted
// the open component list.

#include "app/BusyCursor.h"
#include "app/fMain.h"
#include "core/ProgramFile.h"
#include "core/uErrMessages.h"
#include "db/Schema.h"
#include "support/DemoData.h"
#include "support/MariaDemo.h"
#include "ui/DBGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int Runs = 5;
constexpr int StartTimeoutMs = 60000;

// Ends the process once the grid has painted the opened component list; with `listQueries` it first prints
// the statements of every dataset the start opened, for the shell to run.
class PaintWatch : public QObject
{
public:
    PaintWatch(TfrmMain& window, bool listQueries) : FWindow(window), FListQueries(listQueries) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && FWindow.qBauteil.active() && !FSeen) {
            FSeen = true;
            QTimer::singleShot(0, this, [this] { finish(); }); // after this paint has been drawn
        }
        return false;
    }

private:
    void finish()
    {
        std::printf("painted\n");
        if (FListQueries)
            for (db::Dataset* dataset : FWindow.datasets())
                if (dataset->active())
                    std::printf("%s;\n", qPrintable(dataset->sqlText().simplified()));
        std::fflush(stdout);
        std::_Exit(0);
    }

    TfrmMain& FWindow;
    bool FListQueries;
    bool FSeen = false;
};

// One program start, as main() does it.
int startProgram(int argc, char** argv, const QString& folder, bool listQueries)
{
    core::ProgramFile::setPath(folder + QStringLiteral("/teilvorrat"));
    uErrMessages::Initialize();
    QApplication app(argc, argv);
    installBusyCursor();
    TfrmMain window;
    PaintWatch watch(window, listQueries);
    window.findChild<ui::DBGrid*>(QStringLiteral("grdBauteil"))->viewport()->installEventFilter(&watch);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

struct Start
{
    double ms = 0;
    QByteArray output;
};

Start timeStart(const QString& folder, bool listQueries = false)
{
    QProcess child;
    QStringList arguments{QStringLiteral("--start"), folder};
    if (listQueries)
        arguments << QStringLiteral("--queries");
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Start start;
    while (!start.output.contains("painted\n")) {
        if (!child.waitForReadyRead(StartTimeoutMs))
            qFatal("the program did not paint its grid: %s", child.readAllStandardError().constData());
        start.output += child.readAllStandardOutput();
    }
    start.ms = double(timer.nsecsElapsed()) / 1e6;
    child.waitForFinished(-1);
    start.output += child.readAllStandardOutput();
    return start;
}

double timeShell(const QString& database, const QString& script)
{
    QProcess shell;
    shell.setStandardInputFile(script);
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {database});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
    return double(timer.nsecsElapsed()) / 1e6;
}

// The best of each of three timings, taken in turns: the machine's slower moments then touch all three
// alike instead of one of them.
struct ThreeTimings
{
    double empty = 1e100, demo = 1e100, reference = 1e100;
};

ThreeTimings bestInTurns(const QString& emptyFolder, const QString& demoFolder,
                         const std::function<double()>& reference)
{
    ThreeTimings best;
    for (int run = 0; run < Runs; ++run) {
        best.empty = std::min(best.empty, timeStart(emptyFolder).ms);
        best.demo = std::min(best.demo, timeStart(demoFolder).ms);
        best.reference = std::min(best.reference, reference());
    }
    return best;
}

QString sqliteIni(const QString& database)
{
    return QStringLiteral("[DB]\nProtocol=sqlite-3\nDatabase=%1\n").arg(database);
}

// A program folder whose configuration file holds `ini`.
QString programFolder(const QTemporaryDir& dir, const QString& name, const QString& ini)
{
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/teilvorrat.ini"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(ini.toUtf8());
    return folder;
}

// The same on a MariaDB server: the start with the demo data, the start on an empty database of the same
// server, and the `mariadb` client running the start's statements.
void startOnMariaDb(const QTemporaryDir& dir, const bench::DemoSize& size, int port, const QByteArray& statements)
{
    bench::MariaDemo server(size, port);
    const QString demoFolder =
        programFolder(dir, QStringLiteral("mariadb-demo"), server.iniSection(QStringLiteral("teilvorrat")));
    const QString emptyFolder =
        programFolder(dir, QStringLiteral("mariadb-empty"), server.iniSection(server.makeEmptyDatabase()));
    const ThreeTimings best =
        bestInTurns(emptyFolder, demoFolder, [&] { return server.clientMs(QString::fromUtf8(statements)); });
    const double emptyMs = best.empty, demoMs = best.demo, clientMs = best.reference;
    std::printf("MariaDB: start on an empty database, until the grid is painted: %8.1f ms\n", emptyMs);
    std::printf("MariaDB: start on %d components:                         %8.1f ms\n", size.components, demoMs);
    std::printf("MariaDB: mariadb client, the start's statements:              %8.1f ms\n", clientMs);
    std::printf("MariaDB: ratio (start - empty start) / client:  %8.2f (goal <= 1.25)\n",
                (demoMs - emptyMs) / clientMs);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QByteArray(argv[1]) == "--start")
        return startProgram(argc, argv, QString::fromLocal8Bit(argv[2]), argc > 3);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::DemoSize size = bench::benchSize(argc, argv);
    const QString demo = dir.filePath(QStringLiteral("demo.sq3"));
    bench::makeDemoSqlite(demo, size);
    const QString empty = dir.filePath(QStringLiteral("empty.sq3"));
    db::Connection schemaOnly;
    schemaOnly.protocol = QStringLiteral("sqlite-3");
    schemaOnly.database = empty;
    db::CreateTables(schemaOnly);

    const QString demoFolder = programFolder(dir, QStringLiteral("demo"), sqliteIni(demo));
    const QString emptyFolder = programFolder(dir, QStringLiteral("empty"), sqliteIni(empty));
    // The statements the start runs, from the datasets it opened; the shell runs them on the same file.
    const QByteArray listed = timeStart(demoFolder, true).output;
    const QString script = dir.filePath(QStringLiteral("start.sql"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write(listed.mid(listed.indexOf("painted\n") + 8));
    file.close();

    const ThreeTimings best = bestInTurns(emptyFolder, demoFolder, [&] { return timeShell(demo, script); });
    const double emptyMs = best.empty, demoMs = best.demo, shellMs = best.reference;
    std::printf("start on an empty database, until the grid is painted:    %8.1f ms\n", emptyMs);
    std::printf("start on %d components, until the grid is painted: %8.1f ms\n", size.components, demoMs);
    std::printf("time over the empty start:                                %8.1f ms\n", demoMs - emptyMs);
    std::printf("sqlite3 shell, the start's statements on the same file:   %8.1f ms\n", shellMs);
    std::printf("ratio (start - empty start) / shell:                      %8.2f (goal <= 1.5)\n",
                (demoMs - emptyMs) / shellMs);
    std::printf("statements:\n%s", listed.mid(listed.indexOf("painted\n") + 8).constData());
    if (argc > 2)
        startOnMariaDb(dir, size, QString::fromLocal8Bit(argv[2]).toInt(), listed.mid(listed.indexOf("painted\n") + 8));
    return 0;
}
