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

} // namespace

QString millimetreText(double millimetres)
{
    return QLocale(QLocale::German).toString(std::round(millimetres * 100) / 100, 'g', 6);
}

QRectF LabelTemplate::labelRect(int index) const
{
    if (!isSheet())
        return {QPointF(0, 0), size};
    const int column = index % columns;
    const int row = index / columns;
    return {QPointF(firstLabel.x() + column * pitch.width(), firstLabel.y() + row * pitch.height()), size};
}

QRectF LabelTemplate::contentRect() const
{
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
    const bool a4 = std::abs(sheetSize.width() - 210) < Tolerance && std::abs(sheetSize.height() - 297) < Tolerance;
    return sizeText(size) + QStringLiteral(", %1 %2 × %3")
                                .arg(a4 ? QStringLiteral("A4-Bogen") : QStringLiteral("Bogen ") + sizeText(sheetSize))
                                .arg(columns)
                                .arg(rows);
}

QString LabelTemplate::fault() const
{
    if (!(size.width() > 0 && size.height() > 0))
        return QStringLiteral("Die Größe des Etiketts fehlt");
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return QStringLiteral("Ein Rand ist negativ");
    if (contentRect().width() < MinimumContent || contentRect().height() < MinimumContent)
        return QStringLiteral("Die Ränder lassen auf dem Etikett keinen Platz");
    if (!(minimumPoints > 0))
        return QStringLiteral("Die kleinste Schrift muss größer als 0 sein");
    if (!isSheet())
        return {};
    if (columns < 1 || rows < 1)
        return QStringLiteral("Ein Bogen braucht mindestens eine Spalte und eine Reihe");
    const QRectF last = labelRect(labelsPerPage() - 1);
    if (firstLabel.x() < 0 || firstLabel.y() < 0 || last.right() > sheetSize.width() + Tolerance ||
        last.bottom() > sheetSize.height() + Tolerance)
        return QStringLiteral("Die Etiketten passen nicht auf den Bogen");
    return {};
}

} // namespace labels
