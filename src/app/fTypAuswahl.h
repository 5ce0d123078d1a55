#pragma once

#include <QDialog>

class QLabel;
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
    QLabel* lblKeineTypen; // shown instead of an empty tree: where types are made
    QPushButton* btnOK;
    QPushButton* btnAbbruch;
    int SelectedTypID = 0; // the key of the type chosen

protected:
    void showEvent(QShowEvent* event) override;
};
