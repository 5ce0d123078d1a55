/*
 * Declares the package page, which works with two datasets: that of the packages and that of the
 * current package's picture.
 */
#pragma once

#include "editing/ReferencePage.h"

class QLabel;
class QPushButton;

namespace db {
class Field;
}

namespace ui {
class DBCheckBox;
class DBGrid;
class DBMemo;
} // namespace ui

namespace editing {

// The page "Gehäuse": packages (table `case`) with their picture.
class CasePage : public ReferencePage
{
    Q_OBJECT
public:
    CasePage(db::DataSource& dsCase, db::Dataset& qRCase, db::Dataset& qFoto1, recordkit::RecordActions& buttons,
             QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("Gehäuse"); }
    ui::Opening opening() const override { return ui::Opening::Packages; }
    // The picture dataset is listed too, after the packages on which its query depends.
    std::vector<db::Dataset*> datasets() override { return {&FQuery, &FqFoto1}; }
    // With 0 remembered, the next data change on a package with another ID reads the picture
    // again, even if it is the package shown before.
    void resetRememberedKeys() override { LastCaseID = 0; }

    void qCaseNewRecord(db::Dataset& DataSet);
    void qCaseBeforeDelete(db::Dataset& DataSet);
    void dsCaseDataChange(db::DataSource& Sender, db::Field* Field);

    // The package whose picture qFoto1 holds; only compared for equality.
    int LastCaseID = 0;

    ui::DBCheckBox* DBCheckBox2 = nullptr;
    ui::DBMemo* DBMemo2 = nullptr;
    QWidget* Panel15 = nullptr;
    QPushButton* btnCaseBild = nullptr;
    QLabel* imgCase = nullptr;
    ui::DBGrid* grdCase = nullptr;

private:
    QWidget* createFields();
    QWidget* createPicture();

    // Held by reference, so the dataset has to outlive the page.
    db::Dataset& FqFoto1;
};

} // namespace editing
