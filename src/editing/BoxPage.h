#pragma once

#include "editing/ReferencePage.h"

namespace ui {
class DBGrid;
}

namespace editing {

// The page "Kiste": storage boxes (table `kiste`).
class BoxPage : public ReferencePage
{
    Q_OBJECT
public:
    BoxPage(db::DataSource& dsKiste, db::Dataset& qRKiste, recordkit::RecordActions& buttons,
            QWidget* parent = nullptr);

    QString caption() const override { return QStringLiteral("Kiste"); }
    ui::Opening opening() const override { return ui::Opening::Boxes; }

    ui::DBGrid* grdKiste = nullptr;

private:
    QWidget* createFields();
};

} // namespace editing
