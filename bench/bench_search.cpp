// A keystroke in the search field (qSuch opened with a prefix pattern) and a keystroke in the quick search
// (a scan of the loaded component list) on 100,000 components, beside the same LIKE query in the sqlite3
// shell on the same file. Also shows whether SQLite's plan for the LIKE uses the name index.
//   bench_search [components]

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "search/QuickSearch.h"
#include "search/SearchPage.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/SearchKeystroke.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

constexpr int Runs = 5;

QString shell(const QString& file, const QString& sql, double* ms = nullptr)
{
    QString output;
    const double elapsed = bench::bestMs(Runs, [&] {
        QProcess process;
        process.start(QStringLiteral("sqlite3"), {file, sql});
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
            std::fprintf(stderr, "sqlite3 shell failed: %s\n", qPrintable(process.errorString()));
        output = QString::fromUtf8(process.readAllStandardOutput());
    });
    if (ms)
        *ms = elapsed;
    return output;
}

// The statement's own time inside the shell (".timer on"), without the start of the process; best of the runs.
double shellStatementMs(const QString& file, const QString& sql)
{
    static const QRegularExpression runTime(QStringLiteral("Run Time: real ([0-9.]+)"));
    double best = 1e100;
    for (int run = 0; run < Runs; ++run) {
        QProcess process;
        process.start(QStringLiteral("sqlite3"), {file});
        process.write((QStringLiteral(".output /dev/null\n.timer on\n") + sql + QStringLiteral(";\n")).toUtf8());
        process.closeWriteChannel();
        process.waitForFinished(-1);
        const QRegularExpressionMatch match = runTime.match(QString::fromUtf8(process.readAllStandardOutput()));
        if (match.hasMatch())
            best = std::min(best, match.captured(1).toDouble() * 1000);
    }
    return best;
}

// One keystroke of the search page: close, the statement with the pattern bound, open.
void searchKeystrokes(db::Connection& DB, const QString& file)
{
    db::Dataset qSuch(DB, QStringLiteral("qSuch"), true);
    std::printf("\nsearch keystroke (qSuch, pattern bound)      dataset    rows   shell statement  shell process\n");
    for (const char* typed : {"R", "R 4", "R 4k", "R 4k7 0805", "R 4k7 0805-001", "*-00404"}) {
        const QString pattern = search::SearchPage::pattern(QString::fromUtf8(typed));
        const double ms = bench::bestMs(Runs, [&] { bench::searchKeystroke(qSuch, pattern); });
        double shellMs = 0;
        shell(file, bench::searchSqlWith(pattern), &shellMs);
        std::printf("  %-10s -> %-10s                  %8.2f ms %6d %8.2f ms    %8.2f ms\n", typed, qPrintable(pattern),
                    ms, qSuch.recordCount(), shellStatementMs(file, bench::searchSqlWith(pattern)), shellMs);
    }
    std::printf("\nplan of the LIKE (default, case-insensitive):\n%s",
                qPrintable(shell(file, QStringLiteral("EXPLAIN QUERY PLAN ") +
                                           bench::searchSqlWith(QStringLiteral("R 4k7%")))));
    std::printf("plan with PRAGMA case_sensitive_like=ON:\n%s",
                qPrintable(shell(file, QStringLiteral("PRAGMA case_sensitive_like=ON; EXPLAIN QUERY PLAN ") +
                                           bench::searchSqlWith(QStringLiteral("R 4k7%")))));
    double sensitiveMs = 0;
    shell(file, QStringLiteral("PRAGMA case_sensitive_like=ON; ") + bench::searchSqlWith(QStringLiteral("R 4k7%")),
          &sensitiveMs);
    std::printf("  sqlite3 shell process, R 4k7%% with case_sensitive_like=ON: %.2f ms\n", sensitiveMs);
}

// One keystroke of the quick search on the loaded, name-sorted component list.
void quickSearchKeystrokes(db::Connection& DB, const QString& file)
{
    db::Dataset qBauteil(DB, QStringLiteral("qBauteil"));
    qBauteil.setSql(QStringLiteral("SELECT * FROM bauteil\nORDER BY Bezeichnung"));
    qBauteil.open();
    qBauteil.setSortedFields(QStringLiteral("Bezeichnung"));
    search::QuickSearch quick(qBauteil);
    std::printf(
        "\nquick-search keystroke on %d loaded components    dataset  position  shell statement  shell process\n",
        qBauteil.recordCount());
    for (const char* typed : {"1N", "LM3", "R 4k7 0805-003", "zzz"}) {
        const QString text = QString::fromUtf8(typed);
        const double ms = bench::bestMs(Runs, [&] {
            qBauteil.first();
            quick.edSchnellsucheChange(text);
        });
        const QString sql =
            bench::searchSqlWith(text + QLatin1Char('%')) + QStringLiteral(" ORDER BY Bezeichnung LIMIT 1");
        double shellMs = 0;
        shell(file, sql, &shellMs);
        std::printf("  %-8s (%s)%*s %8.2f ms %8d %8.2f ms    %8.2f ms\n", typed,
                    text == QLatin1String("zzz") ? "no match: whole scan" : "first match",
                    text == QLatin1String("zzz") ? 11 : 20, "", ms, qBauteil.recNo(), shellStatementMs(file, sql),
                    shellMs);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    uErrMessages::Initialize();
    {
        bench::DemoDatabase demo(argc, argv);
        searchKeystrokes(demo.DB, demo.file());
        quickSearchKeystrokes(demo.DB, demo.file());
    }
    uErrMessages::Finalize();
    return 0;
}
