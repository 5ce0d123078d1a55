/*
 * Encodes a text with libzint and draws the result as filled rectangles at any size. The
 * constructor does all the encoding and copies out the size and the dark modules, so the library's
 * symbol is freed before it returns and painting no longer needs it. paint() gets its area from
 * placed() and stretches the library's units onto it.
 */
#include "labels/Barcode.h"

#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <stdexcept>
#include <zint.h>

namespace labels {

namespace {

// Lets unique_ptr free the symbol on every way out of the constructor, the throwing ones included.
struct SymbolDeleter
{
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

int zintSymbology(Symbology symbology)
{
    switch (symbology) {
    case Symbology::QrCode:
        return BARCODE_QRCODE;
    case Symbology::DataMatrix:
        return BARCODE_DATAMATRIX;
    case Symbology::Code128:
        break;
    }
    return BARCODE_CODE128;
}

} // namespace

Barcode::Barcode(Symbology symbology, const QString& text) : FSymbology(symbology)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw std::bad_alloc();
    symbol->symbology = zintSymbology(symbology);
    symbol->show_hrt = 0; // the label prints the code's text itself, in its own font
    symbol->output_options |= BARCODE_QUIET_ZONES;
    // Keeps libzint from choosing one of Data Matrix's rectangular sizes.
    if (symbology == Symbology::DataMatrix)
        symbol->option_3 = DM_SQUARE;
    const QByteArray data = text.toUtf8();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    // Codes below ZINT_ERROR are warnings; the symbol is still usable then and is accepted.
    if (status >= ZINT_ERROR || !symbol->vector)
        throw std::runtime_error(QStringLiteral("Code nicht erzeugt (%1): %2")
                                     .arg(symbologyCaption(symbology), QString::fromLatin1(symbol->errtxt))
                                     .toStdString());
    FSize = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next)
        if (rect->colour == -1)
            FModules.emplace_back(rect->x, rect->y, rect->width, rect->height);
}

QRectF Barcode::placed(const QRectF& target) const
{
    if (FSize.isEmpty())
        return {};
    if (!isSquare(FSymbology))
        return target;
    // A symbol of 29 × 29 units in a target of 40 × 20 becomes 20 × 20 and moves 10 to the right.
    const QSizeF fitted = FSize.scaled(target.size(), Qt::KeepAspectRatio);
    return {target.x() + (target.width() - fitted.width()) / 2, target.y() + (target.height() - fitted.height()) / 2,
            fitted.width(), fitted.height()};
}

void Barcode::paint(QPainter& painter, const QRectF& target) const
{
    const QRectF area = placed(target);
    if (area.isEmpty())
        return;
    const double scaleX = area.width() / FSize.width();
    const double scaleY = area.height() / FSize.height();
    // One path for all modules: neighbouring rectangles filled one by one leave hairline seams where the
    // renderer smooths their edges, and a reader may take a seam for a light module.
    QPainterPath path;
    // Winding fill keeps overlapping rectangles solid; the default odd-even rule would leave a
    // hole where two overlap.
    path.setFillRule(Qt::WindingFill);
    for (const QRectF& module : FModules)
        path.addRect(QRectF(area.x() + module.x() * scaleX, area.y() + module.y() * scaleY, module.width() * scaleX,
                            module.height() * scaleY));
    painter.fillPath(path, Qt::black);
}

} // namespace labels
