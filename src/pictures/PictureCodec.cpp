/*
 * Turns picture bytes or files into images and images into PNG bytes. decode and loadFile differ
 * only in how the reader gets its format; both then go through read(), which sets the limit,
 * checks the size and decodes. The extension list comes from the installed Qt plugins and serves
 * both the file check and the dialog filter, so the two agree.
 */
#include "pictures/PictureCodec.h"

#include "pictures/PictureError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>

namespace pictures {

namespace {

[[noreturn]] void unknownFormat()
{
    throw PictureError(QStringLiteral("Unknown picture format"));
}

void setAllocationLimit()
{
    // Qt's default may change between versions; the refusal message names ours.
    static const bool done = [] {
        // The limit is global to QImageReader, so the static initialiser sets it once per process.
        QImageReader::setAllocationLimit(PictureCodec::AllocationLimitMB);
        return true;
    }();
    (void)done;
}

// Refuses a picture whose decoded pixels (4 bytes each) would not fit the allocation limit.
void checkSize(const QImageReader& reader)
{
    const QSize size = reader.size();
    // Some formats cannot tell their size before decoding; for those only Qt's own limit applies
    // during read().
    if (!size.isValid())
        return;
    // Widened to 64 bits before multiplying and rounded up to whole megabytes: 8192 x 8192 pixels
    // give exactly 256 and pass, 8193 x 8192 give 257 and are refused.
    const qint64 megabytes = (qint64(size.width()) * size.height() * 4 + (1 << 20) - 1) >> 20;
    if (megabytes > PictureCodec::AllocationLimitMB)
        throw PictureError(QStringLiteral("Picture too large: %1 x %2 pixels need %3 MB, above the allocation "
                                          "limit of %4 MB (QImageReader::setAllocationLimit)")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(megabytes)
                               .arg(PictureCodec::AllocationLimitMB));
}

QImage read(QImageReader& reader)
{
    setAllocationLimit();
    reader.setAutoTransform(true); // a photo upright as it was taken: its EXIF orientation turns the pixels
    if (!reader.canRead())
        unknownFormat();
    // Must come before read(), which would return just a null image for an oversized picture and
    // so report an unknown format.
    checkSize(reader);
    QImage image = reader.read();
    // Data can have a recognisable header and still fail to decode, for example when it is cut
    // short.
    if (image.isNull())
        unknownFormat();
    return image;
}

QStringList readableExtensions()
{
    QStringList extensions;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        extensions << QString::fromLatin1(format).toLower();
    extensions.removeDuplicates();
    extensions.sort();
    return extensions;
}

} // namespace

QImage PictureCodec::decode(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The reader keeps a pointer to the buffer, so the buffer has to live until read() returns.
    QImageReader reader(&buffer);
    return read(reader);
}

QImage PictureCodec::loadFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (!canReadExtension(extension))
        throw PictureError(QStringLiteral("Unknown picture extension"));
    QImageReader reader(fileName, extension.toLatin1());
    // Both switches are needed to hold the reader to the extension: a PNG renamed to .jpg is
    // refused, not detected.
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    return read(reader);
}

QByteArray PictureCodec::encodePng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw PictureError(QStringLiteral("Cannot encode picture as PNG: ") + writer.errorString());
    return png;
}

bool PictureCodec::canReadExtension(const QString& extension)
{
    return !extension.isEmpty() && readableExtensions().contains(extension.toLower());
}

QString PictureCodec::fileFilter()
{
    const QStringList extensions = readableExtensions();
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << QStringLiteral("*.") + extension;
    // For jpg and png the result starts "Alle Bilddateien (*.jpg *.png)" and goes on with "JPG
    // (*.jpg)"; Qt's file dialogs expect ";;" between filters.
    QStringList filters{QStringLiteral("Alle Bilddateien (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
    for (const QString& extension : extensions)
        filters << extension.toUpper() + QStringLiteral(" (*.") + extension + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

} // namespace pictures
