#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QMainWindow;

// Keeps the main window usable on a small or scaled screen (200 % makes a 1400-pixel screen 700 wide): its
// minimum size never exceeds the screen, and once shown, its frame, the title bar included, lies on the screen.
class ScreenFit : public QObject
{
    Q_OBJECT
public:
    explicit ScreenFit(QMainWindow& window);

    // Bounds the minimum size of the window's central widget so that the whole window fits the screen.
    void fitMinimum();
    // Moves and, where needed, shrinks the window so that its frame lies on the screen.
    void keepFrameOnScreen();

    // The client area that puts a window of this client area and frame margins on the screen: shrunk to fit,
    // then moved inside.
    static QRect keptOnScreen(const QRect& client, const QMargins& frame, const QRect& screen);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& FWindow;
};
