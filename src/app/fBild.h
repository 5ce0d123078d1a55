#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

class QLabel;

// The picture viewer: one picture at its natural size, as far as the screen allows. A new one is created for
// every showing and freed when the user closes it.
class TfrmBild : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBild(QWidget* owner);

    // Ctrl+C (key character 3) puts the shown picture on the clipboard as a bitmap.
    void FormKeyPress(QChar key);

    // Shows a picture modally in a new viewer sized to it and placed by the centring rule.
    static void ShowPicture(QWidget* mainWindow, const QPixmap& picture);

    QLabel* img = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The window's outer size less its picture area, as the window system tells it now.
    QSize measuredFrame() const;
    // Sizes and places the window for its picture with the given frame.
    void place(const QSize& frame);

    QRect FMainWindow;
    QSize FFrame;
};
