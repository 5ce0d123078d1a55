#pragma once

#include "db/DataSource.h"
#include "db/Dataset.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace ui {
class DBGrid;
}
namespace scanpage {
class ScanField;
}

namespace stockpage {

// "Inventur …": counting a box. Choose the box (or all boxes) and begin, or continue the count in progress that
// another workstation or an earlier session began; the count list shows every stock entry with its expected quantity
// (or, for a blind count, without it) and what was counted. A counted quantity is entered for the current line and
// kept in the database at once. "Inventur buchen" books every difference in one transaction. The list saves as
// CSV or xlsx from the grid's context menu, like every grid.
class CountDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CountDialog(db::Connection& DB, QWidget* parent = nullptr);

    // Begins a count of the chosen box, or continues the one in progress.
    void beginOrContinue();
    // Enters the spin box's quantity for the current line and goes to the next.
    void enterCounted();
    // Counting with a scanner: a box's label chooses the box and begins or continues its count, a stock entry's label
    // makes its line current for the quantity typed next.
    void takeScan(const QString& text);
    // Books the count; says what it booked.
    void book();
    // "Aus Datei lesen …": the counted quantities of a saved count list (CSV or .xlsx), all of them or none.
    void readCounted();
    void readCounted(const QString& fileName);
    // "Gefundenen Eintrag …": a stock entry found in the box but not recorded, added with its counted quantity.
    void addFound();

    int count() const { return FCount; }

    QComboBox* cboInventurKiste = nullptr;
    scanpage::ScanField* edInventurScan = nullptr;
    QPushButton* btnInventurBeginnen = nullptr;
    QCheckBox* chkInventurBlind = nullptr;
    ui::DBGrid* grdInventur = nullptr;
    QSpinBox* edGezaehlt = nullptr;
    QPushButton* btnGezaehlt = nullptr;
    QPushButton* btnInventurBuchen = nullptr;
    QPushButton* btnInventurLesen = nullptr;
    QPushButton* btnInventurGefunden = nullptr;
    QPushButton* btnInventurDrucken = nullptr;
    QLabel* lblInventur = nullptr;

private:
    void fillBoxes();
    void showLines();
    void labelFields();

    db::Connection& FDB;
    db::Dataset FqInventur;
    db::DataSource FdsInventur;
    int FCount = 0;
    int FBox = 0;           // the count's box, 0: every box
    bool FScanning = false; // a line was chosen by a scan: after its quantity the focus goes back to the scan
};

} // namespace stockpage
