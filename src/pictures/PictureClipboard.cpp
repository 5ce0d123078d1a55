#include "pictures/PictureClipboard.h"

#include "pictures/PictureCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>

namespace pictures {

namespace {

const QMimeData* clipboardData()
{
    return QGuiApplication::clipboard()->mimeData();
}

// The first of the clipboard's formats that a reader understands, as it is offered; empty when none.
QString readableFormat(const QMimeData& data)
{
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : data.formats())
        if (readable.contains(format.toLatin1()))
            return format;
    return {};
}

} // namespace

bool PictureClipboard::hasPicture()
{
    const QMimeData* data = clipboardData();
    return data && (!readableFormat(*data).isEmpty() || data->hasImage());
}

std::optional<QByteArray> PictureClipboard::pictureData()
{
    const QMimeData* data = clipboardData();
    if (!data)
        return std::nullopt;
    const QString format = readableFormat(*data);
    if (!format.isEmpty()) {
        QByteArray bytes = data->data(format);
        if (bytes.isEmpty())
            return std::nullopt;
        return bytes;
    }
    // A picture put there by this program is offered as a decoded image, not as a file format.
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image.isNull())
        return std::nullopt;
    return PictureCodec::encodePng(image);
}

void PictureClipboard::putBitmap(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace pictures
