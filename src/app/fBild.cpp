#include "app/fBild.h"

#include "pictures/PictureClipboard.h"
#include "pictures/ViewerPlacement.h"
#include "ui/Screen.h"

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

// The window sees every key before its picture control; Escape does not close it.
void TfrmBild::keyPressEvent(QKeyEvent* event)
{
    const bool ctrlC = event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier);
    const QString text = event->text();
    FormKeyPress(ctrlC ? QChar(CtrlC) : (text.isEmpty() ? QChar() : text.front()));
    event->accept();
}

void TfrmBild::ShowPicture(QWidget* mainWindow, const QPixmap& picture)
{
    auto viewer = std::make_unique<TfrmBild>(mainWindow);
    viewer->winId(); // the window system tells its border only once the window exists
    const QSize border = viewer->frameGeometry().size() - viewer->size();
    const QSize frame = viewer->frameGeometry().size() - viewer->img->size();
    viewer->img->setPixmap(picture);
    const pictures::ViewerPlacement placement =
        pictures::placeViewer(picture.size(), frame, ui::Screen::size(), mainWindow->frameGeometry());
    viewer->resize(placement.geometry.size() - border);
    viewer->move(placement.geometry.topLeft()); // a window's position is that of its border
    viewer->exec();
}
