#pragma once

#include "scan/ScanOutcome.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace scanpage {

// The scan window: what a supplier's code or an unknown code was read as, the component found and the action at
// hand: "Einbuchen" into the waiting order, "Zugang" into a stock entry of the component the user picks, "Bauteil
// zeigen", or "Suchen" for what was read when nothing was found. Not modal: the next scan may follow at once.
class ScanResultDialog : public QDialog
{
    Q_OBJECT

public:
    ScanResultDialog(db::Connection& DB, scan::ScanOutcome outcome, QWidget* parent = nullptr);

    const scan::ScanOutcome& outcome() const { return FOutcome; }

    void btnEinbuchenClick();
    void btnZugangClick();

signals:
    void showComponent(int component);
    void search(const QString& text);
    void booked(const QString& text);

private:
    void fillStockEntries();
    void book(int stockEntry);
    void tell(const QString& text);

    db::Connection& FDB;
    scan::ScanOutcome FOutcome;
    QLabel* FResult;
    QLabel* FStatus;
    QComboBox* FStockEntries;
    QPushButton* FBook;
    QPushButton* FArrival;
};

} // namespace scanpage
