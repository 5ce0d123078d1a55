/*
 * Makes a label behave like a button: a left press arms and sinks it, and the release raises it
 * and runs onClick if the press still counts.
 */
#include "orders/StateSquare.h"

#include "orders/OrderStates.h"
#include "ui/Guard.h"

#include <QMouseEvent>

namespace orders {

StateSquare::StateSquare(const OrderState& state, QWidget* parent)
    : QLabel(QString::fromUtf8(state.caption), parent), FCode(state.code)
{
    setObjectName(QString::fromUtf8(state.square));
    setToolTip(QString::fromUtf8(state.hint));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colourOfBgr(state.colour));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setFixedSize(21, 21);
    setCursor(Qt::PointingHandCursor);
}

void StateSquare::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    if (FPressed)
        setFrameShadow(QFrame::Sunken);
}

void StateSquare::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the square before releasing cancels the click, and so does releasing another
    // button first.
    const bool clicked = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset before onClick runs, so the square is raised and ready again whatever the handler
    // does.
    FPressed = false;
    setFrameShadow(QFrame::Raised);
    if (clicked && onClick)
        ui::guard(this, [this] { onClick(); });
}

} // namespace orders
