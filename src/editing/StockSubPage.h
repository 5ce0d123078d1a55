#pragma once

#include "stockpage/MovementDialog.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace db {
class Dataset;
class DataSource;
} // namespace db

namespace ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
} // namespace ui

namespace recordkit {
class RecordActions;
class RecordPanel;
} // namespace recordkit

namespace editing {

// The sub-page "Lager / Gehäuse" of the component page: the stock entries (`bauteillager`) of the current
// component, their fields and grid.
class StockSubPage : public QWidget
{
    Q_OBJECT
public:
    StockSubPage(db::Dataset& qBauteil, db::DataSource& dsBLager, db::Dataset& qRCase,
                 recordkit::RecordActions& buttons, QWidget* parent = nullptr);
    ~StockSubPage() override;

    void qBLagerAfterOpen(db::Dataset& DataSet);
    void qBLagerNewRecord(db::Dataset& DataSet);
    void bblkbCaseCloseUp(QObject* Sender);
    // "Entnehmen …" / "Zugang …": the dialog for the current stock entry, booked at once; the entry then shows the
    // quantity as stored, with no edit left pending.
    void bookMovement(stockpage::MovementDialog::Direction direction);
    // "Umlagern …": to another stock entry of the component or a new one in another box; both then show as stored.
    void moveStock();

    // "Lagerbuch": shows the current component's history on the page "Lagerbuch".
    std::function<void(const QString& component)> showHistory;

    recordkit::RecordPanel* panTopBLager = nullptr;
    ui::DBLookupComboBox* bblkbKiste = nullptr;
    ui::DBLookupComboBox* bblkbCase = nullptr;
    ui::DBCheckBox* DBCheckBox3 = nullptr;
    ui::DBEdit* DBEdit33 = nullptr;
    ui::DBEdit* DBEdit26 = nullptr;
    QPushButton* btnBestellBauteil2 = nullptr;
    ui::DBEdit* DBEdit29 = nullptr;
    ui::DBEdit* DBEdit30 = nullptr;
    ui::DBEdit* DBEdit32 = nullptr;
    ui::DBMemo* DBMemo4 = nullptr;
    QWidget* Panel18 = nullptr;
    QLabel* imgCaseBauteil = nullptr;
    ui::DBGrid* grdBLager = nullptr;
    QPushButton* btnEntnehmen = nullptr;
    QPushButton* btnZugang = nullptr;
    QPushButton* btnUmlagern = nullptr;
    QPushButton* btnLagerbuch = nullptr;
    QSpinBox* edMindestbestand = nullptr; // the component's minimum stock, saved when left
    QLineEdit* edHersteller = nullptr;    // the component's manufacturer, saved when left
    QLineEdit* edMPN = nullptr;           // and the manufacturer's part number

private:
    QWidget* createFields(db::DataSource& dsBLager);
    QLayout* createMovementButtons();
    void showMinimum();
    void saveMinimum();
    void showManufacturerPart();
    void saveManufacturerPart();
    void installHandlers();

    db::Dataset& FqBauteil;
    db::Dataset& FqBLager;
    db::Dataset& FqRCase;
};

} // namespace editing
