#include "labels/TextFit.h"

#include <QFontMetricsF>

namespace labels {

namespace {

constexpr double Step = 0.5;
const QChar Ellipsis(0x2026);

QFont sized(QFont font, double points)
{
    font.setPointSizeF(points);
    return font;
}

// The longest start of `text` that, with "…", fits `width`; at least the "…" itself.
QString shortenedText(const QString& text, const QFont& font, double width, QPaintDevice* device)
{
    qsizetype fits = 0;
    qsizetype low = 0, high = text.size();
    while (low <= high) { // the widths of the starts grow with their length
        const qsizetype middle = (low + high) / 2;
        if (textWidth(text.left(middle) + Ellipsis, font, device) <= width) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    // Not half of a surrogate pair, nor a blank before the "…".
    if (fits > 0 && text.at(fits - 1).isHighSurrogate())
        --fits;
    return text.left(fits).trimmed() + Ellipsis;
}

} // namespace

double textWidth(const QString& text, const QFont& font, QPaintDevice* device)
{
    return QFontMetricsF(font, device).horizontalAdvance(text);
}

FittedLine fitLine(const QString& text, const QFont& font, double points, double minimumPoints, double width,
                   QPaintDevice* device)
{
    FittedLine line{text, sized(font, points)};
    for (double size = points; size >= minimumPoints - 1e-9; size -= Step) {
        line.font = sized(font, size);
        line.smaller = size < points;
        if (textWidth(text, line.font, device) <= width)
            return line;
    }
    line.font = sized(font, std::min(points, minimumPoints));
    line.smaller = minimumPoints < points;
    line.text = shortenedText(text, line.font, width, device);
    line.shortened = true;
    return line;
}

} // namespace labels
