#pragma once

#include "ui/Page.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>
#include <set>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace db {
enum class DatasetState;
class Dataset;
class DataSource;
class Field;
} // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class IntComboBox;
class SpeedButton;
struct CellPaint;
} // namespace ui

namespace recordkit {
class RecordActions;
class RecordPanel;
} // namespace recordkit

namespace orders {

class ComponentChoice;
class StateSquare;

// The page "Bestellung": orders (`bestellen`), completed with five pick lists, driven through their states
// with four squares, and booked into stock when delivered.
class OrderPage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    // qBLager is the component page's stock-entry dataset: a booking refreshes it when it shows the order's
    // component.
    OrderPage(db::DataSource& dsBestell, db::Dataset& qBLager, recordkit::RecordActions& buttons,
              QWidget* parent = nullptr);
    ~OrderPage() override;

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Bestellung"); }
    std::vector<db::Dataset*> shownDatasets() override { return {&FqBestell}; }
    RecordContainers recordContainers() override;
    ui::Opening opening() const override { return ui::Opening::Orders; }
    void openAtConnect() override;
    void linkRenewed() override; // a booking that failed with the link closed the orders
    void refillPickLists(const std::set<QString>& tables) override { refreshLists(tables); }
    void resetRememberedKeys() override { LastBestellID = 0; }

    // Field name -> value of a new order made by an order button; integers stay 0 rather than null.
    using OrderValues = std::vector<std::pair<QString, QVariant>>;
    // Appends an order with these values and stores it at once.
    void appendOrder(const OrderValues& values);

    // Entering the page (the change handler of the main page control; it works only for this page).
    void pgMainChange(QTabWidget* Sender);
    // After "Aktualisieren" or the automatic refresh read the datasets of `table` anew (empty: all tables): the
    // lists that read it are filled again.
    void refreshLists(const std::set<QString>& tables); // after these tables were read anew; empty: all
    void FillcboBestellCase();
    void dsBestellDataChange(db::DataSource* Sender, db::Field* Field);
    void cboBestellBauteilCloseUp(QObject* Sender);
    void cboBestellCaseCloseUp(QObject* Sender);
    void cboBestellAdrCloseUp(QObject* Sender);
    void cboBestellAdr1CloseUp(QObject* Sender);
    void cboBestellAdr2CloseUp(QObject* Sender);

    void qBestellNewRecord(db::Dataset& DataSet);
    void qBestellAfterEdit(db::Dataset& DataSet); // also after insert
    void qBestellAfterPost(db::Dataset& DataSet); // also after delete
    void qBestellAfterCancel(db::Dataset& DataSet);
    void qBestellAfterCopy(db::Dataset& DataSet);

    // The four squares share one handler; the square names the state.
    void panBestClick(StateSquare* Sender);
    void spBestelltFilterClick(QObject* Sender);
    void grdBestellDrawColumnCell(ui::DBGrid& Sender, ui::CellPaint& Cell);
    void btnBestellLagerBuchClick(QObject* Sender);

    // The order whose component-dependent lists were last filled; -1 forces a refill. Start-up sets it to 0.
    int LastBestellID = 0;

    recordkit::RecordPanel* panTopBestell = nullptr;
    QWidget* Panel23 = nullptr;
    ui::DBEdit* DBEdit34 = nullptr;
    ui::DBEdit* dbedBestellMenge = nullptr;
    QPushButton* btnBestellLagerBuch = nullptr;
    ui::IntComboBox* cboBestellBauteil = nullptr;
    ui::IntComboBox* cboBestellCase = nullptr;
    ui::DBEdit* dbBestelltStatus = nullptr;
    std::array<StateSquare*, 4> stateSquares{}; // panBestOffen, panBestBestellt, panBestGeliefert, panBestEingelagert
    ui::SpeedButton* spBestelltFilter = nullptr;
    ui::IntComboBox* cboBestellAdr = nullptr;
    QWidget* Panel24 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    ui::IntComboBox* cboBestellAdr1 = nullptr;
    ui::DBEdit* DBEdit36 = nullptr;
    ui::DBEdit* DBEdit37 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    ui::IntComboBox* cboBestellAdr2 = nullptr;
    ui::DBEdit* DBEdit38 = nullptr;
    ui::DBEdit* DBEdit39 = nullptr;
    ui::DBGrid* grdBestell = nullptr;

private:
    // One supplier group: its pick list, the order's fields it writes, and its close-up handler's name.
    struct Supplier
    {
        ui::IntComboBox* list;
        QString key;         // Lief1_Adr_ID
        QString orderNumber; // Lief1_BestellNr
        QString handler;     // cboBestellAdr1CloseUp
    };

    void createPanel23(db::DataSource& dsBestell);
    void createPanel24(db::DataSource& dsBestell);
    QGroupBox* createSupplierGroup(const QString& name, const QString& title, int number, db::DataSource& dsBestell);
    void installHandlers(db::DataSource& dsBestell);
    void attachListHandlers();
    void detachListHandlers();

    // The order as the page held it before a booking: its state in the dataset, its key, every field's value, and
    // every field's value as read from the database (none for a new order).
    struct PendingOrder
    {
        db::DatasetState state;
        int id;
        std::vector<QVariant> values;
        std::vector<QVariant> read;
    };
    PendingOrder pendingOrder() const;
    std::vector<QVariant> orderValues() const; // of the current record, every field
    void restore(const PendingOrder& before, bool posted, bool again = false);
    void restoreAfterFailure(const PendingOrder& before, bool posted);
    void showStored(int id);

    void StateWork();
    void fillLists();       // every list as the tables are now, showing the order's keys
    void selectOrderKeys(); // the component and supplier lists show the order's keys
    void chooseSupplier(const Supplier& supplier);
    void copySupplier(int supplier, const QString& orderNumber);
    Supplier supplier(int number) const;

    // The order's fields: read as integer (null reads 0), made editable, written around the read-only flag.
    db::Field& field(const QString& name) const;
    int key(const QString& name) const;
    void makeEditable();
    void writeLocked(const QString& name, const QVariant& value); // a null value clears the field
    void writeKeyOrClear(const QString& name, int value);         // 0 clears

    db::Dataset& FqBestell;
    db::Dataset& FqBLager;
    std::vector<QVariant> FReadOrder;            // the order being edited as read from the database, every field
    ComponentChoice* FComponentChoice = nullptr; // owned by cboBestellBauteil
};

} // namespace orders
