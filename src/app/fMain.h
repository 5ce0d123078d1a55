#pragma once

#include "db/Connection.h"
#include "db/DataSource.h"
#include "db/Dataset.h"

#include "core/ExceptionEvent.h"
#include "labels/OwnCode.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QMenu;
class QTabWidget;
class QStatusBar;
class QTimer;
class QTranslator;
class CloseGuard;
class DatabaseDialog;
class DatabaseLabel;
class ErrorsDialog;
struct DatabaseChoice;
class GuideWindow;
class PendingEdits;

namespace core {
class IniFile;
}
namespace scanpage {
class ScanField;
}
namespace db {
class WriteConflict;
}
namespace debug {
class DebugPage;
}
namespace editing {
class AddressPage;
class BoxPage;
class CasePage;
class ComponentPage;
class TypePage;
} // namespace editing
namespace recordkit {
class RecordActions;
}
namespace desktop {
class DocumentLinks;
}
namespace pictures {
class OwnerPicture;
class StockCasePicture;
} // namespace pictures
namespace orders {
class OrderPage;
}
namespace reports {
class GridCsvSaving;
class PrintButtons;
} // namespace reports
namespace bompage {
class BomPage;
}
namespace stockpage {
class LedgerPage;
}
namespace ui {
class GridPainting;
class Page;
class DBGrid;
} // namespace ui
namespace search {
class QuickSearch;
class SearchPage;
} // namespace search

// The main window: owns the connection, every dataset and data source, the timer and the pages.
// The pages (each a class of its own in its subsystem folder) own their controls and handlers;
// this window composes them and wires what crosses pages.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr); // builds the controls, then runs FormCreate
    ~TfrmMain() override;                         // runs FormDestroy

    void FormCreate();
    void FormActivate();
    void FormDestroy();
    void Log(const QString& text);
    void tmrBackgroundTimer();
    void AppException(QObject* sender, const std::exception& error);
    // F5 and the pages' context menu: reads every shown dataset anew that is not being edited.
    void Aktualisieren();
    // Run by the tick: every RefreshSeconds, refreshes the datasets whose table another workstation changed.
    void noticeOtherWorkstations();
    int RefreshSeconds = 5; // [DB] RefreshSeconds; 0: no look

    // The pages of pgMain in tab order, as createPages added them.
    const std::vector<ui::Page*>& pages() const { return FPages; }
    // Every dataset the pages' controls are bound to, the console query included while it exists.
    std::vector<db::Dataset*> datasets();

    // Configuration reads of start-up, on the file start-up holds open (write back empty values).
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue);
    int ReadInteger(const QString& section, const QString& key, int defaultValue);

    db::Connection DB;
    // Record datasets.
    db::Dataset qAdr{DB, QStringLiteral("qAdr")};
    db::Dataset qCase{DB, QStringLiteral("qCase")};
    db::Dataset qKiste{DB, QStringLiteral("qKiste")};
    db::Dataset qTyp{DB, QStringLiteral("qTyp")};
    db::Dataset qBauteil{DB, QStringLiteral("qBauteil")};
    db::Dataset qBestell{DB, QStringLiteral("qBestell")};
    db::Dataset qBLager{DB, QStringLiteral("qBLager")};
    db::Dataset qBAdr{DB, QStringLiteral("qBAdr")};
    db::Dataset qFoto{DB, QStringLiteral("qFoto")};
    db::Dataset qFoto1{DB, QStringLiteral("qFoto1")};
    // Read-only datasets.
    db::Dataset qRAdr{DB, QStringLiteral("qRAdr"), true};
    db::Dataset qRCase{DB, QStringLiteral("qRCase"), true};
    db::Dataset qRKiste{DB, QStringLiteral("qRKiste"), true};
    db::Dataset qSuch{DB, QStringLiteral("qSuch"), true};
    std::unique_ptr<db::Dataset> qDebugSQL; // created by FormCreate, freed by FormDestroy

    db::DataSource dsAdr{QStringLiteral("dsAdr"), &qAdr};
    db::DataSource dsCase{QStringLiteral("dsCase"), &qCase};
    db::DataSource dsKiste{QStringLiteral("dsKiste"), &qKiste};
    db::DataSource dsTyp{QStringLiteral("dsTyp"), &qTyp};
    db::DataSource dsBauteil{QStringLiteral("dsBauteil"), &qBauteil};
    db::DataSource dsBestell{QStringLiteral("dsBestell"), &qBestell};
    db::DataSource dsBLager{QStringLiteral("dsBLager"), &qBLager};
    db::DataSource dsBAdr{QStringLiteral("dsBAdr"), &qBAdr};
    db::DataSource dsFoto{QStringLiteral("dsFoto"), &qFoto};
    db::DataSource dsFoto1{QStringLiteral("dsFoto1"), &qFoto1};
    db::DataSource dsRAdr{QStringLiteral("dsRAdr"), &qRAdr};
    db::DataSource dsRCase{QStringLiteral("dsRCase"), &qRCase};
    db::DataSource dsRKiste{QStringLiteral("dsRKiste"), &qRKiste};
    db::DataSource dsSuch{QStringLiteral("dsSuch"), &qSuch};
    std::unique_ptr<db::DataSource> dsDebugSQL;

    QString PendingErrors;                 // connection errors for the "Errors" dialog, each line preceded by CR LF
    ErrorsDialog* FErrorsDialog = nullptr; // made at the first activation with errors; a child of the window

    QTimer* tmrBackground = nullptr;
    QTabWidget* pgMain = nullptr;
    QStatusBar* stBar = nullptr;

    // The pages of pgMain, in order.
    editing::ComponentPage* tabBauteil = nullptr;
    orders::OrderPage* tabBestell = nullptr;
    search::SearchPage* tabSuche = nullptr;
    editing::CasePage* tabCase = nullptr;
    editing::BoxPage* tabKiste = nullptr;
    editing::AddressPage* tabAdr = nullptr;
    editing::TypePage* tabTyp = nullptr;
    bompage::BomPage* tabStueckliste = nullptr;
    stockpage::LedgerPage* tabLagerbuch = nullptr;
    debug::DebugPage* tabDebug = nullptr;

    // The handlers of every page's record buttons; the pages hold a reference.
    std::unique_ptr<recordkit::RecordActions> recordActions;

    // The component's and the package's picture with their menus, and the stock entry's package picture.
    std::unique_ptr<pictures::OwnerPicture> picBauteil;
    std::unique_ptr<pictures::OwnerPicture> picCase;
    std::unique_ptr<pictures::StockCasePicture> picCaseBauteil;

    // Choosing a component's type in its dialog, filtering the components by type, and jumping from a search
    // hit to the component: the type page, the search page and the component page meet here.
    void spBauteilTypClick();
    void spFilterTypClick();
    void grdSucheDblClick();

    // Ordering from the component page and its stock and supplier sub-pages: a stored order, then the order
    // page with the focus in the quantity.
    void btnBestellBauteil1Click();
    void btnBestellBauteil2Click();
    void btnBestellBauteil3Click();

    // The menu: "Demo-Werkstatt öffnen", "Hilfe → Benutzerhandbuch" (F1), "Über Teilvorrat" (fMain_Help).
    QMenu* mnDatei = nullptr;
    QMenu* mnHilfe = nullptr;
    // Makes the demo workshop in its own folder once and opens it for this run; the configuration file keeps
    // naming the user's own database, which is never touched. Asks first about input not saved yet.
    void openDemoWorkshop();
    void showGuide();
    void showAbout();
    // "Datenbank …": the dialog, then the [DB] keys written and the chosen database connected (fMain_Database).
    void chooseDatabase();
    void useDatabase(const DatabaseChoice& choice);
    QPointer<DatabaseDialog> FDatabaseDialog; // the last one shown, a child of the window
    DatabaseLabel* FDatabaseLabel = nullptr;  // the database in use, in the status bar

    PendingEdits* pendingEdits = nullptr; // the pages' input not saved yet, marked on their tabs

    // Labels and scans (fMain_Labels, fMain_Scan): the dialog opens for the records chosen; a scan shows its box,
    // stock entry or component, or opens the scan window for a supplier's code.
    scanpage::ScanField* edScan = nullptr;
    void openLabelDialog(labels::OwnCode::Kind kind, const QList<int>& ids);
    void printLabelsOfCurrentPage();
    void scanText(const QString& text);
    void readCodesFromPicture();              // "Code aus Bild lesen": the clipboard's picture, or a file
    void scanCodes(const QStringList& codes); // the codes of a picture, each as a scan
    void openSerialScanner();                 // a scanner in USB serial mode, when the INI file names its port
    void showBox(int box);
    void showComponent(int component);
    void showStockEntry(int stockEntry);
    CloseGuard& closeGuard() { return *FCloseGuard; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // asks about input not saved yet

private:
    void createControls();
    void createPages();
    void addPage(ui::Page* page);
    std::vector<ui::Page*> pagesInOpeningOrder() const;
    ui::Page& pageShowing(const db::Dataset& dataset);
    void wireTypes();
    void wireSearch();
    void wireGrids();
    void wireReports();
    void wirePictures();
    void releasePictures();
    void wireOrders();
    void wireLedger();
    void reportBelowMinimum();
    void wireBom(); // the BOM check's orders and bookings shown on the order and stock pages
    void orderAndShow(const std::vector<std::pair<QString, QVariant>>& values);
    void loadTranslation();
    void setDatasetSql();
    void selectFirstPages();
    void resetRememberedKeys();
    void readConfiguration();
    void applyPlacement(const core::IniFile& ini);
    void readConnectionParameters();
    void logParameters();
    void openDatasets();
    void keepLinkAlive();
    void readAgainAfterNewLink();
    bool isRepeatedLinkLossError(const std::exception& error);
    void offerVersions(QObject* sender, const db::WriteConflict& conflict);
    void wireRefresh();
    void wireWindow(); // closing with pending input, the keys, the letters of the tabs, fitting the screen
    void wireDatabase();
    void connectAnew(); // after the connection parameters changed
    void wireMenu();
    void wireLabels(); // "Etiketten drucken …" from the menu and the grids of boxes, components, stock entries
    void wireScans();  // the scan field above every page (F2) and what a scan does
    void wireImport(); // "Bestand importieren …" and "Bestandsliste speichern …" in "Datei"
    void importInventory();
    void saveInventoryList();
    void openSqliteFile(const QString& file);
    std::vector<db::Dataset*> shownDatasets();
    void refreshDatasets();                    // every shown one that is not being edited, and the pick lists
    bool refreshDataset(db::Dataset& dataset); // false when it is being edited
    void
    refillPickLists(const std::set<QString>& tables); // after these were read anew (empty: all): lists that read them
    std::set<QString> shownTables();
    void takeNoteOfTables();
    void lookAtTables();
    void refreshStaleDatasets();
    // After another page wrote its table: read now, or once the user's edit of it is over, never discarding it.
    void readAgain(db::Dataset& dataset);
    void savePlacement(core::IniFile& ini);

    core::IniFile* FIni = nullptr;       // the configuration file while start-up holds it open
    bool FLinkLossReported = false;      // the lost server link has been logged; reset when a link is made
    bool FLinkLossErrorReported = false; // an error carrying the loss message has been reported
    core::ExceptionHandler FPreviousHandler;
    QDateTime FLastLook;                        // the tick's last look at the tables
    std::map<QString, QString> FSeenSignatures; // table -> its signature when its datasets were read
    std::set<db::Dataset*> FStaleDatasets;      // changed elsewhere while being edited: read when the edit is over
    QString FLookFailure;                       // the last look's error, logged once
    std::vector<ui::Page*> FPages;
    std::unique_ptr<QTranslator> FTranslator;
    std::unique_ptr<search::QuickSearch> FQuickSearch;
    std::unique_ptr<ui::GridPainting> FGridPainting;
    std::unique_ptr<reports::PrintButtons> FPrintButtons;
    std::unique_ptr<desktop::DocumentLinks> FDocumentLinks;
    std::unique_ptr<reports::GridCsvSaving> FCsvSaving;
    std::unique_ptr<CloseGuard> FCloseGuard;
    GuideWindow* FGuide = nullptr; // made at the first F1, a child of the window
};

// The version text of the configuration file, the caption and the start line.
inline constexpr const char* TeilvorratVersion = "0.0.10814";
