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
#include "recordkit/RecordButtons.h"
#include "recordkit/WriteConflicts.h"
#include "reports/GridCsvSaving.h"
#include "reports/PrintButtons.h"
#include "search/QuickSearch.h"
#include "search/SearchPage.h"
#include "stockpage/LedgerPage.h"
#include "ui/GridPainting.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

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

// The pages of pgMain in tab order, one line each: a page class replaces its placeholder here.
void TfrmMain::createPages()
{
    createRecordButtons();
    pgMain->addTab(tabBauteil = new editing::ComponentPage(
                       {dsBauteil, dsBLager, dsBAdr, qFoto, dsRCase, dsRKiste, dsRAdr}, *recordButtons),
                   QStringLiteral("Bauteil"));
    SetLookupListSources = [this] { tabBauteil->SetLookupListSources(); };
    pgMain->addTab(tabBestell = new orders::OrderPage(dsBestell, qBLager, *recordButtons),
                   QStringLiteral("Bestellung"));
    pgMain->addTab(tabSuche = new search::SearchPage(qSuch, dsSuch), QStringLiteral("Suche"));
    pgMain->addTab(tabCase = new editing::CasePage(dsCase, qRCase, qFoto1, *recordButtons), QStringLiteral("Gehäuse"));
    pgMain->addTab(tabKiste = new editing::BoxPage(dsKiste, qRKiste, *recordButtons), QStringLiteral("Kiste"));
    pgMain->addTab(tabAdr = new editing::AddressPage(dsAdr, qRAdr, *recordButtons), QStringLiteral("Adresse"));
    pgMain->addTab(tabTyp = new editing::TypePage(qTyp, dsTyp, *recordButtons), QStringLiteral("Typ"));
    pgMain->addTab(tabStueckliste = new bompage::BomPage(DB, configurationFileName()), QStringLiteral("Stückliste"));
    pgMain->addTab(tabLagerbuch = new stockpage::LedgerPage(DB), QStringLiteral("Lagerbuc&h"));
    pgMain->addTab(tabDebug = new debug::DebugPage, QStringLiteral("Debug"));
    wireTypes();
    wireSearch();
    wireGrids();
    wireReports();
    wirePictures();
    wireOrders();
    wireBom();
    wireLedger();
    wireRefresh();
    wireWindow();
    wireMenu();
}

// The remembered record keys of the data-change handlers of dsCase, dsBauteil, dsBLager and dsBestell:
// the pages that own them reset them here, one line each.
void TfrmMain::resetRememberedKeys()
{
    tabCase->LastCaseID = 0;
    tabBauteil->LastBauteilID = 0;
    picCaseBauteil->LastBLagerID = 0;
    tabBestell->LastBestellID = 0;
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
    std::vector<db::Dataset*> all{&qAdr,  &qCase, &qKiste, &qTyp,  &qBauteil, &qBestell, &qBLager,
                                  &qBAdr, &qFoto, &qFoto1, &qRAdr, &qRCase,   &qRKiste,  &qSuch};
    if (qDebugSQL)
        all.push_back(qDebugSQL.get());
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
        stBar->showMessage(text);
    } catch (...) {
        // Logging never fails its caller.
    }
}
