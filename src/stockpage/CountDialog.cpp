/*
 * Dialog for counting a box: it begins or resumes a count, shows its lines in a grid, takes
 * counted quantities by hand, after a scan or from a file, and has the differences booked. FCount,
 * the key of the open count, ties the handlers together: beginOrContinue sets it, book clears it,
 * and while it is 0 entering, reading, adding and booking do nothing. Quantities go through the
 * stock functions straight to the database, and showLines then reopens the query to show them,
 * which also runs labelFields.
 */
#include "stockpage/CountDialog.h"

#include "core/uErrMessages.h"
#include "db/Rows.h"
#include "labels/OwnCode.h"
#include "scan/ScanOutcome.h"
#include "scanpage/ScanField.h"
#include "stock/StockCount.h"
#include "stockpage/CountedList.h"
#include "stockpage/FoundEntryDialog.h"
#include "stockpage/Named.h"
#include "stockpage/PrintList.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace stockpage {

namespace {

// A count list of a few thousand lines is well below this; a larger file is no count list.
constexpr qint64 MaxListBytes = 16 * 1024 * 1024;

// The count list: the stock entry, its names, what was expected when the count began and what was counted.
const QString Lines = QStringLiteral(
    "SELECT p.BauteilLager_ID AS Lagereintrag, b.Bezeichnung AS Bauteil, k.Bezeichnung AS Kiste, c.Bezeichnung AS "
    "Gehaeuse, p.Soll, p.Gezaehlt FROM inventur_posten p LEFT JOIN bauteillager l ON l.ID = p.BauteilLager_ID "
    "LEFT JOIN bauteil b ON b.ID = l.Bauteil_ID LEFT JOIN kiste k ON k.ID = l.Kiste_ID "
    "LEFT JOIN `case` c ON c.ID = l.Case_ID WHERE p.Inventur_ID = :id ORDER BY k.Bezeichnung, b.Bezeichnung, "
    "p.BauteilLager_ID");

} // namespace

CountDialog::CountDialog(db::Connection& DB, QWidget* parent)
    : QDialog(parent), FDB(DB), FqInventur(DB, QStringLiteral("qInventur"), true),
      FdsInventur(QStringLiteral("dsInventur"), &FqInventur, this)
{
    setObjectName(QStringLiteral("dlgInventur"));
    setWindowTitle(QStringLiteral("Inventur"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kiste:"), this));
    top->addWidget(cboInventurKiste = named(new QComboBox(this), "cboInventurKiste"), 1);
    top->addWidget(btnInventurBeginnen =
                       named(new QPushButton(QStringLiteral("&Beginnen / fortsetzen"), this), "btnInventurBeginnen"));
    top->addWidget(chkInventurBlind =
                       named(new QCheckBox(QStringLiteral("&ohne Sollmengen"), this), "chkInventurBlind"));
    top->addWidget(new QLabel(QStringLiteral("Scan:"), this));
    top->addWidget(edInventurScan = new scanpage::ScanField(this), 1);
    edInventurScan->setObjectName(QStringLiteral("edInventurScan"));
    grdInventur = named(new ui::DBGrid(this), "grdInventur");
    grdInventur->setDataSource(&FdsInventur);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("&Gezählt:"), this));
    bottom->addWidget(edGezaehlt = named(new QSpinBox(this), "edGezaehlt"));
    // A QSpinBox ends at 99 by default, which would cut off larger quantities. 0 is a valid count:
    // the entry was looked at and nothing was there.
    edGezaehlt->setRange(0, std::numeric_limits<int>::max());
    bottom->addWidget(btnGezaehlt = named(new QPushButton(QStringLiteral("&Eintragen"), this), "btnGezaehlt"));
    bottom->addWidget(btnInventurLesen =
                          named(new QPushButton(QStringLiteral("Aus Datei &lesen …"), this), "btnInventurLesen"));
    bottom->addWidget(btnInventurGefunden =
                          named(new QPushButton(QStringLiteral("Gefundenen Eintrag …"), this), "btnInventurGefunden"));
    bottom->addWidget(btnInventurDrucken =
                          named(new QPushButton(QStringLiteral("&Drucken"), this), "btnInventurDrucken"));
    bottom->addStretch(1);
    bottom->addWidget(lblInventur = named(new QLabel(this), "lblInventur"));
    bottom->addWidget(btnInventurBuchen =
                          named(new QPushButton(QStringLiteral("Inventur &buchen"), this), "btnInventurBuchen"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdInventur, 1);
    layout->addLayout(bottom);
    resize(720, 480);

    // Set before anything opens the query, so the first showLines already gets its labels.
    FqInventur.afterOpen = [this](db::Dataset&) { labelFields(); };
    connect(btnInventurBeginnen, &QPushButton::clicked, this, ui::guarded(this, [this] { beginOrContinue(); }));
    connect(btnGezaehlt, &QPushButton::clicked, this, ui::guarded(this, [this] { enterCounted(); }));
    connect(btnInventurBuchen, &QPushButton::clicked, this, ui::guarded(this, [this] { book(); }));
    connect(btnInventurLesen, &QPushButton::clicked, this, ui::guarded(this, [this] { readCounted(); }));
    connect(btnInventurGefunden, &QPushButton::clicked, this, ui::guarded(this, [this] { addFound(); }));
    // A blind count prints without the expected quantities: the list prints its visible columns.
    connect(btnInventurDrucken, &QPushButton::clicked, this,
            ui::guarded(this, [this] { printList(FqInventur, QStringLiteral("Zählliste")); }));
    connect(chkInventurBlind, &QCheckBox::toggled, this, ui::guarded(this, [this] { labelFields(); }));
    connect(edInventurScan, &scanpage::ScanField::scanned, this,
            ui::guarded(this, [this](const QString& text) { takeScan(text); }));
    fillBoxes();
}

void CountDialog::fillBoxes()
{
    // The item data is the box key, with 0 for every box as stock::beginCount expects it; takeScan
    // finds boxes by the same data.
    cboInventurKiste->addItem(QStringLiteral("alle Kisten"), 0);
    db::forEachRow(FDB, QStringLiteral("SELECT ID, Bezeichnung FROM kiste ORDER BY Bezeichnung"), {},
                   [this](const db::Row& row) { cboInventurKiste->addItem(row[1].toString(), row[0]); });
}

void CountDialog::beginOrContinue()
{
    uErrMessages::Enter(QStringLiteral("btnInventurBeginnenClick"));
    const int box = cboInventurKiste->currentData().toInt();
    // Cleared first: if a call below throws, the dialog is left without a count instead of
    // entering quantities into the one chosen before.
    FCount = 0;
    FBox = box;
    // countsInProgress gives box names, not keys, so the match is by name, and the text for every
    // box must be spelled exactly as it is returned there.
    const QString boxName = box == 0 ? QStringLiteral("alle Kisten") : cboInventurKiste->currentText();
    for (const auto& [count, name] : stock::countsInProgress(FDB))
        if (name == boxName)
            FCount = count;
    // beginCount refuses a box whose count is in progress, so it is called only when none was
    // found to continue.
    if (!FCount)
        FCount = stock::beginCount(FDB, box);
    showLines();
    uErrMessages::Leave();
}

void CountDialog::showLines()
{
    // Reopening reads the lines anew, including what other workstations have entered. Callers that
    // care about the current row set it afterwards.
    FqInventur.close();
    FqInventur.setSql(Lines);
    FqInventur.setParam(QStringLiteral("id"), FCount);
    FqInventur.open();
    lblInventur->setText(QStringLiteral("Inventur %1").arg(FCount));
}

void CountDialog::labelFields()
{
    // The check box can be toggled before a count is shown, when there are no fields to label.
    if (!FqInventur.active())
        return;
    FqInventur.fieldByName(QStringLiteral("Gehaeuse")).setDisplayLabel(QStringLiteral("Gehäuse"));
    FqInventur.fieldByName(QStringLiteral("Gezaehlt")).setDisplayLabel(QStringLiteral("Gezählt"));
    // Only the display changes: Soll stays in the query and in the count.
    FqInventur.fieldByName(QStringLiteral("Soll")).visible = !chkInventurBlind->isChecked();
    FqInventur.disableControls(); // the grid takes the columns anew
    FqInventur.enableControls();
}

void CountDialog::enterCounted()
{
    if (!FCount || !FqInventur.active() || FqInventur.isEmpty())
        return;
    uErrMessages::Enter(QStringLiteral("btnGezaehltClick"));
    // The entry and its row are read before showLines reopens the query, because both belong to
    // the current record.
    const int entry = FqInventur.fieldByName(QStringLiteral("Lagereintrag")).asInteger();
    const int row = FqInventur.recNo();
    stock::enterCounted(FDB, FCount, entry, edGezaehlt->value());
    showLines();
    // Goes one row on, so a list can be counted from top to bottom, and stays on the last line at
    // the end: with 10 lines, row 3 leads to 4, while row 9 gives min(10, 9) and stays at 9.
    FqInventur.moveTo(std::min(row + 1, FqInventur.recordCount() - 1));
    if (FScanning) { // the next label is scanned
        edInventurScan->setFocus();
    } else {
        edGezaehlt->setFocus();
        edGezaehlt->selectAll();
    }
    uErrMessages::Leave();
}

// Records no quantity itself. A box code begins or resumes the count of that box; a stock entry
// code only makes its line the current one, and enterCounted later writes the quantity to that
// line. A code that does not fit is reported in the label, so no message box has to be closed
// between scans.
void CountDialog::takeScan(const QString& text)
{
    using Kind = labels::OwnCode::Kind;
    const auto code = labels::OwnCode::parse(text);
    if (code && code->kind == Kind::Box) {
        const int index = cboInventurKiste->findData(code->id);
        if (index < 0) {
            lblInventur->setText(QStringLiteral("Kiste %1 nicht gefunden").arg(code->text()));
            return;
        }
        cboInventurKiste->setCurrentIndex(index);
        beginOrContinue();
    } else if (code && code->kind == Kind::StockEntry) {
        // The order matters: locate is asked only once a count is shown. It also moves the current
        // row, on which enterCounted depends.
        if (!FCount || !FqInventur.active() || !FqInventur.locate(QStringLiteral("Lagereintrag"), code->id)) {
            lblInventur->setText(QStringLiteral("%1 steht nicht in der Zählliste").arg(code->text()));
            return;
        }
        // From here on enterCounted sends the focus back to the scan field, so scanning a label,
        // typing the quantity and entering it can be repeated entry by entry.
        FScanning = true;
        edGezaehlt->setFocus(Qt::OtherFocusReason);
        edGezaehlt->selectAll();
    } else {
        lblInventur->setText(QStringLiteral("Beim Zählen gilt ein Kisten- oder Lagercode, nicht ") +
                             scan::visibleText(text));
    }
}

void CountDialog::readCounted()
{
    if (!FCount)
        return;
    const QString fileName = ui::Dialogs::openFileName(QStringLiteral("Zählliste lesen"), QString(),
                                                       QStringLiteral("Zähllisten (*.csv *.xlsx);;Alle Dateien (*)"));
    if (!fileName.isEmpty())
        readCounted(fileName);
}

void CountDialog::readCounted(const QString& fileName)
{
    uErrMessages::Enter(QStringLiteral("btnInventurLesenClick"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CountListError(QStringLiteral("Zählliste nicht lesbar: %1").arg(fileName));
    const std::vector<Counted> counted = readCountedFile(file.read(MaxListBytes), fileName);
    // All or none: a line of another count or box is refused before anything is entered.
    QSet<int> listed;
    for (const stock::CountLine& line : stock::countLines(FDB, FCount))
        listed.insert(line.stockEntry);
    // A full pass before the first write: if the second of three lines is foreign to this count,
    // the first is not entered either.
    for (const Counted& line : counted)
        if (!listed.contains(line.stockEntry))
            throw CountListError(QStringLiteral("Lagereintrag %1 steht nicht in der Zählliste der Inventur %2: "
                                                "nichts übernommen")
                                     .arg(line.stockEntry)
                                     .arg(FCount));
    // Entries of the count that the file does not mention are left as they are, so a count can be
    // read in from several partial lists.
    for (const Counted& line : counted)
        stock::enterCounted(FDB, FCount, line.stockEntry, line.quantity);
    showLines();
    uErrMessages::Leave();
}

void CountDialog::addFound()
{
    if (!FCount)
        return;
    // FBox is the box chosen when the count was begun or resumed, not the present choice in the
    // combo box, which may have changed since.
    FoundEntryDialog found(FDB, FCount, FBox, this);
    if (found.exec() != QDialog::Accepted)
        return;
    // Reload first: the new entry is not among the rows read earlier, so locate would miss it.
    showLines();
    FqInventur.locate(QStringLiteral("Lagereintrag"), found.entry());
}

void CountDialog::book()
{
    if (!FCount)
        return;
    uErrMessages::Enter(QStringLiteral("btnInventurBuchenClick"));
    // If this throws, the lines below are not reached and the count stays open in the dialog.
    // Lines not yet counted do not hold up the booking; their stock is left alone.
    const stock::CountResult result = stock::bookCount(FDB, FCount);
    ui::Dialogs::showMessage(QStringLiteral("Inventur %1 gebucht: %2 Lagereinträge gezählt, %3 mit Differenz.")
                                 .arg(FCount)
                                 .arg(result.counted)
                                 .arg(result.differences));
    // Comes after the message, which still needs the number. With FCount at 0 another click on the
    // button does nothing until a count is begun or resumed.
    FCount = 0;
    FqInventur.close();
    lblInventur->clear();
    uErrMessages::Leave();
}

} // namespace stockpage
