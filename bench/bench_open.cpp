// Opening the component list (qBauteil's query) on 100,000 components, against the sqlite3 shell running
// the same query on the same file, and the dataset's row memory against the raw text of the rows.
//   bench_open [components]

#include "db/Connection.h"
#include "db/Dataset.h"
#include "support/DemoData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Times opening a dataset and running the sqlite3 shell one after the other on the same database
// file, and keeps the best run of each. The passes that time the dataset also measure its memory
// and the text length of its rows, after the clock has been read. main adds an estimate of the row
// index and prints both ratios.
constexpr int Runs = 3;
// Has to ask for the same rows in the same order as the two addSql() parts in openMs().
const char* const Query = "SELECT * FROM bauteil ORDER BY Bezeichnung";

// Returns the best time; the sizes and the row count come back through the references and are
// those of the last run.
double openMs(db::Connection& DB, qint64& rowBytes, qint64& rawBytes, int& rows)
{
    double best = 1e100;
    for (int run = 0; run < Runs; ++run) {
        // A new dataset for each run, so that each one fetches the rows again.
        db::Dataset qBauteil(DB, QStringLiteral("qBauteil"));
        qBauteil.addSql(QStringLiteral("SELECT * FROM bauteil"));
        qBauteil.addSql(QStringLiteral("ORDER BY Bezeichnung"));
        QElapsedTimer timer;
        timer.start();
        qBauteil.open();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
        rowBytes = qBauteil.rowMemory();
        rows = qBauteil.recordCount();
        // Reset for each run, otherwise the text would be counted three times.
        rawBytes = 0;
        for (int row = 0; row < rows; ++row) {
            db::Dataset::RowScope scope(qBauteil, row);
            for (int f = 0; f < qBauteil.fieldCount(); ++f)
                rawBytes += qBauteil.field(f).asString().toUtf8().size();
        }
    }
    return best;
}

double shellMs(const QString& file)
{
    double best = 1e100;
    for (int run = 0; run < Runs; ++run) {
        QProcess shell;
        // Discarding the output keeps the cost of a terminal or a pipe out of the shell's time.
        shell.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        shell.start(QStringLiteral("sqlite3"), {file, QLatin1String(Query)});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0) {
            std::fprintf(stderr, "sqlite3 shell failed: %s\n", qPrintable(shell.errorString()));
            // A failed shell run ends the measurement with -1 instead of a time.
            return -1;
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::DemoDatabase demo(argc, argv);
    qint64 rowBytes = 0, rawBytes = 0;
    int rows = 0;
    const double dataset = openMs(demo.DB, rowBytes, rawBytes, rows);
    const double shell = shellMs(demo.file());
    // With 8-byte pointers this is 8 + 4 = 12 bytes a row, or 1,200,000 bytes for 100,000 rows.
    const qint64 index = qint64(rows) * qint64(sizeof(void*) + sizeof(quint32)); // block pointers + view
    std::printf("open %d rows: dataset %.1f ms, sqlite3 shell %.1f ms, ratio %.2f (goal <= 2)\n", rows, dataset, shell,
                dataset / shell);
    std::printf("memory: row blocks %lld bytes + index %lld bytes, raw text %lld bytes, ratio %.2f (goal <= 2)\n",
                static_cast<long long>(rowBytes), static_cast<long long>(index), static_cast<long long>(rawBytes),
                double(rowBytes + index) / double(rawBytes));
    return 0;
}
