#include "app/GuideWindow.h"

#include <QImage>
#include <QScreen>
#include <QScrollBar>

namespace {

// Wide enough for the pictures' text to stay readable, narrow enough for a 1024-pixel screen.
constexpr int PictureWidth = 880;

} // namespace

GuideWindow::GuideWindow(QWidget* parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("frmHandbuch"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Teilvorrat – Benutzerhandbuch"));
    setOpenExternalLinks(true);
    // No larger than the screen, its frame and title bar included (a 1024 x 768 screen, a scaled one).
    const QSize room = screen()->availableGeometry().size() - QSize(16, 48);
    resize(QSize(PictureWidth + 60 + verticalScrollBar()->sizeHint().width(), 760).boundedTo(room));
    setSource(guideUrl(), QTextDocument::MarkdownResource);
}

QUrl GuideWindow::guideUrl()
{
    return QUrl(QStringLiteral("qrc:/guide/guide.md"));
}

QVariant GuideWindow::loadResource(int type, const QUrl& name)
{
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource || resource.typeId() != QMetaType::QByteArray)
        return resource;
    const QImage picture = QImage::fromData(resource.toByteArray());
    if (picture.isNull() || picture.width() <= PictureWidth)
        return resource;
    return picture.scaledToWidth(PictureWidth, Qt::SmoothTransformation);
}
