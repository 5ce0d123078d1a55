#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace db {
class Connection;
}

namespace stockpage {

// "Umlagern …": moves a quantity from one stock entry to another of its component, or to a new stock entry in
// another box; one transaction, two ledger rows, when accepted.
class MoveDialog : public QDialog
{
    Q_OBJECT
public:
    MoveDialog(db::Connection& DB, int stockEntry, QWidget* parent = nullptr);

    // Books the move as chosen; the target's key.
    int book();

    QComboBox* cboZiel = nullptr; // another stock entry (its key), or a box for a new one (minus the box's key)
    QSpinBox* edMenge = nullptr;
    QLineEdit* edGrund = nullptr;

private:
    db::Connection& FDB;
    int FStockEntry;
};

} // namespace stockpage
