// What a user waits for at 1,000, 100,000 and 1,000,000 components, on SQLite and on MariaDB: the start until the
// component grid is painted with the memory it then holds, the idle look for other workstations, F5, a title click
// in both directions, the quick search and the search page, Ctrl+End and a jump with the scroll bar, entering the
// order page and moving to the next order, the BOM check of a 7-line board, and the memory once every page has
// been shown.
//
//   bench_scale [components] [port]      (default 100000; with a port also on a MariaDB server started there)
//
// Each engine is measured in a process of its own (this program with "--measure FOLDER"), started as main() does
// on the configuration file in FOLDER; the parent times the start until the child says "painted". A start before
// it ("--start-only") is timed as the first start.

#include "app/BusyCursor.h"
#include "app/fMain.h"
#include "bom/BomCheck.h"
#include "bom/BomReader.h"
#include "bompage/BomPage.h"
#include "core/Clock.h"
#include "core/ProgramFile.h"
#include "core/uErrMessages.h"
#include "editing/ComponentPage.h"
#include "orders/OrderPage.h"
#include "search/SearchPage.h"
#include "support/BestOf.h"
#include "support/DemoData.h"
#include "support/MariaDemo.h"
#include "ui/DBGrid.h"
#include "ui/DatasetModel.h"
#include "ui/GridSorting.h"
#include "ui/IntComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int Runs = 3;
constexpr int StartTimeoutMs = 600000;
// The BOM page offers the demo's 7-line board.
const QString BomSection =
    QStringLiteral("[Stückliste]\nDatei1=" TEILVORRAT_SOURCE_DIR "/src/demo/boards/netzteil-tabelle.csv\n");

// Resident memory of this process, in megabytes.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void report(const char* what, double value)
{
    std::printf("%s=%.2f\n", what, value);
    std::fflush(stdout);
}

// Lets the window react to what was done and paints the grid, as the next frame would.
void settle(ui::DBGrid& grid)
{
    QCoreApplication::processEvents();
    grid.viewport()->repaint();
}

double timed(ui::DBGrid& grid, const std::function<void()>& action)
{
    return bench::bestMs(Runs, [&] {
        action();
        settle(grid);
    });
}

void sendKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
}

int columnOf(ui::DBGrid& grid, const QString& fieldName)
{
    const ui::DatasetModel& model = grid.datasetModel();
    for (int column = 0; column < model.columnCount(); ++column)
        if (const db::Field* field = model.fieldAt(column); field && field->name() == fieldName)
            return column;
    qFatal("no column of %s", qPrintable(fieldName));
}

// Everything after the first paint, one line "name=value" each. With BENCH_SCALE_SHOTS=FOLDER it also saves a
// picture of the window after each step there, as a user would see it.
class Measurements
{
public:
    explicit Measurements(TfrmMain& window)
        : FWindow(window), FComponents(*window.tabBauteil->grdBauteil), FNow(QDateTime(QDate(2026, 5, 6), QTime(7, 0))),
          FShots(qEnvironmentVariable("BENCH_SCALE_SHOTS"))
    {
        core::Clock::setSource([this] { return FNow; });
    }

    void run()
    {
        report("rss_first_screen_mb", residentMb());
        shot(FWindow, "1-start");
        look();
        refresh();
        report("rss_after_f5_mb", residentMb());
        titleClick();
        report("rss_after_title_click_mb", residentMb());
        quickSearch();
        scrolling();
        search();
        orders();
        report("rss_after_order_page_mb", residentMb());
        bomCheck();
        report("rss_all_pages_mb", residentMb());
    }

private:
    // A look within a second of the last write reads the tables anew on MariaDB (its write time cannot tell two
    // writes in one second apart): measured once the demo's loading is over a second old, as on a workstation.
    void look()
    {
        QThread::msleep(1100);
        FWindow.RefreshSeconds = 5;
        // Nothing changed: the look's own statements, without a repaint that it does not cause.
        report("look_ms", bench::bestMs(Runs, [this] {
                   FNow = FNow.addSecs(FWindow.RefreshSeconds);
                   FWindow.noticeOtherWorkstations();
               }));
    }
    void refresh()
    {
        report("f5_ms", timed(FComponents, [this] { FWindow.Aktualisieren(); }));
        shot(FWindow, "2-f5");
    }
    void titleClick()
    {
        QHeaderView& header = *FComponents.horizontalHeader();
        const int manual = columnOf(FComponents, QStringLiteral("Handbuch"));
        const auto click = [&](int column) {
            QElapsedTimer timer;
            timer.start();
            emit header.sectionClicked(column);
            settle(FComponents);
            return double(timer.nsecsElapsed()) / 1e6;
        };
        report("title_click_first_ms", click(manual)); // makes the column's index, once for the database
        report("title_click_down_ms", click(manual));
        report("title_click_up_ms", click(manual));
        click(manual);
        shot(FWindow, "3-sorted-by-manual-descending");
        const int name = columnOf(FComponents, QStringLiteral("Bezeichnung"));
        click(name); // back to the start's order
        if (FWindow.qBauteil.sortType() != db::SortType::Ascending)
            click(name);
    }
    void quickSearch()
    {
        QLineEdit& edit = *FWindow.tabBauteil->edSchnellsuche;
        report("quick_search_ms", timed(FComponents, [&] {
                   edit.clear();
                   edit.setText(QStringLiteral("BC5"));
               }));
        shot(FWindow, "4-quick-search");
        report("quick_search_nothing_ms", timed(FComponents, [&] {
                   edit.clear();
                   edit.setText(QStringLiteral("zzz"));
               }));
        edit.clear();
    }
    void scrolling()
    {
        report("ctrl_end_ms", timed(FComponents, [this] {
                   sendKey(FComponents, Qt::Key_Home, Qt::ControlModifier);
                   sendKey(FComponents, Qt::Key_End, Qt::ControlModifier);
               }));
        shot(FWindow, "5-ctrl-end");
        QScrollBar& bar = *FComponents.verticalScrollBar();
        int step = 0;
        report("scroll_bar_jump_ms", timed(FComponents, [&] { bar.setValue(bar.maximum() / (2 + step++)); }));
        shot(FWindow, "6-scroll-bar-jump");
    }
    void search()
    {
        FWindow.pgMain->setCurrentWidget(FWindow.tabSuche);
        settle(FComponents);
        QLineEdit& edit = *FWindow.tabSuche->edSuch;
        report("search_ms", timed(FComponents, [&] {
                   edit.clear();
                   edit.setText(QStringLiteral("BC5"));
               }));
        shot(FWindow, "7-search");
        FWindow.pgMain->setCurrentWidget(FWindow.tabBauteil);
        settle(FComponents);
    }
    void orders()
    {
        const auto enter = [this] {
            FWindow.pgMain->setCurrentWidget(FWindow.tabBauteil);
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            FWindow.pgMain->setCurrentWidget(FWindow.tabBestell);
            QCoreApplication::processEvents();
            FWindow.tabBestell->repaint();
            return double(timer.nsecsElapsed()) / 1e6;
        };
        double best = 1e100;
        for (int run = 0; run < Runs; ++run)
            best = std::min(best, enter());
        report("order_page_ms", best);
        shot(FWindow, "8-order-page");
        report("next_order_ms", bench::bestMs(Runs, [this] {
                   FWindow.qBestell.next();
                   QCoreApplication::processEvents();
                   FWindow.tabBestell->repaint();
               }));
        componentChoice();
    }
    // Typing "bc54" into the order's component choice, a keystroke each; the offers of the last one.
    void componentChoice()
    {
        QLineEdit& edit = *FWindow.tabBestell->cboBestellBauteil->lineEdit();
        edit.setFocus();
        double slowest = 0;
        for (int run = 0; run < Runs; ++run) {
            edit.selectAll();
            sendKey(edit, Qt::Key_Backspace, Qt::NoModifier);
            for (const QChar typed : QStringLiteral("bc54")) {
                QElapsedTimer timer;
                timer.start();
                sendKey(edit, Qt::Key_unknown, Qt::NoModifier, typed);
                QCoreApplication::processEvents();
                slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
            }
        }
        report("order_component_keystroke_ms", slowest);
        shot(FWindow, "9-order-component-typed");
        if (QCompleter* completer = edit.completer())
            shot(*completer->popup(), "9-order-component-offers");
        edit.completer()->popup()->hide();
        FWindow.tabBestell->cboBestellBauteil->clearFocus();
    }
    void bomCheck()
    {
        QFile board(QStringLiteral(TEILVORRAT_SOURCE_DIR "/src/demo/boards/netzteil-tabelle.csv"));
        if (!board.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(board.fileName()));
        const bom::BomFile file = bom::parseBom(board.readAll(), QStringLiteral("netzteil-tabelle.csv"));
        report("bom_7_lines_ms", bench::bestMs(Runs, [&] { bom::BomCheck(FWindow.DB, file).count(1); }));
        if (!FShots.isEmpty()) {
            FWindow.pgMain->setCurrentWidget(FWindow.tabStueckliste);
            FWindow.tabStueckliste->findChild<QPushButton*>(QStringLiteral("btnBomPruefen"))->click();
            QCoreApplication::processEvents();
            shot(FWindow, "10-bom-check");
        }
    }
    void shot(QWidget& widget, const char* name)
    {
        if (FShots.isEmpty())
            return;
        QCoreApplication::processEvents();
        const QString engine = FWindow.DB.isSqlite() ? QStringLiteral("sqlite-") : QStringLiteral("mariadb-");
        widget.grab().save(FShots + u'/' + engine + QLatin1String(name) + QStringLiteral(".png"));
    }

    TfrmMain& FWindow;
    ui::DBGrid& FComponents;
    QDateTime FNow;
    QString FShots;
};

// Says "painted" once the grid has painted the opened component list, then measures the rest.
class PaintWatch : public QObject
{
public:
    PaintWatch(TfrmMain& window, bool startOnly) : FWindow(window), FStartOnly(startOnly) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && FWindow.qBauteil.active() && !FSeen) {
            FSeen = true;
            QTimer::singleShot(0, this, [this] { measure(); }); // after this paint has been drawn
        }
        return false;
    }

private:
    void measure()
    {
        std::printf("painted\n");
        std::fflush(stdout);
        if (FStartOnly)
            std::_Exit(0);
        FWindow.tmrBackground->stop(); // the measurements call the look themselves
        Measurements(FWindow).run();
        std::_Exit(0);
    }

    TfrmMain& FWindow;
    bool FStartOnly;
    bool FSeen = false;
};

int measureProgram(int argc, char** argv, const QString& folder, bool startOnly)
{
    core::ProgramFile::setPath(folder + QStringLiteral("/teilvorrat"));
    uErrMessages::Initialize();
    QApplication app(argc, argv);
    installBusyCursor();
    TfrmMain window;
    PaintWatch watch(window, startOnly);
    window.tabBauteil->grdBauteil->viewport()->installEventFilter(&watch);
    window.show();
    window.activateWindow();
    return QApplication::exec();
}

// One child's figures: the start until "painted", then its lines. The first start on a new database also makes
// the name index: it is timed apart, and the figures are those of the start after it.
QMap<QString, double> measureChild(const QString& folder)
{
    QProcess firstStart;
    firstStart.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer first;
    first.start();
    firstStart.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--measure"), folder, QStringLiteral("--start-only")});
    if (!firstStart.waitForFinished(StartTimeoutMs) || firstStart.exitCode() != 0)
        qFatal("the first start failed");
    const double firstStartMs = double(first.nsecsElapsed()) / 1e6;

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), folder});
    QByteArray output;
    QMap<QString, double> figures;
    while (!output.contains("painted\n")) {
        if (!child.waitForReadyRead(StartTimeoutMs))
            qFatal("the program did not paint its grid");
        output += child.readAllStandardOutput();
    }
    figures[QStringLiteral("start_ms")] = double(timer.nsecsElapsed()) / 1e6;
    figures[QStringLiteral("first_start_ms")] = firstStartMs;
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        qFatal("the measuring program failed");
    output += child.readAllStandardOutput();
    for (const QByteArray& line : output.split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            figures[QString::fromUtf8(line.left(equals))] = line.mid(equals + 1).toDouble();
    return figures;
}

QString programFolder(const QTemporaryDir& dir, const QString& name, const QString& ini)
{
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/teilvorrat.ini"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(ini.toUtf8());
    return folder;
}

void print(const char* engine, int components, const QMap<QString, double>& figures)
{
    std::printf("%s, %d components:\n", engine, components);
    for (auto it = figures.begin(); it != figures.end(); ++it)
        std::printf("  %-26s %10.2f\n", qPrintable(it.key()), it.value());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && QByteArray(argv[1]) == "--measure")
        return measureProgram(argc, argv, QString::fromLocal8Bit(argv[2]), argc > 3);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const bench::DemoSize size = bench::benchSize(argc, argv);
    const QString demo = dir.filePath(QStringLiteral("demo.sq3"));
    bench::makeDemoSqlite(demo, size);
    const QString sqlite = QStringLiteral("[DB]\nProtocol=sqlite-3\nDatabase=%1\n").arg(demo) + BomSection;
    print("SQLite", size.components, measureChild(programFolder(dir, QStringLiteral("sqlite"), sqlite)));
    if (argc > 2) {
        bench::MariaDemo server(size, QString::fromLocal8Bit(argv[2]).toInt());
        const QString folder =
            programFolder(dir, QStringLiteral("mariadb"), server.iniSection(QStringLiteral("teilvorrat")) + BomSection);
        print("MariaDB", size.components, measureChild(folder));
    }
    return 0;
}
