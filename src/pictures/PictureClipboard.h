#pragma once

#include <QByteArray>
#include <optional>

class QImage;

namespace pictures {

// The clipboard as the picture commands use it.
namespace PictureClipboard {

// It holds a picture in a format the picture object reads.
bool hasPicture();
// The data of the first such picture; nothing when the clipboard no longer delivers one.
std::optional<QByteArray> pictureData();
// Puts a picture on the clipboard as a bitmap.
void putBitmap(const QImage& image);

} // namespace PictureClipboard

} // namespace pictures
