// The component list, a search keystroke, and the type texts and order names of a grid screen on a MariaDB
// server holding the demo data, each beside the `mariadb` client running the same statements on the same data
// in the same run. The benchmark starts its own throwaway server on loopback (scripts/mariadb.sh) and stops
// it at the end.
//
//   bench_mariadb [components] [port]      (default 100000 components, port 34199)
//
// "client" is the whole client process; "client net" subtracts a client run that only connects ("DO 0"),
// leaving the statements' own time.

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "editing/ComponentFields.h"
#include "editing/DisplayTexts.h"
#include "orders/OrderPage.h"
#include "recordkit/RecordActions.h"
#include "search/SearchPage.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/MariaDemo.h"
#include "support/OffscreenApplication.h"
#include "support/ScreenLookups.h"
#include "support/SearchKeystroke.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr int Runs = 5;
constexpr int Screens = 40;
constexpr int RowsOnScreen = 31;
constexpr int SearchRepeats = 20;

struct ClientTime
{
    double process = 1e100;
    double net = 0;
};

ClientTime clientTime(const bench::MariaDemo& server, const QString& statements)
{
    ClientTime time;
    double idle = 1e100;
    for (int run = 0; run < Runs; ++run) {
        time.process = std::min(time.process, server.clientMs(statements));
        idle = std::min(idle, server.clientMs(QStringLiteral("DO 0")));
    }
    time.net = time.process - idle;
    return time;
}

void printLine(const char* what, double ms, const ClientTime& client, int divisor = 1)
{
    const double process = client.process / divisor, net = client.net / divisor;
    std::printf("  %-34s %9.2f ms %9.2f ms %9.2f ms   %5.2f   %5.2f\n", what, ms, process, net, ms / process, ms / net);
}

// One screen's share of lookups timed over all screens, beside the client running the same point queries.
void printLookups(const char* what, double allScreensMs, const bench::MariaDemo& server, const QString& points)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s (%lld queries)", what, points.count(QStringLiteral(";\n")) / Screens);
    printLine(line, allScreensMs / Screens, clientTime(server, points), Screens);
}

void openComponentList(bench::MariaDemo& server)
{
    const QString sql = QStringLiteral("SELECT * FROM bauteil ORDER BY Bezeichnung");
    int rows = 0;
    const double ms = bench::bestMs(Runs, [&] {
        db::Dataset qBauteil(server.DB, QStringLiteral("qBauteil"));
        qBauteil.setSql(sql);
        qBauteil.open();
        rows = qBauteil.recordCount();
    });
    char what[64];
    std::snprintf(what, sizeof what, "open component list (%d rows)", rows);
    printLine(what, ms, clientTime(server, sql));
}

void searchKeystrokes(bench::MariaDemo& server)
{
    db::Dataset qSuch(server.DB, QStringLiteral("qSuch"), true);
    for (const char* typed : {"R", "R 4k", "R 4k7 0805-001"}) {
        const QString pattern = search::SearchPage::pattern(QString::fromUtf8(typed));
        const double ms = bench::bestMs(Runs, [&] { bench::searchKeystroke(qSuch, pattern); });
        char what[64];
        std::snprintf(what, sizeof what, "search %s (%d rows)", qPrintable(pattern), qSuch.recordCount());
        // The client runs the keystroke's statement many times, so that its own start does not hide a
        // statement of a few rows.
        const QString statement = bench::searchSqlWith(pattern) + QStringLiteral(";\n");
        printLine(what, ms, clientTime(server, statement.repeated(SearchRepeats)), SearchRepeats);
    }
}

// The type texts of a screen of grdBauteil: each row's type path, one point query per level.
void typeTexts(bench::MariaDemo& server)
{
    db::Dataset qBauteil(server.DB, QStringLiteral("qBauteil"));
    db::Dataset unused(server.DB, QStringLiteral("unused"), true);
    qBauteil.setSql(QStringLiteral("SELECT * FROM bauteil\nORDER BY Bezeichnung"));
    editing::declareBauteilFields(qBauteil);
    editing::DisplayTexts texts(unused, unused, unused);
    qBauteil.fieldByName(QStringLiteral("tree_typ_ID")).onGetText = [&](db::Field& f, QString& t, bool d) {
        texts.qBauteiltree_typ_IDGetText(f, t, d);
    };
    qBauteil.open();
    db::Field& type = qBauteil.fieldByName(QStringLiteral("tree_typ_ID"));
    const double ms = bench::bestMs(
        Runs, [&] { bench::forEachScreenRow(qBauteil, Screens, RowsOnScreen, [&] { type.displayText(); }); });

    const bench::TypePathQueries paths(server.DB);
    QString points;
    bench::forEachScreenRow(qBauteil, Screens, RowsOnScreen, [&] { points += paths.forKey(type.asInteger()); });
    printLookups("type texts of a screen", ms, server, points);
}

// The five names of each row of a screen of grdBestell, one point query each.
void orderNames(bench::MariaDemo& server)
{
    db::Dataset qBestell(server.DB, QStringLiteral("qBestell"));
    db::Dataset qBLager(server.DB, QStringLiteral("qBLager"));
    qBestell.setSql(QStringLiteral("SELECT * FROM bestellen"));
    db::DataSource dsBestell(QStringLiteral("dsBestell"), &qBestell);
    recordkit::RecordActions buttons;
    orders::OrderPage page(dsBestell, qBLager, buttons); // installs the grid's display texts
    qBestell.open();
    const double ms = bench::bestMs(Runs, [&] {
        bench::forEachScreenRow(qBestell, Screens, RowsOnScreen, [&] { bench::askOrderNames(qBestell); });
    });

    QString points;
    bench::forEachScreenRow(qBestell, Screens, RowsOnScreen, [&] { points += bench::orderNameQueries(qBestell); });
    printLookups("order names of a screen", ms, server, points);
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    {
        bench::MariaDemo server(bench::benchSize(argc, argv),
                                argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 34199);
        std::printf("\n  %-34s %12s %12s %12s %7s %7s\n", "MariaDB, best of 5", "program", "client", "client net",
                    "/client", "/net");
        openComponentList(server);
        searchKeystrokes(server);
        typeTexts(server);
        orderNames(server);
    }
    uErrMessages::Finalize();
    return 0;
}
