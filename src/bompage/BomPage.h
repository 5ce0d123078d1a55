#pragma once

#include "ui/Page.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace db {
class Connection;
}
namespace bom {
class BomCheck;
struct Withdrawal;
} // namespace bom

namespace bompage {

// The page "Stückliste": checks a KiCad bill of materials against the inventory for a number of boards, shows
// per line the component, stock, boxes, orders and shortage with a coloured status, lets the user assign a
// component by hand (remembered for next time), order the shortage and book a build out of stock (and take a
// recorded build back). The page owns the check; the grids only show it.
class BomPage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    // `settingsFile`: the configuration file that keeps the last files used.
    BomPage(db::Connection& DB, const QString& settingsFile, QWidget* parent = nullptr);
    ~BomPage() override;

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Stückliste"); }

    void openFile(const QString& fileName); // reads, matches and counts; a bad file throws a BomError
    // Runs what the user asked for; a file that cannot be read, or a count beyond what stock can hold, is told
    // in a message box with the whole message under `caption`.
    void tellBomError(const QString& caption, const std::function<void()>& action);
    void recount();                                               // boards, spare or the database changed
    void assignComponent(int line, const QString& componentName); // empty name: none
    void orderShortage();                                         // "Fehlmengen bestellen"
    void bookBuild();                                             // "Als gebaut ausbuchen"
    void undoSelectedBuild();                                     // "Bau zurücknehmen"
    // "Entnehmen …" / "Zugang …" for a stock entry of the current line's component; the lines counted anew.
    void bookLineMovement(bool takeOut);
    void printHtml();
    void saveCsv();

    const bom::BomCheck* check() const { return FCheck.get(); }
    // The withdrawals as the grid grdBomEntnahme shows them, with the user's changes.
    std::vector<bom::Withdrawal> withdrawals() const;

    // Told after orders were written or stock was booked, so the other pages can show it.
    std::function<void()> ordersChanged;
    std::function<void()> stockChanged;
    // Told before a single movement is booked, so a stock entry being edited elsewhere is saved first.
    std::function<void()> stockBooking;

    QComboBox* cboBomDatei;
    QPushButton* btnBomDatei;
    QSpinBox* edBomPlatinen;
    QSpinBox* edBomReserve;
    QPushButton* btnBomPruefen;
    QPushButton* btnBomBestellen;
    QPushButton* btnBomAusbuchen;
    QPushButton* btnBomDrucken;
    QPushButton* btnBomCsv;
    QComboBox* cboBomBauten;
    QPushButton* btnBomZurueck;
    QPushButton* btnBomEntnehmen;
    QPushButton* btnBomZugang;
    QTableWidget* grdBom;
    QTableWidget* grdBomEntnahme;
    QLabel* lblBomSumme;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void chooseFile();
    void showCheck();
    void arrangeColumns();
    void showWithdrawals();
    void showBuilds();
    void rememberFile(const QString& fileName);
    QStringList recentFiles() const;

    db::Connection& DB;
    QString FSettingsFile;
    std::unique_ptr<bom::BomCheck> FCheck;
    bool FShowing = false; // grid filled by the page, not edited by the user
};

} // namespace bompage
