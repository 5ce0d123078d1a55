// zxing-cpp 1.4 gives the text as UTF-8 only with this set; its UTF-16 form is on the way out.
#define ZX_USE_UTF8 1

#include "scan/PictureCodes.h"

#include <QImage>
#include <QImageReader>
#include <ZXing/ReadBarcode.h>
#include <stdexcept>

namespace scan {

QStringList codesInPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Any);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    QStringList codes;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid())
            codes << QString::fromStdString(result.text());
    return codes;
}

QStringList codesInPictureFile(const QString& fileName)
{
    QImageReader reader(fileName);
    reader.setAutoTransform(true); // a phone's photo stands as it was taken
    const QImage picture = reader.read();
    if (picture.isNull())
        throw std::runtime_error(
            QStringLiteral("Kein lesbares Bild: %1 (%2)").arg(fileName, reader.errorString()).toStdString());
    return codesInPicture(picture);
}

} // namespace scan
