// Painting a screen of the component grid: every row's "Typ" cell walks its type path with one point query
// per level. Measured against the same point queries in SQLite's own shell on the same database.
//
//   bench_paint [components]     (default 100000; a 5-level type tree)

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"
#include "db/Schema.h"
#include "editing/ComponentFields.h"
#include "editing/DisplayTexts.h"
#include "ui/DBGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

constexpr int Levels = 5;
constexpr int Fanout = 5; // 5 + 25 + 125 + 625 + 3125 types
constexpr int Screens = 40;

// The types level by level (parents before children), and the components spread over the deepest level.
int writeDemoData(const QString& fileName, int components)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(fileName));
    QTextStream sql(&file);
    sql << "BEGIN;\n";
    int id = 0;
    QList<int> parents{0};
    for (int level = 1; level <= Levels; ++level) {
        QList<int> children;
        for (int parent : parents)
            for (int i = 0; i < Fanout; ++i) {
                children << ++id;
                sql << "INSERT INTO tree_typ (ID, ID_ID, Bezeichnung) VALUES (" << id << ',' << parent << ",'Typ "
                    << level << '.' << id << "');\n";
            }
        parents = children;
    }
    for (int i = 1; i <= components; ++i)
        sql << "INSERT INTO bauteil (ID, tree_typ_ID, Bezeichnung, Handbuch) VALUES (" << i << ','
            << parents.at(i % parents.size()) << ",'Bauteil " << QString::number(i).rightJustified(6, '0')
            << "','datenblatt" << i << ".pdf');\n";
    sql << "COMMIT;\n";
    return id;
}

double runShell(const QString& database, const QString& script)
{
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.setStandardInputFile(script);
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("sqlite3"), {database});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    uErrMessages::Initialize();
    const int components = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("bench.sq3"));
    db::Connection DB;
    DB.protocol = QStringLiteral("sqlite-3");
    DB.database = database;
    db::CreateTables(DB);
    const int types = writeDemoData(dir.filePath(QStringLiteral("data.sql")), components);
    runShell(database, dir.filePath(QStringLiteral("data.sql")));
    DB.connect();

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
    for (int screen = 0; screen < Screens; ++screen)
        for (int row = 0; row < rowsOnScreen; ++row) {
            db::Dataset::RowScope scope(qBauteil, (qBauteil.recordCount() / Screens) * screen + row);
            type.displayText();
        }
    const double textsMs = timer.nsecsElapsed() / 1e6 / Screens;

    // The same point queries in the shell: one per level for each row of a screen.
    const int queries = rowsOnScreen * Levels * Screens;
    const QString script = dir.filePath(QStringLiteral("points.sql"));
    {
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        QTextStream sql(&file);
        for (int i = 0; i < queries; ++i)
            sql << "SELECT ID_ID, BEZEICHNUNG FROM tree_typ WHERE ID=" << 1 + (i * 7919) % types << ";\n";
    }
    const double shellMs = runShell(database, script) / Screens;

    std::printf("components %d, types %d in %d levels, rows on a screen %d\n", components, types, Levels, rowsOnScreen);
    std::printf("paint one screen of grdBauteil (type paths):  %8.2f ms\n", paintMs);
    std::printf("type texts asked per painted screen:          %8.1f\n", textsPerScreen);
    std::printf("type texts of one screen, without drawing:    %8.2f ms\n", textsMs);
    std::printf("sqlite3 shell, %d point queries per screen:   %8.2f ms\n", rowsOnScreen * Levels, shellMs);
    std::printf("ratio paint / shell:                          %8.2f\n", paintMs / shellMs);
    std::printf("ratio texts / shell:                          %8.2f\n", textsMs / shellMs);
    grdBauteil.hide();
    qBauteil.close();
    DB.disconnect();
    uErrMessages::Finalize();
    return 0;
}
