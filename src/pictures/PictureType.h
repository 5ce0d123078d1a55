#pragma once

#include <QString>

namespace pictures {

// The type tag `BildTyp` of a picture row: informative only, nothing reads it back.
namespace PictureType {

inline const QString ClipboardPlaceholder = QStringLiteral("BMP");
inline const QString ClipboardStored = QStringLiteral("PNG");

// A file's extension without its dot, at most 10 characters, as written: the tag while the row is created.
QString filePlaceholder(const QString& fileName);
// The same with the letters a to z in capitals (other characters unchanged): the tag once the data is stored.
QString fileStored(const QString& fileName);

} // namespace PictureType

} // namespace pictures
