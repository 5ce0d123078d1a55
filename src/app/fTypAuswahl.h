#pragma once

#include <QDialog>

class QPushButton;

namespace ui {
class TypeTreeView;
}

// The dialog for choosing a component's type: a read-only copy of the type tree. Created for one choice
// and freed after it.
class TfrmTypAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTypAuswahl(QWidget* owner);

    void btnOKClick();

    ui::TypeTreeView* tvTyp;
    QPushButton* btnOK;
    QPushButton* btnAbbruch;
    int SelectedTypID = 0; // the key of the type chosen
};
