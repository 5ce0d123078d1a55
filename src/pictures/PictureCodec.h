#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace pictures {

// The picture object: reads every format Qt's image plugins offer, writes PNG only. A picture is read upright:
// an orientation stored with it (EXIF) is applied to its pixels.
// Failures throw PictureError: "Unknown picture format" for data no reader decodes, "Unknown picture
// extension" for a file whose extension has no reader, and a refusal naming the allocation limit for a
// picture too large to hold.
class PictureCodec
{
public:
    // Megabytes one decoded picture may take. Qt refuses larger images while reading; we check the size
    // first so the user learns why.
    static constexpr int AllocationLimitMB = 256;

    // Format recognised from the data.
    static QImage decode(const QByteArray& data);
    // Format chosen by the file's extension (case-insensitive), never guessed from the content.
    static QImage loadFile(const QString& fileName);
    static QByteArray encodePng(const QImage& image);

    static bool canReadExtension(const QString& extension);
    // The open dialog's filters: all readable types together, then each type on its own.
    static QString fileFilter();
};

} // namespace pictures
