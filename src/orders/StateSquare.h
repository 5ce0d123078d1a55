#pragma once

#include <QLabel>
#include <functional>

namespace orders {

struct OrderState;

// A small coloured square with a letter that sets an order's state when clicked: a panel used as a button.
class StateSquare : public QLabel
{
    Q_OBJECT
public:
    StateSquare(const OrderState& state, QWidget* parent = nullptr);

    int code() const { return FCode; }

    // Runs, guarded, when the left mouse button is released over the square.
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int FCode;
    bool FPressed = false;
};

} // namespace orders
