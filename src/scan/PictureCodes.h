#pragma once

#include <QStringList>

class QImage;

namespace scan {

// The texts of the codes in a photo of a bag or a label (QR, DataMatrix, Code 128 and the others zxing-cpp reads),
// turned and at any size, in the order found; each is handled as a scan.
QStringList codesInPicture(const QImage& picture);

// The same for a picture file. Throws std::runtime_error when the file is no picture Qt reads.
QStringList codesInPictureFile(const QString& fileName);

} // namespace scan
