#pragma once

#include "labels/Label.h"
#include "labels/LabelTemplate.h"
#include "labels/Symbology.h"
#include "labels/TextFit.h"

#include <QRectF>
#include <vector>

class QPainter;

namespace labels {

// Draws one label: its symbol (libzint) and the lines the template shows, each fitted to the space left. A square
// symbol stands at the left of a wide label and at the top of a tall one; a line of bars runs along the bottom.
// The lines that do not all fit even at the smallest size are left out from the end, and the last one printed
// ends with "…".
class LabelPainter
{
public:
    LabelPainter(const LabelTemplate& label, Symbology symbology);

    // Paints `label` into `labelRect` (millimetres on the painter's page, whose device has a known resolution).
    // Returns the lines as printed; where not even one fits, a single empty one marked shortened. Throws
    // std::runtime_error when the code cannot be encoded.
    std::vector<FittedLine> paint(QPainter& painter, const QRectF& labelRect, const Label& label) const;

private:
    struct Areas
    {
        QRectF symbol; // device pixels
        QRectF text;
    };
    Areas areasFor(const QRectF& content, double pixelsPerMm) const;

    const LabelTemplate& FTemplate;
    Symbology FSymbology;
};

// The lines of `label` that the template shows, in the label's order.
std::vector<QString> shownLines(const LabelTemplate& label, const Label& content);

} // namespace labels
