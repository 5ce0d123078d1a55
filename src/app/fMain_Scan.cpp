// The scan field above every page: F2 (or a scanner whose prefix is F2) puts the focus there; a scan shows the box,
// stock entry or component of one of our codes, and opens the scan window for a supplier's code or an unknown one.

#include "app/ConfigurationFile.h"
#include "app/fMain.h"

#include "core/IniFile.h"

#include "core/uErrMessages.h"
#include "db/Rows.h"
#include "editing/BoxPage.h"
#include "editing/ComponentPage.h"
#include "editing/StockSubPage.h"
#include "scan/PictureCodes.h"
#include "scan/ScanOutcome.h"
#include "scanpage/ScanField.h"
#include "scanpage/ScanResultDialog.h"
#include "scanpage/SerialScanner.h"
#include "search/SearchPage.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/SpeedButton.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

void TfrmMain::wireScans()
{
    auto* bar = new QToolBar(QStringLiteral("Scannen"), this);
    bar->setObjectName(QStringLiteral("tbScan"));
    bar->setMovable(false);
    edScan = new scanpage::ScanField(bar);
    edScan->setMinimumWidth(320);
    bar->addWidget(new QLabel(QStringLiteral(" Scan: "), bar));
    bar->addWidget(edScan);
    QAction* picture = bar->addAction(QStringLiteral("Code aus Bild lesen"));
    picture->setObjectName(QStringLiteral("mnCodeAusBild"));
    picture->setToolTip(QStringLiteral("Die Codes in einem Foto lesen: aus der Zwischenablage, sonst aus einer Datei"));
    connect(picture, &QAction::triggered, this, ui::guarded(this, [this] { readCodesFromPicture(); }));
    addToolBar(Qt::TopToolBarArea, bar);
    auto* focus = new QAction(QStringLiteral("Scannen"), this);
    focus->setObjectName(QStringLiteral("mnScannen"));
    focus->setShortcut(QKeySequence(Qt::Key_F2));
    focus->setShortcutContext(Qt::ApplicationShortcut);
    connect(focus, &QAction::triggered, this, ui::guarded(this, [this] {
                // From an open scan window too: the keys that follow must reach the field, not that window.
                activateWindow();
                edScan->clearScan();
                edScan->setFocus(Qt::ShortcutFocusReason);
            }));
    addAction(focus);
    connect(edScan, &scanpage::ScanField::scanned, this,
            ui::guarded(edScan, [this](const QString& text) { scanText(text); }));
    connect(edScan, &scanpage::ScanField::pictureDropped, this,
            ui::guarded(edScan, [this](const QImage& picture) { scanCodes(scan::codesInPicture(picture)); }));
    openSerialScanner();
}

// [Scanner] Seriell=/dev/ttyACM0 (and Baud, 9600 without it): a scanner in USB serial mode instead of a keyboard.
void TfrmMain::openSerialScanner()
{
    const core::IniFile ini(configurationFileName());
    const QString port = ini.readString(QStringLiteral("Scanner"), QStringLiteral("Seriell"), QString()).trimmed();
    if (port.isEmpty())
        return;
    auto* scanner = new scanpage::SerialScanner(
        *edScan, port, ini.readInteger(QStringLiteral("Scanner"), QStringLiteral("Baud"), 9600), this);
    uErrMessages::WriteLog(
        scanner->isOpen() ? QStringLiteral("Scanner on %1").arg(port)
                          : QStringLiteral("Error: Cannot open the scanner %1: %2").arg(port, scanner->errorText()));
}

// A photo of a bag or a label: the picture on the clipboard, or else one the user picks; each code in it is handled
// as a scan.
void TfrmMain::readCodesFromPicture()
{
    uErrMessages::Enter(QStringLiteral("readCodesFromPicture"));
    QStringList codes;
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (!pasted.isNull()) {
        codes = scan::codesInPicture(pasted);
    } else {
        const QString file = ui::Dialogs::openPictureName(
            QStringLiteral("Code aus Bild lesen"), QStringLiteral("Bilder (*.png *.jpg *.jpeg *.bmp *.tif *.tiff)"));
        if (file.isEmpty()) {
            uErrMessages::Leave();
            return;
        }
        codes = scan::codesInPictureFile(file);
    }
    scanCodes(codes);
    uErrMessages::Leave();
}

void TfrmMain::scanCodes(const QStringList& codes)
{
    if (codes.isEmpty())
        ui::Dialogs::showMessage(QStringLiteral("Im Bild wurde kein Code gefunden."));
    for (const QString& code : codes)
        scanText(code);
}

void TfrmMain::scanText(const QString& text)
{
    uErrMessages::Enter(QStringLiteral("scanText"));
    using Action = scan::ScanOutcome::Action;
    const scan::ScanOutcome outcome = scan::resolveScan(DB, scan::readScan(text));
    const bool own = outcome.scan.kind == scan::Scan::Kind::Own;
    if (own && outcome.action == Action::ShowBox) {
        showBox(outcome.record);
    } else if (own && outcome.action == Action::ShowStockEntry) {
        showStockEntry(outcome.record);
    } else if (own && outcome.action == Action::ShowComponent) {
        showComponent(outcome.record);
    } else {
        auto* window = new scanpage::ScanResultDialog(DB, outcome, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &scanpage::ScanResultDialog::showComponent, this,
                ui::guarded(this, [this](int component) { showComponent(component); }));
        connect(window, &scanpage::ScanResultDialog::search, this, ui::guarded(this, [this](const QString& what) {
                    pgMain->setCurrentWidget(tabSuche);
                    tabSuche->edSuch->setText(what);
                }));
        connect(window, &scanpage::ScanResultDialog::booked, this, ui::guarded(this, [this](const QString& booked) {
                    uErrMessages::WriteLog(QStringLiteral("Scan: ") + booked);
                    Aktualisieren(); // the stock and the order as booked
                }));
        window->show();
    }
    uErrMessages::Leave();
}

void TfrmMain::showBox(int box)
{
    if (qKiste.active() && qKiste.locate(QStringLiteral("ID"), box))
        pgMain->setCurrentWidget(tabKiste);
}

// As a search hit: the type filter goes off first, so the component can be shown whatever its type; one deleted
// meanwhile (or 0) is not found, and then nothing else happens.
void TfrmMain::showComponent(int component)
{
    qBauteil.setFiltered(false);
    tabBauteil->spFilterTyp->setDown(false);
    if (qBauteil.active() && qBauteil.locate(QStringLiteral("ID"), component))
        pgMain->setCurrentWidget(tabBauteil);
}

void TfrmMain::showStockEntry(int stockEntry)
{
    const int component = db::queryValue(DB, QStringLiteral("SELECT Bauteil_ID FROM bauteillager WHERE ID = :id"),
                                         db::keyParam(stockEntry))
                              .toInt();
    showComponent(component);
    tabBauteil->pgBauteil->setCurrentWidget(tabBauteil->tabBLager); // the stock entries, the scanned one current
    if (qBLager.active())
        qBLager.locate(QStringLiteral("ID"), stockEntry);
    tabBauteil->tabBLager->grdBLager->setFocus(Qt::OtherFocusReason);
}
