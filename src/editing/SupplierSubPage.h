#pragma once

#include <QString>
#include <QWidget>
#include <set>

class QPushButton;

namespace db {
class Dataset;
class DataSource;
class Field;
} // namespace db

namespace ui {
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class IntComboBox;
} // namespace ui

namespace recordkit {
class RecordActions;
class RecordPanel;
} // namespace recordkit

namespace editing {

// The sub-page "Adresse" of the component page: the supplier entries (`bauteiladr`) of the current component,
// each tied to one of the component's stock entries through the pick list cboLagerCase.
class SupplierSubPage : public QWidget
{
    Q_OBJECT
public:
    SupplierSubPage(db::Dataset& qBauteil, db::DataSource& dsBAdr, db::Dataset& qBLager,
                    recordkit::RecordActions& buttons, QWidget* parent = nullptr);
    ~SupplierSubPage() override;

    void qBAdrNewRecord(db::Dataset& DataSet);

    void FillcboLagerCase();
    // After "Aktualisieren" or the automatic refresh read the datasets of `table` anew (empty: all tables): the
    // stock-entry list is filled again when it names that table's rows.
    void refreshLists(const std::set<QString>& tables); // after these tables were read anew; empty: all
    void dsBAdrDataChange(db::DataSource* Sender, db::Field* Field);
    void cboLagerCaseCloseUp(QObject* Sender);

    recordkit::RecordPanel* panTopBAdr = nullptr;
    ui::DBLookupComboBox* bblkbAdr = nullptr;
    ui::IntComboBox* cboLagerCase = nullptr;
    ui::DBEdit* DBEdit27 = nullptr;
    QPushButton* btnBestellBauteil3 = nullptr;
    ui::DBMemo* DBMemo5 = nullptr;
    ui::DBGrid* grdBLager1 = nullptr;

private:
    QWidget* createFields(db::DataSource& dsBAdr);
    void installHandlers(db::DataSource& dsBAdr);

    db::Dataset& FqBauteil;
    db::Dataset& FqBAdr;
    db::Dataset& FqBLager;
};

} // namespace editing
