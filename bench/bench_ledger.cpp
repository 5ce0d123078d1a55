// The stock ledger at size: a booking with its ledger row against the same booking without one (goal: at most
// 1.2x), the history of one component among 1,000,000 ledger rows (goal: at most 50 ms), the first screen of the
// page "Lagerbuch" and the check of every stock entry against the ledger, on the demo workshop's SQLite file.
//
//   bench_ledger [components] [ledger rows]     (default 100000 components; 1000000 ledger rows)

#include "core/uErrMessages.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "db/Transaction.h"
#include "stock/LedgerCheck.h"
#include "stock/LedgerHistory.h"
#include "stock/StockBookings.h"
#include "stockpage/LedgerPage.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/OffscreenApplication.h"
#include "ui/DBGrid.h"

#include <cstdio>

namespace {

constexpr int Bookings = 300;

// What a booking was before the ledger: the conditioned change and the quantity read back, in one transaction.
void bookWithoutLedger(db::Connection& DB, int entry)
{
    db::retryTransaction([&] {
        db::Transaction transaction(DB);
        DB.exec(QStringLiteral("UPDATE bauteillager SET Menge = COALESCE(Menge, 0) + 1 WHERE ID = :id"),
                db::keyParam(entry));
        db::queryValue(DB, QStringLiteral("SELECT Menge FROM bauteillager WHERE ID = :id"), db::keyParam(entry));
        transaction.commit();
    });
}

// `rows` ledger rows over the stock entries in turn, as many bookings would leave them (chains per entry).
void fillLedger(db::Connection& DB, long long rows, const std::vector<int>& entries)
{
    db::Transaction transaction(DB);
    for (long long i = 0; i < rows; ++i) {
        const int entry = entries[std::size_t(i % qsizetype(entries.size()))];
        DB.exec(
            QStringLiteral("INSERT INTO lagerbuch (Zeit, BauteilLager_ID, Bauteil_ID, Kiste_ID, Bauteil, Menge_alt, "
                           "Menge_neu, Art, Arbeitsplatz, Benutzer) SELECT '2026-01-01 08:00:00', ID, Bauteil_ID, "
                           "Kiste_ID, 'x', 0, 0, 'Zugang', 'Bank', 'bench' FROM bauteillager WHERE ID = :id"),
            db::keyParam(entry));
    }
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    bench::DemoDatabase demo(argc, argv);
    db::Connection& DB = demo.DB;
    const long long ledgerRows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toLongLong() : 1000000;
    stock::ensureLedger(DB);

    std::vector<int> entries;
    db::forEachRow(DB, QStringLiteral("SELECT ID FROM bauteillager ORDER BY ID"), {},
                   [&entries](const db::Row& row) { entries.push_back(row[0].toInt()); });
    const int entry = entries[entries.size() / 2];

    // Writing: alternated, so both meet the same file and cache.
    double without = 0, with = 0;
    for (int round = 0; round < 3; ++round) {
        without += bench::bestMs(1, [&] {
            for (int i = 0; i < Bookings; ++i)
                bookWithoutLedger(DB, entry);
        });
        with += bench::bestMs(1, [&] {
            for (int i = 0; i < Bookings; ++i)
                stock::putIn(DB, entry, 1, QString());
        });
    }
    std::printf("booking without ledger row: %.3f ms, with: %.3f ms, ratio %.2f (goal <= 1.2)\n",
                without / (3 * Bookings), with / (3 * Bookings), with / without);

    QElapsedTimer filling;
    filling.start();
    fillLedger(DB, ledgerRows, entries);
    std::printf("%lld ledger rows over %zu stock entries written in %.1f s\n", ledgerRows, entries.size(),
                double(filling.elapsed()) / 1000);

    // Reading: one component's history, the page's first screen, the check.
    const int component =
        db::queryValue(DB, QStringLiteral("SELECT Bauteil_ID FROM bauteillager WHERE ID = :id"), db::keyParam(entry))
            .toInt();
    std::size_t found = 0;
    const double history = bench::bestMs(5, [&] {
        stock::HistoryFilter filter;
        filter.component = component;
        db::Params params;
        found = db::queryRows(DB, stock::historyQuery(filter, params), params).size();
    });
    std::printf("history of one component (%zu rows): %.2f ms (goal <= 50)\n", found, history);

    stockpage::LedgerPage page(DB);
    // The page and the first screen's cells, as the grid paints them.
    const double firstScreen = bench::bestMs(5, [&] {
        page.showMovements();
        QAbstractItemModel& model = *page.grdLagerbuch->model();
        for (int row = 0; row < std::min(40, model.rowCount()); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                model.data(model.index(row, column));
    });
    std::printf("page \"Lagerbuch\", all %d rows, first screen: %.2f ms\n", page.grdLagerbuch->model()->rowCount(),
                firstScreen);

    std::size_t disagreeing = 0;
    const double check = bench::bestMs(3, [&] { disagreeing = stock::disagreements(DB).size(); });
    std::printf("check of %zu stock entries against the ledger (%zu disagree): %.1f ms\n", entries.size(), disagreeing,
                check);
    return 0;
}
