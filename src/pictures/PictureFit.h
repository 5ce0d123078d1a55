#pragma once

#include <QRect>
#include <QSize>

namespace pictures {

// How a picture control sits in its area: filling it, along its top edge, along its left edge, or at the
// picture's natural size at the top left.
enum class FitAlign
{
    Client,
    Top,
    Left,
    None
};

struct Fit
{
    FitAlign align;
    QRect rect; // the control's geometry within the area
};

// The fit rule. Comparisons are strict: a picture exactly as wide as the area fits in width.
Fit fitPicture(const QSize& area, const QSize& picture);

} // namespace pictures
