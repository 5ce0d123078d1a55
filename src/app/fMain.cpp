#include "app/fMain.h"

#include "app/CloseGuard.h"
#include "app/ConfigurationFile.h"
#include "bompage/BomPage.h"
#include "core/Abort.h"
#include "core/Clock.h"
#include "core/TimeText.h"
#include "core/uErrMessages.h"
#include "db/WriteConflict.h"
#include "debug/DebugPage.h"
#include "desktop/DocumentLinks.h"
#include "editing/AddressPage.h"
#include "editing/BoxPage.h"
#include "editing/CasePage.h"
#include "editing/ComponentPage.h"
#include "editing/TypePage.h"
#include "orders/OrderPage.h"
#include "pictures/OwnerPicture.h"
#include "pictures/StockCasePicture.h"
#include "recordkit/RecordActions.h"
#include "recordkit/WriteConflicts.h"
#include "reports/GridCsvSaving.h"
#include "reports/PrintButtons.h"
#include "search/QuickSearch.h"
#include "search/SearchPage.h"
#include "stockpage/LedgerPage.h"
#include "ui/Dialogs.h"
#include "ui/GridPainting.h"
#include "ui/Guard.h"
#include "ui/Page.h"
#include "ui/StatusFeedback.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <climits>

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    createControls();
    // The window must exist even when start-up fails: the failure is reported like any other.
    try {
        FormCreate();
    } catch (const std::exception& error) {
        core::ExceptionEvent::raise(this, error);
    }
}

TfrmMain::~TfrmMain()
{
    ui::guard(this, [this] { FormDestroy(); });
    ui::guard(this, [this] { DB.disconnect(); }); // while the pages' close handlers can still run
    releasePictures();
    // Nothing may reach this window once it is gone.
    uErrMessages::SetLogProc({});
    core::ExceptionEvent::setHandler(FPreviousHandler);
    if (FTranslator)
        QCoreApplication::removeTranslator(FTranslator.get());
    pgMain->blockSignals(true); // removing the pages must not enter the next one
    delete pgMain;              // the pages go before the datasets and data sources they are bound to
    pgMain = nullptr;
}

void TfrmMain::createControls()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Teilvorrat"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/teilvorrat.svg"))); // the icon of the desktop entry
    // Message boxes, file dialogs and the version window open centred over this window and stay above it.
    ui::Dialogs::setParentWindow(this);
    pgMain = new QTabWidget(this);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    setCentralWidget(pgMain);
    stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setFixedHeight(23);
    stBar->setSizeGripEnabled(false);
    setStatusBar(stBar);
    tmrBackground = new QTimer(this);
    tmrBackground->setObjectName(QStringLiteral("tmrBackground"));
    tmrBackground->setInterval(1500);
    connect(tmrBackground, &QTimer::timeout, this, ui::guarded(this, [this] { tmrBackgroundTimer(); }));
    createPages();
    setDatasetSql();
    setGeometry(312, 167, 800, 480);
}

// The pages of pgMain in tab order, one line each. What the window does with every page (F5, opening at connect,
// the record buttons' datasets, the recovery after an exception) it asks the page through ui::Page.
void TfrmMain::createPages()
{
    recordActions = std::make_unique<recordkit::RecordActions>();
    addPage(tabBauteil = new editing::ComponentPage({dsBauteil, dsBLager, dsBAdr, qFoto, dsRCase, dsRKiste, dsRAdr},
                                                    *recordActions));
    addPage(tabBestell = new orders::OrderPage(dsBestell, qBLager, *recordActions));
    addPage(tabSuche = new search::SearchPage(qSuch, dsSuch));
    addPage(tabCase = new editing::CasePage(dsCase, qRCase, qFoto1, *recordActions));
    addPage(tabKiste = new editing::BoxPage(dsKiste, qRKiste, *recordActions));
    addPage(tabAdr = new editing::AddressPage(dsAdr, qRAdr, *recordActions));
    addPage(tabTyp = new editing::TypePage(qTyp, dsTyp, *recordActions));
    addPage(tabStueckliste = new bompage::BomPage(DB, configurationFileName()));
    addPage(tabLagerbuch = new stockpage::LedgerPage(DB));
    addPage(tabDebug = new debug::DebugPage);
    wireTypes();
    wireSearch();
    wireGrids();
    wireReports();
    wirePictures();
    wireOrders();
    wireBom();
    wireLedger();
    wireRefresh();
    wireMenu();
    wireLabels(); // after the menu and the grids' F5, whose context menus it extends
    wireScans();
    wireImport();
    wireWindow(); // after the menu, whose letters the tabs leave to it
}

void TfrmMain::addPage(ui::Page* page)
{
    pgMain->addTab(page->widget(), page->caption());
    for (const auto& [name, dataset] : page->recordContainers())
        recordActions->addContainer(name, *dataset);
    FPages.push_back(page);
}

// Pages of the same place keep their tab order; those that open nothing come last.
std::vector<ui::Page*> TfrmMain::pagesInOpeningOrder() const
{
    std::vector<ui::Page*> ordered = FPages;
    const auto place = [](const ui::Page* page) {
        return page->opening() == ui::Opening::Never ? INT_MAX : int(page->opening());
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&place](const ui::Page* a, const ui::Page* b) { return place(a) < place(b); });
    return ordered;
}

// The remembered record keys of the data-change handlers of dsCase, dsBauteil, dsBLager and dsBestell: the
// stock entry's package picture is no page.
void TfrmMain::resetRememberedKeys()
{
    for (ui::Page* page : FPages)
        page->resetRememberedKeys();
    picCaseBauteil->LastBLagerID = 0;
}

void TfrmMain::selectFirstPages()
{
    pgMain->setCurrentIndex(0);
    if (auto* pgBauteil = findChild<QTabWidget*>(QStringLiteral("pgBauteil")))
        pgBauteil->setCurrentWidget(pgBauteil->findChild<QWidget*>(QStringLiteral("tabBBauteil")));
    tabDebug->pgDebug->setCurrentWidget(tabDebug->tabDebugLog);
}

bool TfrmMain::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        ui::guard(this, [this] { FormActivate(); });
    return QMainWindow::event(event);
}

std::vector<db::Dataset*> TfrmMain::datasets()
{
    std::vector<db::Dataset*> all;
    for (ui::Page* page : FPages)
        for (db::Dataset* dataset : page->datasets())
            if (std::find(all.begin(), all.end(), dataset) == all.end())
                all.push_back(dataset);
    return all;
}

void TfrmMain::AppException(QObject* sender, const std::exception& error)
{
    if (const auto* conflict = dynamic_cast<const db::WriteConflict*>(&error))
        offerVersions(sender, *conflict);
    else if (isRepeatedLinkLossError(error))
        uErrMessages::ClearTrace();
    else if (FPreviousHandler)
        FPreviousHandler(sender, error);
    for (db::Dataset* dataset : datasets())
        while (dataset->disableCount() > 0)
            dataset->enableControls();
}

// Not an error to report but a question: the user decides which version of the record stands. What the choice
// then does may fail like any write, and that failure is reported.
void TfrmMain::offerVersions(QObject* sender, const db::WriteConflict& conflict)
{
    uErrMessages::ClearTrace();
    uErrMessages::WriteLog(conflict.dataset().name() + QStringLiteral(": ") + conflict.message());
    ui::StatusFeedback::show(conflict.message()); // the user is not told the dataset's name
    try {
        recordkit::resolveWriteConflict(conflict);
    } catch (const core::Abort&) {
    } catch (const std::exception& error) {
        if (FPreviousHandler)
            FPreviousHandler(sender, error);
    }
}

void TfrmMain::Log(const QString& text)
{
    try {
        const QDateTime now = core::Clock::now();
        const QString line = uErrMessages::LogLine(text, now);
        uErrMessages::AppendLine(uErrMessages::LogDir + core::dayStamp(now) + QStringLiteral(" Log.txt"), line);
        QCoreApplication::processEvents();
        if (!tabDebug->chkDebugPause->isChecked()) {
            tabDebug->lstDebug->insertItem(0, line);
            while (tabDebug->lstDebug->count() > 10000)
                delete tabDebug->lstDebug->takeItem(tabDebug->lstDebug->count() - 1);
        }
        ui::StatusFeedback::showLogLine(text);
    } catch (...) {
        // Logging never fails its caller.
    }
}
