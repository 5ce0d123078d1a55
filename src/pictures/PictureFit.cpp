/*
 * Compares picture and area on each axis separately and limits only the axis that is too large.
 */
#include "pictures/PictureFit.h"

namespace pictures {

Fit fitPicture(const QSize& area, const QSize& picture)
{
    const bool tooWide = picture.width() > area.width();
    const bool tooHigh = picture.height() > area.height();
    if (tooWide && tooHigh)
        return {FitAlign::Client, QRect(QPoint(0, 0), area)};
    // A 200 x 50 picture in a 100 x 100 area gets 100 x 50.
    if (tooWide)
        return {FitAlign::Top, QRect(0, 0, area.width(), picture.height())};
    if (tooHigh)
        return {FitAlign::Left, QRect(0, 0, picture.width(), area.height())};
    return {FitAlign::None, QRect(QPoint(0, 0), picture)};
}

} // namespace pictures
