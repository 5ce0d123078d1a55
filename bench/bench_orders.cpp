// Painting a screen of the order grid: every row shows five names looked up by key (component, stock entry,
// supplier entry, two suppliers), one point query each, nothing cached. Measured against the same point
// queries in SQLite's own shell on the same database.
//
//   bench_orders [components]     (default 100000; 10000 orders)

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "orders/OrderPage.h"
#include "recordkit/RecordActions.h"
#include "support/DemoData.h"
#include "support/OffscreenApplication.h"
#include "support/ScreenLookups.h"
#include "support/SqliteShell.h"
#include "ui/DBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int Screens = 40;

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    bench::DemoDatabase demo(argc, argv);
    db::Connection& DB = demo.DB;

    db::Dataset qBestell(DB, QStringLiteral("qBestell"));
    db::Dataset qBLager(DB, QStringLiteral("qBLager"));
    qBestell.setSql(QStringLiteral("SELECT * FROM bestellen"));
    db::DataSource dsBestell(QStringLiteral("dsBestell"), &qBestell);
    recordkit::RecordActions buttons;
    orders::OrderPage page(dsBestell, qBLager, buttons); // the real grid with its cell painter and texts
    qBestell.open();
    ui::DBGrid& grdBestell = *page.grdBestell;
    grdBestell.setParent(nullptr);
    grdBestell.resize(1000, 30 * grdBestell.verticalHeader()->defaultSectionSize() +
                                grdBestell.horizontalHeader()->height() + 4);
    grdBestell.show();
    QImage image(grdBestell.size(), QImage::Format_ARGB32);
    const int rowsOnScreen = grdBestell.rowAt(grdBestell.viewport()->height() - 1) + 1;

    // Each screen at another place of the list, so the statement cache is warm but the rows differ.
    QScrollBar* scroll = grdBestell.verticalScrollBar();
    grdBestell.render(&image); // the first paint lays out the columns
    QElapsedTimer timer;
    timer.start();
    for (int screen = 0; screen < Screens; ++screen) {
        scroll->setValue(scroll->maximum() / Screens * screen);
        grdBestell.render(&image);
    }
    const double paintMs = timer.nsecsElapsed() / 1e6 / Screens;

    // The five texts of each row alone, without the drawing; and the same lookups for the shell.
    timer.restart();
    bench::forEachScreenRow(qBestell, Screens, rowsOnScreen, [&] { bench::askOrderNames(qBestell); });
    const double textsMs = timer.nsecsElapsed() / 1e6 / Screens;
    const QString script = demo.file() + QStringLiteral(".points.sql");
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    QTextStream points(&file);
    int queries = 0;
    bench::forEachScreenRow(qBestell, Screens, rowsOnScreen, [&] {
        const QString sql = bench::orderNameQueries(qBestell);
        queries += int(sql.count(QStringLiteral(";\n")));
        points << sql;
    });
    file.close();
    const double shellMs = bench::runSqliteScript(demo.file(), script) / Screens;

    std::printf("orders %d, rows on a screen %d\n", qBestell.recordCount(), rowsOnScreen);
    std::printf("paint one screen of grdBestell (5 names a row):   %8.2f ms\n", paintMs);
    std::printf("names of one screen, without drawing:             %8.2f ms\n", textsMs);
    std::printf("sqlite3 shell, %d point queries per screen:      %8.2f ms\n", queries / Screens, shellMs);
    std::printf("ratio names / shell:                              %8.2f\n", textsMs / shellMs);
    std::printf("ratio paint / shell:                              %8.2f\n", paintMs / shellMs);
    grdBestell.hide();
    grdBestell.setParent(&page);
    qBestell.close();
    DB.disconnect();
    uErrMessages::Finalize();
    return 0;
}
