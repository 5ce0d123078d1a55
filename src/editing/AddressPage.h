/*
 * Declares the address page, which adds a memo, a grid and a web button to the common reference
 * page.
 */
#pragma once

#include "editing/ReferencePage.h"

namespace db {
class Field;
}

namespace ui {
class DBGrid;
class DBMemo;
class SpeedButton;
} // namespace ui

namespace editing {

// The page "Adresse": suppliers and other addresses (table `adr`).
class AddressPage : public ReferencePage
{
    Q_OBJECT
public:
    AddressPage(db::DataSource& dsAdr, db::Dataset& qRAdr, recordkit::RecordActions& buttons,
                QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("Adresse"); }
    ui::Opening opening() const override { return ui::Opening::Addresses; }

    void dsAdrDataChange(db::DataSource& Sender, db::Field* Field);

    // The constructor creates these three widgets; spInternet must exist before dsAdrDataChange
    // can run.
    ui::SpeedButton* spInternet = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::DBGrid* grdAddr = nullptr;

private:
    QWidget* createFields();
};

} // namespace editing
