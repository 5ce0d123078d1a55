#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace stockpage {

// "Entnehmen …" and "Zugang …" for one stock entry: the quantity (focused; Enter books), an optional reason, and
// the box the parts come from or go to. Books through the stock's path in a transaction of its own when accepted.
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

    qint64 quantity() const;
    QString reason() const;

    QSpinBox* edMenge = nullptr;
    QLineEdit* edGrund = nullptr;
    QLabel* lblLagereintrag = nullptr;
};

} // namespace stockpage
