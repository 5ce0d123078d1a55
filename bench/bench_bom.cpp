// The BOM check of a 500-line bill of materials against the 100,000-component demo inventory: reading, matching
// and counting, beside the same lookups run by the sqlite3 shell on the same file (the passes over the components'
// names, the packages and the stock entries that the matching makes, the open orders, then the names and stock
// entries with their boxes of the assigned components, in statements of 400 at most). Wall and processor time
// of each, the best of nine: on a machine shared with other builds the processor time is the steadier figure.
//   bench_bom [components]
// With --words, the check through the table of the names' words against the pass over every name, the 7-line board
// and the 500 lines, on SQLite and, given a port for a throwaway server, on MariaDB:
//   bench_bom components --words [port]

#include "bom/BomCheck.h"
#include "bom/BomError.h"
#include "bom/BomReader.h"
#include "bom/BomText.h"
#include "bom/Inventory.h"
#include "db/Rows.h"
#include "demo/WorkshopParts.h"
#include "support/DemoData.h"
#include "support/MariaDemo.h"
#include "support/SqliteShell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int Runs = 9;
constexpr int BomLines = 500;

// A footprint as KiCad names it for the demo's package.
QString footprintOf(const demo::PartSpec& part)
{
    if (part.package == u"0805")
        return part.name.startsWith(u"C ") ? QStringLiteral("Capacitor_SMD:C_0805_2012Metric")
                                           : QStringLiteral("Resistor_SMD:R_0805_2012Metric");
    return QStringLiteral("Werkstatt:") + QString(part.package).replace(u' ', u'_');
}

// The files that cost the reader most within its limits: the largest file it takes, as one line full of the
// older scripts' marker that is never a marker (refused: no header), and as many parts as a board may have.
QByteArray markersOnOneLine()
{
    QByteArray text = "Stückliste,";
    while (text.size() < bom::MaxBomBytes - 64)
        text += "Collated Components:,";
    return text;
}

QByteArray mostParts()
{
    QByteArray text = "Reference,Value,Footprint,Qty\n";
    for (int i = 1; i <= bom::MaxBomRows; ++i)
        text += "R" + QByteArray::number(i) + ",10k,Resistor_SMD:R_0805_2012Metric,1\n";
    return text;
}

void readRefused(const QByteArray& bytes)
{
    try {
        bom::parseBom(bytes, QStringLiteral("bench.csv"));
    } catch (const bom::BomError&) {
    }
}

// Lines of the catalogue: the value KiCad writes (the name's second word for R and C), its footprint.
QByteArray bomOf500Lines()
{
    QByteArray text = "\"Refs\",\"Value\",\"Footprint\",\"Qty\",\"DNP\"\n";
    const std::vector<demo::PartSpec>& parts = demo::workshopParts();
    for (int i = 0; i < BomLines; ++i) {
        const demo::PartSpec& part = parts[std::size_t(i) % parts.size()];
        const QStringList words = part.name.split(u' ');
        const bool passive = (words[0] == u"R" || words[0] == u"C") && words.size() == 3;
        const QString value = passive ? words[1] : part.name;
        text += QStringLiteral("\"X%1\",\"%2\",\"%3\",\"1\",\"\"\n").arg(i + 1).arg(value, footprintOf(part)).toUtf8();
    }
    return text;
}

QString inList(const QStringList& ids)
{
    return QLatin1Char('(') + ids.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString shellScript(const bom::BomCheck& check)
{
    QString sql = QStringLiteral(".output /dev/null\n"
                                 "SELECT ID, Bezeichnung FROM bauteil;\n"
                                 "SELECT ID, Bezeichnung FROM `case`;\n"
                                 "SELECT Bauteil_ID, Case_ID FROM bauteillager;\n"
                                 "SELECT Bauteil_ID, SUM(Menge) FROM bestellen WHERE Status IN (0, 1, 2) GROUP BY "
                                 "Bauteil_ID;\n");
    QSet<int> done;
    QStringList assigned;
    for (const bom::CheckLine& line : check.lines())
        if (line.match.component && !done.contains(line.match.component)) {
            done.insert(line.match.component);
            assigned << QString::number(line.match.component);
        }
    for (qsizetype start = 0; start < assigned.size(); start += 400) {
        const QString ids = inList(assigned.mid(start, 400));
        sql += QStringLiteral("SELECT ID, Bezeichnung FROM bauteil WHERE ID IN %1;\n"
                              "SELECT bl.Bauteil_ID, bl.ID, bl.Menge, k.Bezeichnung FROM bauteillager bl LEFT JOIN "
                              "kiste k ON k.ID = bl.Kiste_ID WHERE bl.Bauteil_ID IN %1 ORDER BY bl.ID;\n")
                   .arg(ids);
    }
    return sql;
}

double processorMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double childrenProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Wall and processor time (user and system) of one run, or the best of several.
struct Timing
{
    double wallMs = 1e100;
    double processorMs = 1e100;

    void keepBest(const Timing& run)
    {
        wallMs = std::min(wallMs, run.wallMs);
        processorMs = std::min(processorMs, run.processorMs);
    }
};

Timing once(const std::function<void()>& work, const std::function<double()>& processor = processorMs)
{
    const double processorBefore = processor();
    QElapsedTimer timer;
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e6, processor() - processorBefore};
}

QString scriptFile(const QString& folder, const QString& name, const QString& script)
{
    const QString file = folder + u'/' + name;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file));
    out.write(script.toUtf8());
    return file;
}

Timing shellOnce(const QString& database, const QString& script)
{
    return once([&] { bench::runSqliteScript(database, script); }, childrenProcessorMs);
}

void print(const char* what, const Timing& timing)
{
    std::printf("  %-34s %8.2f ms wall %8.2f ms processor\n", what, timing.wallMs, timing.processorMs);
}

bom::BomFile boardOf7Lines()
{
    QFile board(QStringLiteral(TEILVORRAT_SOURCE_DIR "/src/demo/boards/netzteil-tabelle.csv"));
    if (!board.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(board.fileName()));
    return bom::parseBom(board.readAll(), QStringLiteral("netzteil-tabelle.csv"));
}

Timing bestCheck(db::Connection& DB, const bom::BomFile& file, bom::NameSource names, int runs)
{
    Timing best;
    for (int run = 0; run < runs; ++run)
        best.keepBest(once([&] { bom::BomCheck(DB, file, names).count(1); }));
    return best;
}

// The check through the table of the names' words against the pass over every name, on one engine: the first
// check (it makes the table), the 7-line board and the 500 lines, and a check after a write behind the program's
// back (its component's words brought up to date first).
void measureWords(db::Connection& DB, const char* engine, const char* components)
{
    const bom::BomFile seven = boardOf7Lines();
    const bom::BomFile many = bom::parseBom(bomOf500Lines(), QStringLiteral("bench.csv"));
    const Timing first = once([&] { bom::BomCheck(DB, seven).count(1); });
    constexpr int ScaleRuns = 5;
    const Timing sevenWords = bestCheck(DB, seven, bom::NameSource::Words, ScaleRuns);
    const Timing sevenEvery = bestCheck(DB, seven, bom::NameSource::EveryName, ScaleRuns);
    const Timing manyWords = bestCheck(DB, many, bom::NameSource::Words, ScaleRuns);
    const Timing manyEvery = bestCheck(DB, many, bom::NameSource::EveryName, ScaleRuns);
    const int component = db::queryValue(DB, QStringLiteral("SELECT MIN(ID) FROM bauteil")).toInt();
    const QString name =
        db::queryValue(DB, QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID = :id"), db::keyParam(component))
            .toString();
    Timing afterWrite;
    for (int run = 0; run < ScaleRuns; ++run) {
        DB.exec(QStringLiteral("UPDATE bauteil SET Bezeichnung = :n WHERE ID = :id"),
                {{QStringLiteral("n"), run % 2 ? name : QStringLiteral("bench %1").arg(run)},
                 {QStringLiteral("id"), component}});
        afterWrite.keepBest(once([&] { bom::BomCheck(DB, seven).count(1); }));
    }
    DB.exec(QStringLiteral("UPDATE bauteil SET Bezeichnung = :n WHERE ID = :id"),
            {{QStringLiteral("n"), name}, {QStringLiteral("id"), component}});
    std::printf("BOM check on %s, %s components, through the table of the names' words and over every name:\n", engine,
                components);
    print("first check (makes the table)", first);
    print("7 lines, words", sevenWords);
    print("7 lines, every name", sevenEvery);
    print("500 lines, words", manyWords);
    print("500 lines, every name", manyEvery);
    print("7 lines after a rename", afterWrite);
    std::printf("  rows of the table: %d; candidates read for 7 lines: %zu, for 500 lines: %zu\n",
                db::queryValue(DB, QStringLiteral("SELECT COUNT(*) FROM bauteil_wort")).toInt(),
                bom::Inventory(DB, seven.lines).candidates().components.size(),
                bom::Inventory(DB, many.lines).candidates().components.size());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* components = argc > 1 ? argv[1] : "100000";
    if (argc > 2 && QByteArray(argv[2]) == "--words") { // the table of the names' words alone, on both engines
        {
            bench::DemoDatabase demo(argc, argv);
            measureWords(demo.DB, "SQLite", components);
        }
        if (argc > 3) {
            bench::MariaDemo server(bench::benchSize(argc, argv), QString::fromLocal8Bit(argv[3]).toInt());
            measureWords(server.DB, "MariaDB", components);
        }
        return 0;
    }
    bench::DemoDatabase demo(argc, argv);
    QTemporaryDir folder;
    const QByteArray bytes = bomOf500Lines();

    const bom::BomFile file = bom::parseBom(bytes, QStringLiteral("bench.csv"));
    const auto check = std::make_unique<bom::BomCheck>(demo.DB, file); // also warms the page cache
    int assigned = 0;
    for (const bom::CheckLine& line : check->lines())
        assigned += line.match.component != 0;
    const QString start = scriptFile(folder.path(), QStringLiteral("start.sql"), QStringLiteral("SELECT 1;\n"));
    const QString lookups = scriptFile(folder.path(), QStringLiteral("lookups.sql"), shellScript(*check));

    const QByteArray markers = markersOnOneLine();
    const QByteArray parts = mostParts();
    Timing worstLine, worstParts;
    for (int run = 0; run < 3; ++run) {
        worstLine.keepBest(once([&] { readRefused(markers); }));
        worstParts.keepBest(once([&] { bom::parseBom(parts, QStringLiteral("bench.csv")); }));
    }

    // In turns, so that a build starting beside the benchmark slows both sides alike.
    Timing reading, checking, shellStart, shellLookups;
    for (int run = 0; run < Runs; ++run) {
        reading.keepBest(once([&] { bom::parseBom(bytes, QStringLiteral("bench.csv")); }));
        checking.keepBest(once([&] { bom::BomCheck(demo.DB, file).count(1); }));
        shellStart.keepBest(shellOnce(demo.file(), start));
        shellLookups.keepBest(shellOnce(demo.file(), lookups));
    }
    const Timing withoutStart{shellLookups.wallMs - shellStart.wallMs,
                              shellLookups.processorMs - shellStart.processorMs};
    double load = 0;
    if (QFile loadavg(QStringLiteral("/proc/loadavg")); loadavg.open(QIODevice::ReadOnly))
        load = loadavg.readAll().split(' ').value(0).toDouble();

    std::printf("BOM check, %d lines against %s components (%d lines assigned), load %.2f\n", BomLines,
                argc > 1 ? argv[1] : "100000", assigned, load);
    print("reading the file", reading);
    print("matching and counting", checking);
    print("whole check", {reading.wallMs + checking.wallMs, reading.processorMs + checking.processorMs});
    print("reading 8 MB of markers on a line", worstLine);
    print("reading 50000 parts", worstParts);
    print("sqlite3 shell, same lookups", shellLookups);
    print("sqlite3 shell, process start", shellStart);
    print("sqlite3 shell, without the start", withoutStart);
    std::printf("  ratio check / shell without start:  %.2f wall, %.2f processor\n",
                checking.wallMs / std::max(0.01, withoutStart.wallMs),
                checking.processorMs / std::max(0.01, withoutStart.processorMs));
    return 0;
}
