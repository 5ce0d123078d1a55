#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace labels {

// A line as it is printed: the font made smaller until the text fits the width, and at the smallest size
// shortened with "…" so that a cut is always seen.
struct FittedLine
{
    QString text;
    QFont font;
    bool smaller = false;   // printed below the size asked for
    bool shortened = false; // ends with "…" in place of what did not fit
};

// Fits `text` into `width` (in the device's pixels) starting at `points`, in half points down to `minimumPoints`.
FittedLine fitLine(const QString& text, const QFont& font, double points, double minimumPoints, double width,
                   QPaintDevice* device);

// The width `text` takes in `font` on `device`.
double textWidth(const QString& text, const QFont& font, QPaintDevice* device);

} // namespace labels
