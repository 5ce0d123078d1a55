#pragma once

#include "editing/DisplayTexts.h"
#include "ui/Page.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Dataset;
class DataSource;
class Field;
} // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBMemo;
class SpeedButton;
} // namespace ui

namespace recordkit {
class RecordActions;
class RecordPanel;
} // namespace recordkit

namespace editing {

class StockSubPage;
class SupplierSubPage;

// The datasets and data sources of the main window that the component page works on.
struct ComponentData
{
    db::DataSource& dsBauteil;
    db::DataSource& dsBLager;
    db::DataSource& dsBAdr;
    db::Dataset& qFoto;
    db::DataSource& dsRCase;
    db::DataSource& dsRKiste;
    db::DataSource& dsRAdr;
};

// The page "Bauteil": the current component in the upper half, and below it the grid of all components and
// the current component's stock and supplier entries, which follow the component as it changes.
class ComponentPage : public QWidget, public ui::Page
{
    Q_OBJECT
public:
    ComponentPage(const ComponentData& data, recordkit::RecordActions& buttons, QWidget* parent = nullptr);
    ~ComponentPage() override;

    QWidget* widget() override { return this; }
    QString caption() const override { return QStringLiteral("Bauteil"); }
    std::vector<db::Dataset*> shownDatasets() override;
    std::vector<db::Dataset*> datasets() override;
    RecordContainers recordContainers() override;
    std::vector<ui::DBGrid*> componentGrids() override;
    ui::Opening opening() const override { return ui::Opening::Components; }
    void openAtConnect() override;
    void connected() override { SetLookupListSources(); }
    void linkRenewed() override { requeryDetails(); }
    void refillPickLists(const std::set<QString>& tables) override;
    void resetRememberedKeys() override { LastBauteilID = 0; }

    // The lookup combos get their list sources once the connection is open and the lookups are opened.
    void SetLookupListSources();

    void dsBauteilDataChange(db::DataSource* Sender, db::Field* Field);
    void qBauteilAfterOpen(db::Dataset& DataSet);
    void qBauteilAfterClose(db::Dataset& DataSet);
    void qBauteilAfterEdit(db::Dataset& DataSet);
    void qBauteilAfterPost(db::Dataset& DataSet);
    void qBauteilBeforeDelete(db::Dataset& DataSet);
    void pgBauteilChange(QObject* Sender);
    // The current component's details read anew after a new link, all but one being edited.
    void requeryDetails();
    bool detailsEditing() const; // a stock entry, supplier entry or picture of the component is being edited

    // The key of the component whose details were last queried; start-up sets it to 0.
    int LastBauteilID = 0;

    recordkit::RecordPanel* panTopBauteil = nullptr;
    QLineEdit* edSchnellsuche = nullptr;
    QPushButton* btnBestellBauteil1 = nullptr;
    ui::DBEdit* DBEdit23 = nullptr;
    ui::SpeedButton* spBauteilTyp = nullptr;
    ui::SpeedButton* spFilterTyp = nullptr;
    ui::DBEdit* DBEdit24 = nullptr;
    ui::DBEdit* DBEdit25 = nullptr;
    ui::SpeedButton* spHandbuch = nullptr;
    ui::SpeedButton* spHandbuchExec = nullptr;
    ui::DBEdit* DBEdit31 = nullptr;
    ui::DBMemo* DBMemo3 = nullptr;
    QWidget* Panel10 = nullptr;
    QPushButton* btnBauteilBild = nullptr;
    QLabel* imgBauteil = nullptr;
    QTabWidget* pgBauteil = nullptr;
    QWidget* tabBBauteil = nullptr;
    ui::DBGrid* grdBauteil = nullptr;
    StockSubPage* tabBLager = nullptr;
    SupplierSubPage* tabBAdr = nullptr;

private:
    QWidget* createHeader();
    QWidget* createFields();
    QWidget* createPicturePlace();
    void createSubPages(recordkit::RecordActions& buttons);
    void installHandlers(recordkit::RecordActions& buttons);
    QString detailQuery(const db::Dataset& detail) const;
    void queryDetails(bool keepEdits);
    void ApplySubPageRule();
    int currentKey() const;

    ComponentData FData;
    db::Dataset& FqBauteil;
    db::Dataset& FqBLager;
    db::Dataset& FqBAdr;
    recordkit::RecordActions& FButtons;
    DisplayTexts FDisplayTexts;
};

} // namespace editing
