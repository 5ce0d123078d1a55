#pragma once

#include "labels/Symbology.h"

#include <QRectF>
#include <QSizeF>
#include <vector>

class QPainter;

namespace labels {

// A symbol as libzint lays it out: its dark modules as rectangles in the library's units, quiet zones included,
// no human-readable text. Drawn at any size without losing an edge, on a printer or into a PDF.
class Barcode
{
public:
    // Throws std::runtime_error with libzint's message when the text cannot be encoded.
    Barcode(Symbology symbology, const QString& text);

    QSizeF size() const { return FSize; } // in the library's units
    // Paints the symbol into `target`: a square symbol as large as fits with its proportions kept, centred; a line
    // of bars across the whole target, its bars as high as the target.
    void paint(QPainter& painter, const QRectF& target) const;
    // The rectangle paint() fills within `target`.
    QRectF placed(const QRectF& target) const;

private:
    Symbology FSymbology;
    QSizeF FSize;
    std::vector<QRectF> FModules;
};

} // namespace labels
