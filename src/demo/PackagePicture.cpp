/*
 * Turns a package's data into a small picture: packagePicture() fills a canvas, lets the outline
 * pick one draw function and encodes the result. The draw functions share one painter whose pen is
 * set once, while the brush changes as they go, so the order of their calls decides both colour
 * and overlap. bodyColour() stands apart and derives a colour from a part's name, which can then
 * be passed in as the body colour.
 */
#include "demo/PackagePicture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <utility>

namespace demo {

namespace {

// The draw functions mix values derived from these two with fixed coordinates, such as the 150 and
// 30 in drawRadial(), so a different canvas size means going through those as well.
constexpr int Width = 320;
constexpr int Height = 240;
const QColor Paper(242, 240, 230);
const QColor Metal(192, 192, 200);
const QColor Ink(32, 32, 32);

// Leaves the brush on Metal, so callers set the body colour again after their last pin.
void drawPin(QPainter& p, const QRectF& pin)
{
    p.setBrush(Metal);
    p.drawRect(pin);
}

void drawPinOneMark(QPainter& p, QPointF at)
{
    p.setBrush(Paper);
    p.drawEllipse(at, 5, 5);
}

// Two rows of pins above and below the body, as a datasheet's top view draws a DIP or SO package.
void drawDual(QPainter& p, const PackageSpec& package, const QColor& body)
{
    // Rounded up, so an odd count puts the extra pin below: 5 pins give 3 places, all filled at
    // the bottom but only two at the top. Long rows shrink the step to stay on the canvas: 40 pins
    // give 20 places of 13.5 and a body 286 wide.
    const int perSide = std::max(1, (package.pins + 1) / 2);
    const double step = std::min(36.0, 270.0 / perSide);
    const double bodyWidth = perSide * step + 16;
    const double bodyHeight = package.smd ? 64 : 80;
    const double pinLength = package.smd ? 16 : 28;
    const QRectF rect(Width / 2.0 - bodyWidth / 2, Height / 2.0 - bodyHeight / 2, bodyWidth, bodyHeight);
    for (int k = 0; k < perSide; ++k) {
        const double x = rect.left() + 8 + k * step + step * 0.25;
        drawPin(p, QRectF(x, rect.bottom(), step * 0.5, pinLength));
        if (k < package.pins / 2)
            drawPin(p, QRectF(x, rect.top() - pinLength, step * 0.5, pinLength));
    }
    p.setBrush(body);
    p.drawRect(rect);
    drawPinOneMark(p, rect.bottomLeft() + QPointF(14, -14));
}

void drawQuad(QPainter& p, const PackageSpec& package, const QColor& body)
{
    // 32 pins give 8 per side at the full step of 16, 48 give 12 at 12.5; the cap leaves room for
    // pins within the canvas height.
    const int perSide = std::max(1, package.pins / 4);
    const double step = std::min(16.0, 150.0 / perSide);
    const double side = perSide * step + 16;
    const double pinLength = package.name[0] == 'Q' ? 4 : 14; // a QFN's pads hardly stand out
    const QRectF rect(Width / 2.0 - side / 2, Height / 2.0 - side / 2, side, side);
    for (int k = 0; k < perSide; ++k) {
        const double at = 8 + k * step + step * 0.25;
        drawPin(p, QRectF(rect.left() + at, rect.top() - pinLength, step * 0.5, pinLength));
        drawPin(p, QRectF(rect.left() + at, rect.bottom(), step * 0.5, pinLength));
        drawPin(p, QRectF(rect.left() - pinLength, rect.top() + at, pinLength, step * 0.5));
        drawPin(p, QRectF(rect.right(), rect.top() + at, pinLength, step * 0.5));
    }
    p.setBrush(body);
    p.drawRect(rect);
    drawPinOneMark(p, rect.topLeft() + QPointF(14, 14));
}

// One row of legs below the body; a tab package carries its metal tab with the mounting hole above.
void drawSingle(QPainter& p, const PackageSpec& package, const QColor& body, bool tab)
{
    const double step = std::min(48.0, 280.0 / package.pins);
    const double bodyWidth = std::max(60.0, package.pins * step);
    const double bodyHeight = tab ? 60 : 70;
    const double top = tab ? 90 : 60;
    const double legLength = package.smd ? 18 : 70;
    const QRectF rect(Width / 2.0 - bodyWidth / 2, top, bodyWidth, bodyHeight);
    if (tab) {
        // The tab reaches 4 below the top edge of the body, which is painted later and covers that
        // strip, so no gap shows.
        const QRectF metal(rect.left(), 24, rect.width(), top - 24 + 4);
        p.setBrush(Metal);
        p.drawRect(metal);
        p.setBrush(Paper);
        p.drawEllipse(QPointF(metal.center().x(), metal.top() + metal.height() * 0.45), 10, 10);
    }
    for (int k = 0; k < package.pins; ++k)
        drawPin(p, QRectF(rect.left() + k * step + step * 0.35, rect.bottom(), step * 0.3, legLength));
    p.setBrush(body);
    // Doubling the height makes the upper half of the ellipse fill the body exactly, with the flat
    // side where the legs begin. Qt counts these angles in sixteenths of a degree.
    if (package.outline == Outline::Single && package.pins == 3 && !package.smd)
        p.drawChord(rect.adjusted(0, 0, 0, bodyHeight), 0, 180 * 16); // the flat-faced half round of a TO-92
    else
        p.drawRect(rect);
}

void drawAxial(QPainter& p, const QColor& body)
{
    const double y = Height / 2.0;
    drawPin(p, QRectF(16, y - 3, Width - 32, 6));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(Width / 2.0 - 70, y - 26, 140, 52), 18, 18);
}

void drawRadial(QPainter& p, const PackageSpec& package, const QColor& body)
{
    // 12 pixels per millimetre: a pitch of 2.54 puts the leg centres about 30 apart. The legs
    // start at 150 and the body ends at 154, so they join.
    const double spread = package.pitch * 12;
    drawPin(p, QRectF(Width / 2.0 - spread / 2 - 3, 150, 6, 76));
    drawPin(p, QRectF(Width / 2.0 + spread / 2 - 3, 150, 6, 76));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(Width / 2.0 - 45, 30, 90, 124), 40, 30);
}

void drawChip(QPainter& p, const QColor& body)
{
    const QRectF rect(Width / 2.0 - 90, Height / 2.0 - 45, 180, 90);
    p.setBrush(body);
    p.drawRect(rect);
    drawPin(p, QRectF(rect.left(), rect.top(), 36, rect.height()));
    drawPin(p, QRectF(rect.right() - 36, rect.top(), 36, rect.height()));
}

} // namespace

QColor bodyColour(const QString& partName)
{
    static const std::pair<const char*, QColor> colours[] = {
        {"rot", QColor(220, 40, 30)},  {"grün", QColor(40, 170, 60)},   {"gelb", QColor(240, 200, 40)},
        {"blau", QColor(40, 90, 220)}, {"weiß", QColor(250, 250, 245)}, {"0,6W", QColor(140, 180, 220)},
        {"Elko", QColor(30, 50, 110)}, {"Relais", QColor(50, 80, 170)}, {"Schraubklemme", QColor(40, 140, 70)},
    };
    // The first match wins and case counts: "LED 5mm rot" is found by "rot", a capital "Rot" would
    // not be.
    for (const auto& [word, colour] : colours)
        if (partName.contains(QString::fromUtf8(word)))
            return colour;
    return QColor(45, 45, 48);
}

QByteArray packagePicture(const PackageSpec& package, const QColor& body)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    image.fill(Paper);
    {
        // The block ends the painter before the image is encoded.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Ink, 2));
        switch (package.outline) {
        case Outline::Dual:
            drawDual(p, package, body);
            break;
        case Outline::Quad:
            drawQuad(p, package, body);
            break;
        case Outline::Single:
            drawSingle(p, package, body, false);
            break;
        case Outline::Tab:
            drawSingle(p, package, body, true);
            break;
        case Outline::Axial:
            drawAxial(p, body);
            break;
        case Outline::Radial:
            drawRadial(p, package, body);
            break;
        case Outline::Chip:
            drawChip(p, body);
            break;
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace demo
