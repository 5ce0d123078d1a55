#include "labels/LabelPainter.h"

#include "labels/Barcode.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>

namespace labels {

namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr double GapMm = 1.5;        // between the symbol and the text
constexpr double TitlePoints = 11;   // the first line, bold
constexpr double LinePoints = 8;     // every other line
constexpr double BarsShare = 0.45;   // of a label's height that a line of bars takes
constexpr double SquareShare = 0.55; // of a wide label's width that a square symbol may take at most
constexpr double TallShare = 0.6;    // of a tall label's height that a square symbol may take at most

QFont labelFont(bool title)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(title);
    return font;
}

QFont pointFont(bool title, double points)
{
    QFont font = labelFont(title);
    font.setPointSizeF(points);
    return font;
}

double lineHeight(bool title, double points, QPaintDevice* device)
{
    return QFontMetricsF(pointFont(title, points), device).height();
}

// The sizes of the lines: as asked for when they fit the height, else made smaller together, never below the
// minimum; `count` says how many of the lines fit at those sizes.
struct BlockSizes
{
    double scale = 1;
    int count = 0;
};

BlockSizes blockSizes(int lines, double height, double minimumPoints, QPaintDevice* device)
{
    const auto total = [&](double scale, int count) {
        double sum = 0;
        for (int i = 0; i < count; ++i)
            sum += lineHeight(i == 0, std::max((i == 0 ? TitlePoints : LinePoints) * scale, minimumPoints), device);
        return sum;
    };
    BlockSizes sizes{1, lines};
    const double needed = total(1, lines);
    if (needed > height)
        sizes.scale = height / needed;
    while (sizes.count > 0 && total(sizes.scale, sizes.count) > height + 1e-6) {
        // Made smaller, a line's height does not shrink in proportion (fonts step): shrink a little further.
        if (LinePoints * sizes.scale > minimumPoints)
            sizes.scale = std::max(sizes.scale * 0.95, minimumPoints / TitlePoints);
        else
            --sizes.count;
    }
    return sizes;
}

} // namespace

std::vector<QString> shownLines(const LabelTemplate& label, const Label& content)
{
    std::vector<QString> lines;
    for (const auto& [kind, text] : content.lines)
        if (label.lines.count(kind) && !text.trimmed().isEmpty())
            lines.push_back(text.simplified());
    return lines;
}

LabelPainter::LabelPainter(const LabelTemplate& label, Symbology symbology) : FTemplate(label), FSymbology(symbology) {}

LabelPainter::Areas LabelPainter::areasFor(const QRectF& content, double pixelsPerMm) const
{
    const double gap = GapMm * pixelsPerMm;
    Areas areas;
    if (!isSquare(FSymbology)) {
        const double bars = content.height() * BarsShare;
        areas.symbol = QRectF(content.left(), content.bottom() - bars, content.width(), bars);
        areas.text = QRectF(content.left(), content.top(), content.width(), content.height() - bars - gap);
    } else if (content.width() >= content.height()) {
        const double side = std::min(content.height(), content.width() * SquareShare);
        areas.symbol = QRectF(content.left(), content.top() + (content.height() - side) / 2, side, side);
        areas.text = QRectF(content.left() + side + gap, content.top(), content.width() - side - gap, content.height());
    } else {
        const double side = std::min(content.width(), content.height() * TallShare);
        areas.symbol = QRectF(content.left() + (content.width() - side) / 2, content.top(), side, side);
        areas.text = QRectF(content.left(), content.top() + side + gap, content.width(), content.height() - side - gap);
    }
    return areas;
}

std::vector<FittedLine> LabelPainter::paint(QPainter& painter, const QRectF& labelRect, const Label& label) const
{
    QPaintDevice* device = painter.device();
    const double pixelsPerMm = device->logicalDpiX() / MillimetresPerInch;
    const QRectF content(labelRect.marginsRemoved(FTemplate.margins).topLeft() * pixelsPerMm,
                         labelRect.marginsRemoved(FTemplate.margins).size() * pixelsPerMm);
    const Areas areas = areasFor(content, pixelsPerMm);
    Barcode(FSymbology, label.code.text()).paint(painter, areas.symbol);

    const std::vector<QString> texts = shownLines(FTemplate, label);
    std::vector<FittedLine> printed;
    if (texts.empty())
        return printed;
    const BlockSizes sizes = areas.text.width() > 0 && areas.text.height() > 0
                                 ? blockSizes(int(texts.size()), areas.text.height(), FTemplate.minimumPoints, device)
                                 : BlockSizes{1, 0};
    if (sizes.count == 0) { // not even one line fits: all are left out, and the label says so
        FittedLine none;
        none.shortened = true;
        printed.push_back(none);
        return printed;
    }
    double blockHeight = 0;
    for (int i = 0; i < sizes.count; ++i) {
        const bool title = i == 0;
        const double asked = title ? TitlePoints : LinePoints;
        const double points = std::max(asked * sizes.scale, std::min(asked, FTemplate.minimumPoints));
        // The last line that fits stands for those left out: it ends with "…".
        const bool cut = i == sizes.count - 1 && sizes.count < int(texts.size());
        FittedLine line = fitLine(cut ? texts[std::size_t(i)] + QChar(0x2026) : texts[std::size_t(i)], labelFont(title),
                                  points, FTemplate.minimumPoints, areas.text.width(), device);
        line.smaller = line.smaller || points < asked;
        line.shortened = line.shortened || cut;
        blockHeight += QFontMetricsF(line.font, device).height();
        printed.push_back(line);
    }
    painter.save();
    painter.setPen(Qt::black);
    double y = areas.text.top() + std::max(0.0, (areas.text.height() - blockHeight) / 2);
    for (const FittedLine& line : printed) {
        const QFontMetricsF metrics(line.font, device);
        painter.setFont(line.font);
        painter.drawText(QPointF(areas.text.left(), y + metrics.ascent()), line.text);
        y += metrics.height();
    }
    painter.restore();
    return printed;
}

} // namespace labels
