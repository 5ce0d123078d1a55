#include "app/fBild.h"

#include "pictures/PictureClipboard.h"
#include "pictures/ViewerPlacement.h"
#include "ui/Screen.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

namespace {
constexpr char16_t CtrlC = 3;
}

TfrmBild::TfrmBild(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBild"));
    setWindowTitle(QStringLiteral("Bildansicht"));
    setModal(true);
    img = new QLabel(this);
    img->setObjectName(QStringLiteral("img"));
    img->setScaledContents(true);
    img->setMinimumSize(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(img);
    resize(320, 240);
    layout->activate();
}

void TfrmBild::FormKeyPress(QChar key)
{
    if (key.unicode() == CtrlC)
        pictures::PictureClipboard::putBitmap(img->pixmap().toImage());
}

// The window sees every key before its picture control. Escape closes it, as any dialog; a viewer too large
// for the screen could otherwise only be closed through its title bar.
void TfrmBild::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    const bool ctrlC = event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier);
    const QString text = event->text();
    FormKeyPress(ctrlC ? QChar(CtrlC) : (text.isEmpty() ? QChar() : text.front()));
    event->accept();
}

// Many window systems tell the frame only once the window is shown, and later than the show itself: whenever
// the measured frame differs from the one the window was placed with, it is placed again, so that the window
// with its title bar stays on the screen.
bool TfrmBild::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    const QEvent::Type type = event->type();
    if (isVisible() && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        measuredFrame() != FFrame)
        place(measuredFrame());
    return handled;
}

QSize TfrmBild::measuredFrame() const
{
    return frameGeometry().size() - size(); // the picture control fills the client area
}

void TfrmBild::place(const QSize& frame)
{
    FFrame = frame;
    const pictures::ViewerPlacement placement =
        pictures::placeViewer(img->pixmap().size(), frame, ui::Screen::availableGeometry(), FMainWindow);
    resize(placement.geometry.size() - frame);
    move(placement.geometry.topLeft()); // a window's position is that of its frame
}

void TfrmBild::ShowPicture(QWidget* mainWindow, const QPixmap& picture)
{
    auto viewer = std::make_unique<TfrmBild>(mainWindow);
    viewer->winId(); // some window systems tell the frame once the window exists
    viewer->img->setPixmap(picture);
    viewer->FMainWindow = mainWindow->frameGeometry();
    // Until the viewer's own frame is known, the main window's stands in for it.
    const QSize own = viewer->measuredFrame();
    viewer->place(own.isNull() ? mainWindow->frameGeometry().size() - mainWindow->size() : own);
    viewer->exec();
}
