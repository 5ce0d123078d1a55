// Painting a screen of the component grid: every row's "Typ" cell walks its type path with one point query
// per level. Measured against the same point queries in SQLite's own shell on the same database.
//
//   bench_paint [components]     (default 100000; the demo data's 5-level type tree)

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/Rows.h"
#include "editing/ComponentFields.h"
#include "editing/DisplayTexts.h"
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
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int Screens = 40;

int scalar(db::Connection& DB, const QString& sql)
{
    return db::queryValue(DB, sql).toInt();
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    bench::DemoDatabase demo(argc, argv);
    db::Connection& DB = demo.DB;
    const QString& database = demo.file();
    const int types = scalar(DB, QStringLiteral("SELECT COUNT(*) FROM tree_typ"));

    db::Dataset qBauteil(DB, QStringLiteral("qBauteil"));
    db::Dataset unused(DB, QStringLiteral("unused"), true);
    qBauteil.setSql(QStringLiteral("SELECT * FROM bauteil\nORDER BY Bezeichnung"));
    editing::declareBauteilFields(qBauteil);
    editing::DisplayTexts texts(unused, unused, unused);
    long long typeTexts = 0;
    qBauteil.fieldByName(QStringLiteral("tree_typ_ID")).onGetText = [&](db::Field& f, QString& t, bool d) {
        ++typeTexts;
        texts.qBauteiltree_typ_IDGetText(f, t, d);
    };
    db::DataSource dsBauteil(QStringLiteral("dsBauteil"), &qBauteil);
    qBauteil.open();

    ui::DBGrid grdBauteil;
    grdBauteil.setDataSource(&dsBauteil);
    grdBauteil.resize(800, 30 * grdBauteil.verticalHeader()->defaultSectionSize() +
                               grdBauteil.horizontalHeader()->height() + 4);
    grdBauteil.show();
    QImage image(grdBauteil.size(), QImage::Format_ARGB32);
    const int rowsOnScreen = grdBauteil.rowAt(grdBauteil.viewport()->height() - 1) + 1;

    // Each screen at another place of the list, so the statement cache is warm but the rows differ.
    QScrollBar* scroll = grdBauteil.verticalScrollBar();
    grdBauteil.render(&image); // the first paint lays out the columns
    typeTexts = 0;
    QElapsedTimer timer;
    timer.start();
    for (int screen = 0; screen < Screens; ++screen) {
        scroll->setValue(scroll->maximum() / Screens * screen);
        grdBauteil.render(&image);
    }
    const double paintMs = timer.nsecsElapsed() / 1e6 / Screens;
    const double textsPerScreen = double(typeTexts) / Screens;

    // The type texts alone, as the model gives them to the grid, without the drawing.
    db::Field& type = qBauteil.fieldByName(QStringLiteral("tree_typ_ID"));
    timer.restart();
    bench::forEachScreenRow(qBauteil, Screens, rowsOnScreen, [&] { type.displayText(); });
    const double textsMs = timer.nsecsElapsed() / 1e6 / Screens;

    // The same point queries in the shell: one per level of each row's type path.
    const QString script = database + QStringLiteral(".points.sql");
    int queries = 0;
    {
        const bench::TypePathQueries paths(DB);
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        QTextStream sql(&file);
        bench::forEachScreenRow(qBauteil, Screens, rowsOnScreen, [&] {
            const QString points = paths.forKey(type.asInteger());
            queries += int(points.count(QStringLiteral(";\n")));
            sql << points;
        });
    }
    const double shellMs = bench::runSqliteScript(database, script) / Screens;

    std::printf("components %d, types %d, rows on a screen %d\n",
                scalar(DB, QStringLiteral("SELECT COUNT(*) FROM bauteil")), types, rowsOnScreen);
    std::printf("paint one screen of grdBauteil (type paths):  %8.2f ms\n", paintMs);
    std::printf("type texts asked per painted screen:          %8.1f\n", textsPerScreen);
    std::printf("type texts of one screen, without drawing:    %8.2f ms\n", textsMs);
    std::printf("sqlite3 shell, %d point queries per screen:   %8.2f ms\n", queries / Screens, shellMs);
    std::printf("ratio paint / shell:                          %8.2f\n", paintMs / shellMs);
    std::printf("ratio texts / shell:                          %8.2f\n", textsMs / shellMs);
    grdBauteil.hide();
    qBauteil.close();
    DB.disconnect();
    uErrMessages::Finalize();
    return 0;
}
