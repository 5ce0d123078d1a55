#pragma once

#include "labels/LabelLine.h"
#include "labels/Symbology.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace labels {

// Why the numbers of a template make no label: the INI key of the value at fault ("RandLinks") and a German message
// that names the field as the template editor shows it ("Rand links: …").
struct TemplateFault
{
    QString key;
    QString message;
};

// A kind of label, all lengths in millimetres: one label per page on a roll (its page is the label), or a sheet
// of columns × rows labels on a page of its own size.
struct LabelTemplate
{
    enum class Media
    {
        Roll,    // die-cut labels of one size
        Endless, // tape cut after each label: its length is the label's height, which the user sets
        Sheet    // an office printer's page of labels
    };

    QString name; // what --vorlage and the INI section take: "Avery L7163"
    Media media = Media::Roll;
    QSizeF size;       // one label, width × height
    QMarginsF margins; // kept free inside a label
    LabelLines lines = allLines();
    Symbology symbology = Symbology::QrCode; // what the print dialog and teilvorrat-etikett take unless told otherwise
    double minimumPoints = 5;                // text is made no smaller than this before it is shortened with "…"
    // Sheets only:
    QSizeF sheetSize;   // the page
    QPointF firstLabel; // top left corner of the first label on the page
    QSizeF pitch;       // from one label's corner to the next one's, across and down
    int columns = 1;
    int rows = 1;

    bool isSheet() const { return media == Media::Sheet; }
    int labelsPerPage() const { return isSheet() ? columns * rows : 1; }
    QSizeF pageSize() const { return isSheet() ? sheetSize : size; }
    // The label at `index` (0 = the first, counted across then down) on its page.
    QRectF labelRect(int index) const;
    // The area inside the margins of a label at the page's corner.
    QRectF contentRect() const;

    // "99,1 × 38,1 mm, A4-Bogen 2 × 7", "62 × 29 mm, Rolle", "62 × 40 mm, Endlosband"
    QString description() const;
    // Why the numbers cannot make a label (none when they can): no size, a negative margin or margins that leave less
    // than 5 mm, no smallest font size; a sheet without size, columns or rows, whose labels overlap or do not fit on
    // it.
    std::optional<TemplateFault> check() const;
    QString fault() const; // check()'s message; empty when there is none
};

// A length as the user reads it: "99,1", "62".
QString millimetreText(double millimetres);

} // namespace labels
