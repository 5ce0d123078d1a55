#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace stockpage {

// A stock entry the movement dialog can book on: its key, the text that shows it (component and box) and how many
// it holds.
struct MovementEntry
{
    int id = 0;
    QString text;
    qint64 inStock = 0;
};

// "Entnehmen …" and "Zugang …" for one stock entry: the quantity (focused; Enter books), an optional reason, and
// the box the parts come from or go to. Offered several entries (a component's, from the search or BOM page), it
// lets the user pick one in cboLagereintrag. The caller books the chosen entry through the stock's path.
class MovementDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Direction
    {
        TakeOut,
        PutIn
    };
    MovementDialog(Direction direction, const QString& entryText, qint64 inStock, QWidget* parent = nullptr);
    // `entries` holds at least one.
    MovementDialog(Direction direction, std::vector<MovementEntry> entries, QWidget* parent = nullptr);

    int stockEntry() const; // the chosen entry's key
    qint64 quantity() const;
    QString reason() const;

    QComboBox* cboLagereintrag = nullptr; // shown only when there is a choice
    QSpinBox* edMenge = nullptr;
    QLineEdit* edGrund = nullptr;
    QLabel* lblLagereintrag = nullptr;

private:
    void showEntry(int index);

    std::vector<MovementEntry> FEntries;
};

} // namespace stockpage
