/*
 * Supplies toolbar icons by trying the desktop theme's names in order and painting a glyph with
 * QPainter when none is installed. Each painted glyph is one shape routine run twice, with a
 * coloured ink set for the normal look and a grey one for the disabled look, so both have
 * identical outlines. The cart skips the theme lookup and is always painted.
 */
#include "ui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

// Width and height in pixels of the record glyphs; the coordinates in the draw functions are fixed
// for this size and do not scale with it.
constexpr int Side = 18;

// The colours a glyph is painted with. Each draw function decides which part gets which one, and
// some leave a colour unused.
struct Ink
{
    QColor line, fill, accent;
};

Ink normalInk(RecordButton kind)
{
    switch (kind) {
    case RecordButton::New:
        return {QColor(0x1a, 0x6b, 0x1a), QColor(0xff, 0xff, 0xff), QColor(0x2e, 0xa0, 0x2e)};
    case RecordButton::Copy:
        return {QColor(0x2a, 0x4a, 0x8a), QColor(0xff, 0xff, 0xff), QColor(0xc8, 0xd8, 0xf0)};
    case RecordButton::Save:
        return {QColor(0x1f, 0x3f, 0x7f), QColor(0x3a, 0x6e, 0xc8), QColor(0xf0, 0xf0, 0xf0)};
    case RecordButton::Abort:
        return {QColor(0x9a, 0x10, 0x10), QColor(0xd8, 0x28, 0x28), QColor(0xd8, 0x28, 0x28)};
    case RecordButton::Delete:
        return {QColor(0x60, 0x60, 0x60), QColor(0xc8, 0x30, 0x30), QColor(0xa0, 0xa0, 0xa0)};
    case RecordButton::Print:
        return {QColor(0x30, 0x38, 0x48), QColor(0xff, 0xff, 0xff), QColor(0x7a, 0x8c, 0xa8)};
    }
    return {};
}

Ink greyInk()
{
    return {QColor(0x9c, 0x9c, 0x9c), QColor(0xe4, 0xe4, 0xe4), QColor(0xb8, 0xb8, 0xb8)};
}

// Callers pass coordinates ending in .5 because a pen one pixel wide is centred on its path: an
// edge at 2.5 covers 2 to 3, exactly one pixel column, and stays sharp under antialiasing.
void drawSheet(QPainter& p, const QRectF& r, const Ink& ink)
{
    p.setPen(QPen(ink.line, 1));
    p.setBrush(ink.fill);
    p.drawRect(r);
}

// `arm` is the length from the centre to each end. With centre 12.5 and arm 4 the strokes run from
// 8.5 to 16.5, and the flat caps add nothing beyond that.
void drawPlus(QPainter& p, QPointF c, qreal arm, const QColor& color)
{
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}

void drawNew(QPainter& p, const Ink& ink)
{
    drawSheet(p, QRectF(2.5, 1.5, 10, 14), ink);
    // Drawn after the sheet so that the plus covers its lower right corner.
    drawPlus(p, QPointF(12.5, 12.5), 4, ink.accent);
}

void drawCopy(QPainter& p, const Ink& ink)
{
    // The rear sheet uses the accent as its fill to stand apart; the front one is drawn second and
    // hides the overlap.
    drawSheet(p, QRectF(1.5, 1.5, 9, 11), {ink.line, ink.accent, ink.accent});
    drawSheet(p, QRectF(6.5, 5.5, 9, 11), ink);
}

void drawSave(QPainter& p, const Ink& ink)
{
    p.setPen(QPen(ink.line, 1));
    p.setBrush(ink.fill);
    p.drawRect(QRectF(1.5, 1.5, 14, 14));
    p.setBrush(ink.accent);
    p.drawRect(QRectF(4.5, 1.5, 8, 5));  // shutter
    p.drawRect(QRectF(3.5, 9.5, 10, 6)); // label
}

void drawAbort(QPainter& p, const Ink& ink)
{
    // The cross uses only the fill colour. Round caps extend each stroke by half the pen width,
    // 1.5, so it spans about 2.5 to 15.5 of the 18 pixels.
    p.setPen(QPen(ink.fill, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(14, 14));
    p.drawLine(QPointF(14, 4), QPointF(4, 14));
}

void drawDelete(QPainter& p, const Ink& ink)
{
    p.setPen(QPen(ink.line, 1));
    p.setBrush(ink.accent);
    p.drawRect(QRectF(4.5, 5.5, 9, 11)); // bin
    p.drawLine(QPointF(2.5, 3.5), QPointF(15.5, 3.5));
    p.drawLine(QPointF(7.5, 1.5), QPointF(10.5, 1.5));
    // The minus is a stroke, so the fill colour serves as its pen colour here.
    p.setPen(QPen(ink.fill, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(6, 11), QPointF(12, 11)); // minus
}

void drawPrint(QPainter& p, const Ink& ink)
{
    drawSheet(p, QRectF(4.5, 1.5, 9, 6), ink);
    p.setPen(QPen(ink.line, 1));
    p.setBrush(ink.accent);
    p.drawRect(QRectF(1.5, 6.5, 15, 7));
    // Order matters: the body covers the bottom of the upper sheet, and this lower sheet, starting
    // at 11.5, covers the body's edge at 13.5.
    drawSheet(p, QRectF(4.5, 11.5, 9, 5), ink);
}

QPixmap paint(RecordButton kind, const Ink& ink)
{
    QPixmap pixmap(Side, Side);
    // A new pixmap has undefined contents, so it must be cleared before painting; transparency
    // lets the button's background show through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case RecordButton::New:
        drawNew(p, ink);
        break;
    case RecordButton::Copy:
        drawCopy(p, ink);
        break;
    case RecordButton::Save:
        drawSave(p, ink);
        break;
    case RecordButton::Abort:
        drawAbort(p, ink);
        break;
    case RecordButton::Delete:
        drawDelete(p, ink);
        break;
    case RecordButton::Print:
        drawPrint(p, ink);
        break;
    }
    return pixmap;
}

QPixmap paintCart(const Ink& ink)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink.line, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(0.5, 2), QPointF(3, 2), QPointF(5, 11), QPointF(13.5, 11)})); // handle, frame
    // Set only now because the polyline above is an open stroke and takes no fill.
    p.setBrush(ink.accent);
    p.drawPolygon(QPolygonF({QPointF(3.6, 4.5), QPointF(15, 4.5), QPointF(13.5, 9), QPointF(4.6, 9)})); // basket
    p.setBrush(ink.line);
    p.drawEllipse(QPointF(6, 13.8), 1.3, 1.3); // wheels
    p.drawEllipse(QPointF(12.5, 13.8), 1.3, 1.3);
    return pixmap;
}

} // namespace

QIcon Glyphs::cart()
{
    QIcon icon;
    // The middle colour can stay invalid because paintCart reads only the line and accent colours.
    icon.addPixmap(paintCart({QColor(0x20, 0x30, 0x50), QColor(), QColor(0xf0, 0xb0, 0x30)}), QIcon::Normal);
    icon.addPixmap(paintCart(greyInk()), QIcon::Disabled);
    return icon;
}

QStringList Glyphs::themeNames(RecordButton kind)
{
    switch (kind) {
    case RecordButton::New:
        return {QStringLiteral("document-new")};
    case RecordButton::Copy:
        return {QStringLiteral("edit-copy")};
    case RecordButton::Save:
        return {QStringLiteral("document-save")};
    case RecordButton::Abort:
        return {QStringLiteral("process-stop"), QStringLiteral("edit-undo")};
    case RecordButton::Delete:
        return {QStringLiteral("edit-delete")};
    case RecordButton::Print:
        return {QStringLiteral("document-print")};
    }
    return {};
}

QIcon Glyphs::drawn(RecordButton kind)
{
    QIcon icon;
    icon.addPixmap(paint(kind, normalInk(kind)), QIcon::Normal);
    icon.addPixmap(paint(kind, greyInk()), QIcon::Disabled);
    return icon;
}

QIcon Glyphs::recordButton(RecordButton kind)
{
    // The first installed name wins: Abort tries "process-stop", then "edit-undo", and only then
    // falls back to the drawn glyph.
    for (const QString& name : themeNames(kind)) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name); // Qt derives the disabled look from the theme's image
    }
    return drawn(kind);
}

} // namespace ui
