// Exporting the component list as HTML (the print button of the component page) on 100,000 components, with
// every row's type path, against SQLite's own shell writing the same rows and columns with -html (the type
// paths by a recursive query) on the same file.
//
//   bench_export [components]     (default 100000; the demo data's 5-level type tree)

#include "core/uErrMessages.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "editing/ComponentFields.h"
#include "editing/DisplayTexts.h"
#include "reports/DataSetToHtml.h"
#include "support/DemoData.h"
#include "support/OffscreenApplication.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

namespace {

constexpr int Runs = 3;

// Type path, name and datasheet of every component in name order; the path of each type built once by
// walking down from the roots.
const char* const ShellQuery =
    "WITH RECURSIVE path(ID, Text) AS ("
    " SELECT ID, Bezeichnung FROM tree_typ WHERE ID_ID = 0"
    " UNION ALL"
    " SELECT t.ID, p.Text || '/' || t.Bezeichnung FROM tree_typ t JOIN path p ON t.ID_ID = p.ID)"
    " SELECT path.Text AS Typ, b.Bezeichnung, b.Handbuch"
    " FROM bauteil b LEFT JOIN path ON path.ID = b.tree_typ_ID"
    " ORDER BY b.Bezeichnung;";

int countOf(const QString& fileName, const QByteArray& what)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return int(file.readAll().count(what));
}

double exportMs(db::Dataset& qBauteil, const QString& fileName)
{
    double best = 1e100;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        reports::DataSetToHtml(qBauteil, QStringLiteral("Bauteile"), fileName);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

double shellMs(const QString& database, const QString& fileName)
{
    double best = 1e100;
    for (int run = 0; run < Runs; ++run) {
        QProcess shell;
        shell.setStandardOutputFile(fileName);
        QElapsedTimer timer;
        timer.start();
        shell.start(QStringLiteral("sqlite3"),
                    {QStringLiteral("-html"), QStringLiteral("-header"), database, QLatin1String(ShellQuery)});
        if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
            qFatal("sqlite3 failed: %s", shell.readAllStandardError().constData());
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    bench::OffscreenApplication app(argc, argv);
    uErrMessages::Initialize();
    bench::DemoDatabase demo(argc, argv);

    db::Dataset qBauteil(demo.DB, QStringLiteral("qBauteil"));
    db::Dataset unused(demo.DB, QStringLiteral("unused"), true);
    qBauteil.setSql(QStringLiteral("SELECT * FROM bauteil\nORDER BY Bezeichnung"));
    editing::declareBauteilFields(qBauteil);
    editing::DisplayTexts texts(unused, unused, unused);
    qBauteil.fieldByName(QStringLiteral("tree_typ_ID")).onGetText = [&texts](db::Field& f, QString& t, bool d) {
        texts.qBauteiltree_typ_IDGetText(f, t, d);
    };
    qBauteil.open();

    const QString ours = demo.file() + QStringLiteral(".Bauteile.htm");
    const QString theirs = demo.file() + QStringLiteral(".shell.htm");
    const double exported = exportMs(qBauteil, ours);
    const double shell = shellMs(demo.file(), theirs);
    std::printf("export of %d components (type path, name, datasheet): DataSetToHtml %.1f ms (%lld bytes), "
                "sqlite3 -html %.1f ms (%lld bytes), ratio %.2f (goal <= 1.5)\n",
                qBauteil.recordCount(), exported, static_cast<long long>(QFile(ours).size()), shell,
                static_cast<long long>(QFile(theirs).size()), exported / shell);
    std::printf("rows written: ours %d, shell %d\n", countOf(ours, "<tr valign"), countOf(theirs, "<TR>"));
    qBauteil.close();
    demo.DB.disconnect();
    uErrMessages::Finalize();
    return 0;
}
