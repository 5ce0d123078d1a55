// The BOM check of a 500-line bill of materials against the 100,000-component demo inventory: reading, matching
// and counting, beside the same lookups run by the sqlite3 shell on the same file (the passes over components,
// packages and stock entries that the matching makes, then per assigned component its name and its stock
// entries with their boxes, and the open orders once).
//   bench_bom [components]

#include "bom/BomCheck.h"
#include "bom/BomReader.h"
#include "demo/WorkshopParts.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/SqliteShell.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Runs = 5;
constexpr int BomLines = 500;

// A footprint as KiCad names it for the demo's package.
QString footprintOf(const demo::PartSpec& part)
{
    if (part.package == u"0805")
        return part.name.startsWith(u"C ") ? QStringLiteral("Capacitor_SMD:C_0805_2012Metric")
                                           : QStringLiteral("Resistor_SMD:R_0805_2012Metric");
    return QStringLiteral("Werkstatt:") + QString(part.package).replace(u' ', u'_');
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

QString shellScript(const bom::BomCheck& check)
{
    QString sql = QStringLiteral(".output /dev/null\n"
                                 "SELECT ID, Bezeichnung FROM bauteil;\n"
                                 "SELECT ID, Bezeichnung FROM `case`;\n"
                                 "SELECT Bauteil_ID, Case_ID FROM bauteillager;\n"
                                 "SELECT Bauteil_ID, SUM(Menge) FROM bestellen WHERE Status IN (0, 1, 2) GROUP BY "
                                 "Bauteil_ID;\n");
    QSet<int> done;
    for (const bom::CheckLine& line : check.lines())
        if (line.match.component && !done.contains(line.match.component)) {
            done.insert(line.match.component);
            sql += QStringLiteral("SELECT Bezeichnung FROM bauteil WHERE ID = %1;\n"
                                  "SELECT bl.ID, bl.Menge, k.Bezeichnung FROM bauteillager bl LEFT JOIN kiste k ON "
                                  "k.ID = bl.Kiste_ID WHERE bl.Bauteil_ID = %1 ORDER BY bl.ID;\n")
                       .arg(line.match.component);
        }
    return sql;
}

double shellMs(const QString& database, const QString& script, const QString& folder)
{
    const QString file = folder + QStringLiteral("/lookups.sql");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file));
    out.write(script.toUtf8());
    out.close();
    double best = 1e100;
    for (int run = 0; run < Runs; ++run)
        best = std::min(best, bench::runSqliteScript(database, file));
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::DemoDatabase demo(argc, argv);
    QTemporaryDir folder;
    const QByteArray bytes = bomOf500Lines();

    std::unique_ptr<bom::BomCheck> check;
    const double readMs = bench::bestMs(Runs, [&] { bom::parseBom(bytes, QStringLiteral("bench.csv")); });
    const bom::BomFile file = bom::parseBom(bytes, QStringLiteral("bench.csv"));
    const double checkMs = bench::bestMs(Runs, [&] {
        check = std::make_unique<bom::BomCheck>(demo.DB, file);
        check->count(1);
    });
    int assigned = 0;
    for (const bom::CheckLine& line : check->lines())
        assigned += line.match.component != 0;

    const double emptyMs = shellMs(demo.file(), QStringLiteral("SELECT 1;\n"), folder.path());
    const double lookupsMs = shellMs(demo.file(), shellScript(*check), folder.path());
    std::printf("BOM check, %d lines against %s components (%d lines assigned)\n", BomLines,
                argc > 1 ? argv[1] : "100000", assigned);
    std::printf("  reading the file                 %8.2f ms\n", readMs);
    std::printf("  matching and counting            %8.2f ms\n", checkMs);
    std::printf("  whole check                      %8.2f ms\n", readMs + checkMs);
    std::printf("  sqlite3 shell, same lookups      %8.2f ms (process start %.2f ms, without it %.2f ms)\n", lookupsMs,
                emptyMs, lookupsMs - emptyMs);
    std::printf("  ratio check / shell without start %6.2f\n", checkMs / std::max(0.01, lookupsMs - emptyMs));
    return 0;
}
