#pragma once

#include <functional>

#include "editing/ReferencePage.h"

namespace ui {
class DBGrid;
}

class QPushButton;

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
    QPushButton* btnKisteLagerbuch = nullptr;
    // "Lagerbuch": shows the current box's history on the page "Lagerbuch".
    std::function<void(const QString& box)> showHistory;

private:
    QWidget* createFields();
};

} // namespace editing
