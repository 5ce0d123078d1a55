/*
 * Bounds a main window's minimum size by the available screen area, then shrinks and moves the
 * window until its frame fits there. The constructor sets a first bound without a frame, and the
 * event filter repeats the work once the window is shown or changes screen. The minimum comes
 * first, since it would stop the window from shrinking.
 */
#include "app/ScreenFit.h"

#include "ui/Screen.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QTimer>
#include <algorithm>

namespace {

QMargins frameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

ScreenFit::ScreenFit(QMainWindow& window) : QObject(&window), FWindow(window)
{
    window.installEventFilter(this);
    fitMinimum();
}

void ScreenFit::fitMinimum()
{
    QWidget* central = FWindow.centralWidget();
    if (!central)
        return;
    central->setMinimumSize(0, 0); // the hints below are the layouts' own again
    const QSize screen = ui::Screen::availableGeometry().size();
    const QMargins frame = FWindow.isVisible() ? frameMargins(FWindow) : QMargins();
    const QSize around = FWindow.minimumSizeHint() - central->minimumSizeHint(); // status bar, menu
    const QSize room = screen - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()) - around;
    // On a screen 700 wide with borders of 4 on each side and nothing else around, a hint of 900
    // is cut to 692. Negative room counts as 0.
    central->setMinimumSize(central->minimumSizeHint().boundedTo(room.expandedTo(QSize(0, 0))));
    if (FWindow.isVisible() && FWindow.layout())
        FWindow.layout()->activate(); // the window's own minimum follows now, not at the next layout pass
}

QRect ScreenFit::keptOnScreen(const QRect& client, const QMargins& frame, const QRect& screen)
{
    const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
    QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()),
                client.size().boundedTo(screen.size() - frameExtra) + frameExtra);
    // right() is left + width - 1, hence the + 1. The size cap above keeps the upper bound from
    // falling below the lower one, which std::clamp requires: screen 0 to 699 and outer width 700
    // give 0 and 0.
    outer.moveLeft(std::clamp(outer.left(), screen.left(), screen.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), screen.top(), screen.bottom() + 1 - outer.height()));
    return outer - frame;
}

void ScreenFit::keepFrameOnScreen()
{
    if (FWindow.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QMargins frame = frameMargins(FWindow);
    const QRect kept = keptOnScreen(FWindow.geometry(), frame, ui::Screen::availableGeometry());
    if (kept != FWindow.geometry())
        FWindow.setGeometry(kept);
}

// The frame is known only once the window manager has framed the window: looked at after the show.
bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // With this object as context, the pending call is dropped if the object is destroyed first.
    if (watched == &FWindow && (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
        QTimer::singleShot(0, this, [this] {
            fitMinimum();
            keepFrameOnScreen();
        });
    return QObject::eventFilter(watched, event);
}
