/*
 * Shows one picture in a label and keeps the label's geometry matched to its panel. Showing a
 * picture ends in fit(), which derives the geometry from the panel, the button's height and the
 * pixmap's own size. FShownData holds the bytes behind the pixmap, so that showStored() can skip
 * decoding.
 */
#include "pictures/PicturePlace.h"

#include "core/ExceptionEvent.h"
#include "pictures/PictureCodec.h"
#include "pictures/PictureError.h"
#include "pictures/PictureFit.h"

#include <QImage>
#include <QLabel>

namespace pictures {

PicturePlace::PicturePlace(QWidget* panel, QWidget* buttonAbove, QLabel* picture)
    : FPanel(panel), FButtonAbove(buttonAbove), FPicture(picture)
{
    FPicture->setScaledContents(true);
    FPicture->setMinimumSize(0, 0); // an empty picture gets a control of 0 x 0
    fit();
}

QSize PicturePlace::area() const
{
    const int above = FButtonAbove ? FButtonAbove->height() : 0;
    return {FPanel->width(), FPanel->height() - above};
}

bool PicturePlace::showStored(const QByteArray& data)
{
    // Empty data never counts as already shown, and neither do equal bytes once the label has lost
    // its pixmap.
    if (!data.isEmpty() && data == FShownData && !FPicture->pixmap().isNull()) {
        fit();
        return true;
    }
    try {
        // Decoding comes before any change, so when it throws, the old pixmap and its FShownData
        // still belong together.
        showDecoded(PictureCodec::decode(data), data);
        return true;
    } catch (const PictureError& error) {
        core::ExceptionEvent::raise(FPicture, error);
        return false;
    }
}

void PicturePlace::showDecoded(const QImage& image, const QByteArray& data)
{
    FPicture->setPixmap(QPixmap::fromImage(image));
    FShownData = data;
    fit();
}

void PicturePlace::clear()
{
    FPicture->clear();
    FShownData.clear();
}

void PicturePlace::fit()
{
    const int top = FButtonAbove ? FButtonAbove->height() : 0;
    // The fit rule knows nothing of the button: with one 30 pixels high, a rect at y = 0 moves to
    // y = 30.
    FPicture->setGeometry(fitPicture(area(), pictureSize()).rect.translated(0, top));
}

QPixmap PicturePlace::picture() const
{
    return FPicture->pixmap();
}

QSize PicturePlace::pictureSize() const
{
    const QPixmap shown = FPicture->pixmap();
    return shown.isNull() ? QSize(0, 0) : shown.size();
}

bool PicturePlace::shownSmaller() const
{
    const QSize natural = pictureSize();
    return natural.width() > FPicture->width() || natural.height() > FPicture->height();
}

} // namespace pictures
