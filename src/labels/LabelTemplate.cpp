/*
 * Decides whether a template's millimetre figures make a usable label, works out where a label and
 * its content lie, and words sizes and faults in German. check() stops at the first fault, going
 * from the size over margins and smallest font to the sheet, so later tests can rely on earlier
 * ones. fault() passes on only its message, and labelRect() also serves to test whether the last
 * label still fits the sheet.
 */
#include "labels/LabelTemplate.h"

#include <QLocale>
#include <cmath>

namespace labels {

namespace {

// Within a tenth of a millimetre: Avery's own figures are rounded to that.
constexpr double Tolerance = 0.1;
// The least room inside the margins: a symbol smaller than this is no longer read reliably.
constexpr double MinimumContent = 5;

QString sizeText(const QSizeF& size)
{
    return QStringLiteral("%1 × %2 mm").arg(millimetreText(size.width()), millimetreText(size.height()));
}

std::optional<TemplateFault> faultOf(const char* key, const QString& message)
{
    return TemplateFault{QString::fromLatin1(key), message};
}

struct Margin
{
    const char* key;
    const char16_t* caption;
    double value;
};

// Two opposite margins together leave too little: the larger one is at fault.
std::optional<TemplateFault> pairFault(const Margin& one, const Margin& other, double extent, const char16_t* across)
{
    // Exactly 5 mm left still passes. On a label 62 mm wide, margins of 30 and 28 leave 4 and are
    // refused.
    if (extent - one.value - other.value >= MinimumContent)
        return std::nullopt;
    // With equal margins `one` counts as the larger, so the left or the top one is named.
    const Margin& larger = other.value > one.value ? other : one;
    const Margin& smaller = &larger == &one ? other : one;
    return faultOf(larger.key,
                   QStringLiteral("%1: %2 mm und %3 %4 mm lassen von %5 mm %6 keine %7 mm für den Inhalt")
                       .arg(QString::fromUtf16(larger.caption), millimetreText(larger.value),
                            QString::fromUtf16(smaller.caption), millimetreText(smaller.value), millimetreText(extent),
                            QString::fromUtf16(across), millimetreText(MinimumContent)));
}

std::optional<TemplateFault> marginFault(const LabelTemplate& label)
{
    const Margin left{"RandLinks", u"Rand links", label.margins.left()};
    const Margin top{"RandOben", u"Rand oben", label.margins.top()};
    const Margin right{"RandRechts", u"Rand rechts", label.margins.right()};
    const Margin bottom{"RandUnten", u"Rand unten", label.margins.bottom()};
    // Negative margins are ruled out before the pairs are added up: -10 at the left and 60 at the
    // right would seem to leave 12 of 62 mm.
    for (const Margin& margin : {left, top, right, bottom})
        if (margin.value < 0)
            return faultOf(margin.key,
                           QString::fromUtf16(margin.caption) + QStringLiteral(": ein Rand ist nicht negativ"));
    if (auto across = pairFault(left, right, label.size.width(), u"Breite"))
        return across;
    return pairFault(top, bottom, label.size.height(), u"Höhe");
}

std::optional<TemplateFault> sheetFault(const LabelTemplate& label)
{
    if (!(label.sheetSize.width() > 0))
        return faultOf("BogenBreite", QStringLiteral("Bogenbreite: der Bogen braucht eine Breite über 0 mm"));
    if (!(label.sheetSize.height() > 0))
        return faultOf("BogenHoehe", QStringLiteral("Bogenhöhe: der Bogen braucht eine Höhe über 0 mm"));
    // Columns and rows must be at least 1 before labelRect() is called below, as it divides by the
    // columns.
    if (label.columns < 1)
        return faultOf("Spalten", QStringLiteral("Spalten: ein Bogen hat mindestens eine Spalte"));
    if (label.rows < 1)
        return faultOf("Reihen", QStringLiteral("Reihen: ein Bogen hat mindestens eine Reihe"));
    if (label.firstLabel.x() < 0)
        return faultOf("ErstesLinks", QStringLiteral("Erstes Etikett links: der Abstand ist nicht negativ"));
    if (label.firstLabel.y() < 0)
        return faultOf("ErstesOben", QStringLiteral("Erstes Etikett oben: der Abstand ist nicht negativ"));
    // The pitch matters only where there is a neighbour, so a sheet of one column may leave it
    // unset. For a width of 99.1 mm a pitch of 99.05 passes, one of 98.9 overlaps.
    if (label.columns > 1 && label.pitch.width() < label.size.width() - Tolerance)
        return faultOf("AbstandX", QStringLiteral("Abstand waagrecht: %1 mm ist weniger als die Breite des Etiketts "
                                                  "(%2 mm), die Etiketten überlappen")
                                       .arg(millimetreText(label.pitch.width()), millimetreText(label.size.width())));
    if (label.rows > 1 && label.pitch.height() < label.size.height() - Tolerance)
        return faultOf("AbstandY", QStringLiteral("Abstand senkrecht: %1 mm ist weniger als die Höhe des Etiketts "
                                                  "(%2 mm), die Etiketten überlappen")
                                       .arg(millimetreText(label.pitch.height()), millimetreText(label.size.height())));
    // The last label stands in the last column and row and so reaches furthest right and down. For
    // 2 × 7 labels it is index 13; with the L7163 figures its right edge is 4.65 + 101.6 + 99.1 =
    // 205.35 mm.
    const QRectF last = label.labelRect(label.labelsPerPage() - 1);
    if (last.right() > label.sheetSize.width() + Tolerance)
        return faultOf("Spalten", QStringLiteral("Spalten: %1 Etiketten nebeneinander reichen bis %2 mm, der Bogen ist "
                                                 "%3 mm breit")
                                      .arg(label.columns)
                                      .arg(millimetreText(last.right()), millimetreText(label.sheetSize.width())));
    if (last.bottom() > label.sheetSize.height() + Tolerance)
        return faultOf("Reihen", QStringLiteral("Reihen: %1 Etiketten untereinander reichen bis %2 mm, der Bogen ist "
                                                "%3 mm hoch")
                                     .arg(label.rows)
                                     .arg(millimetreText(last.bottom()), millimetreText(label.sheetSize.height())));
    return std::nullopt;
}

} // namespace

QString millimetreText(double millimetres)
{
    // Rounding to hundredths comes first, and 'g' then drops trailing zeros: 4.654 becomes "4,65"
    // and 62 stays "62". The locale is fixed, so the comma does not depend on the system.
    return QLocale(QLocale::German).toString(std::round(millimetres * 100) / 100, 'g', 6);
}

QRectF LabelTemplate::labelRect(int index) const
{
    if (!isSheet())
        return {QPointF(0, 0), size};
    // Labels count across first: in two columns, index 5 is column 1, row 2. The index is not
    // checked against labelsPerPage(), and columns must not be 0.
    const int column = index % columns;
    const int row = index / columns;
    return {QPointF(firstLabel.x() + column * pitch.width(), firstLabel.y() + row * pitch.height()), size};
}

QRectF LabelTemplate::contentRect() const
{
    // Measured from the label's own corner, not the sheet's: 99.1 × 38.1 mm with margins of 3
    // gives 93.1 × 32.1 at (3, 3).
    return QRectF(QPointF(0, 0), size).marginsRemoved(margins);
}

QString LabelTemplate::description() const
{
    switch (media) {
    case Media::Roll:
        return sizeText(size) + QStringLiteral(", Rolle");
    case Media::Endless:
        return sizeText(size) + QStringLiteral(", Endlosband");
    case Media::Sheet:
        break;
    }
    // Only an upright sheet counts as A4; 297 × 210 mm is written out as a size.
    const bool a4 = std::abs(sheetSize.width() - 210) < Tolerance && std::abs(sheetSize.height() - 297) < Tolerance;
    return sizeText(size) + QStringLiteral(", %1 %2 × %3")
                                .arg(a4 ? QStringLiteral("A4-Bogen") : QStringLiteral("Bogen ") + sizeText(sheetSize))
                                .arg(columns)
                                .arg(rows);
}

std::optional<TemplateFault> LabelTemplate::check() const
{
    // Written as a negated comparison so that NaN, for which > is false, is refused too.
    if (!(size.width() > 0))
        return faultOf("Breite", QStringLiteral("Breite: das Etikett braucht eine Breite über 0 mm"));
    if (!(size.height() > 0))
        return faultOf("Hoehe", QStringLiteral("Höhe: das Etikett braucht eine Höhe über 0 mm"));
    if (auto margin = marginFault(*this))
        return margin;
    if (!(minimumPoints > 0))
        return faultOf("MinSchrift", QStringLiteral("Kleinste Schrift: sie muss größer als 0 pt sein"));
    if (!isSheet())
        return std::nullopt;
    return sheetFault(*this);
}

QString LabelTemplate::fault() const
{
    const std::optional<TemplateFault> found = check();
    return found ? found->message : QString();
}

} // namespace labels
