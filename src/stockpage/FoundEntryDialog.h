#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace db {
class Connection;
}

namespace stockpage {

// "Gefundenen Eintrag …" of a count: a stock entry found in the box but not recorded. The component is chosen from
// the first ones whose names begin with what is typed, the package from all, the box is the count's own (chosen
// only in a count of all boxes); OK adds the entry to the count with its counted quantity.
class FoundEntryDialog : public QDialog
{
    Q_OBJECT
public:
    // `box` 0: a count of every box, the box is chosen.
    FoundEntryDialog(db::Connection& DB, int count, int box, QWidget* parent = nullptr);

    // Adds the entry and closes; an entry without a component or box is not added.
    void add();

    int entry() const { return FEntry; } // the stock entry added, 0 before

    QComboBox* cboFundBauteil = nullptr;
    QComboBox* cboFundGehaeuse = nullptr;
    QComboBox* cboFundKiste = nullptr;
    QSpinBox* edFundGezaehlt = nullptr;

private:
    void offerComponents(const QString& typed);
    void fillBoxes(int box);

    db::Connection& FDB;
    int FCount;
    int FEntry = 0;
};

} // namespace stockpage
