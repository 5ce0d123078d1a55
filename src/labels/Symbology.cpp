/*
 * Maps each symbology to its configuration name, its window caption and its shape, and a name back
 * to its symbology. Reading goes through the writing function, so both directions share one
 * spelling.
 */
#include "labels/Symbology.h"

namespace labels {

namespace {

// Reading a name and listing the names both walk this array: a symbology missing here could be
// written but not read back.
constexpr Symbology All[] = {Symbology::QrCode, Symbology::DataMatrix, Symbology::Code128};

} // namespace

QString symbologyName(Symbology symbology)
{
    switch (symbology) {
    case Symbology::QrCode:
        return QStringLiteral("qr");
    case Symbology::DataMatrix:
        return QStringLiteral("datamatrix");
    case Symbology::Code128:
        // Left to the return below, so that the function ends with a value on every path.
        break;
    }
    return QStringLiteral("code128");
}

std::optional<Symbology> symbologyNamed(const QString& name)
{
    // " DataMatrix " is trimmed and matches "datamatrix"; an empty name matches none and gives
    // nullopt.
    for (const Symbology symbology : All)
        if (name.trimmed().compare(symbologyName(symbology), Qt::CaseInsensitive) == 0)
            return symbology;
    return std::nullopt;
}

QStringList symbologyNames()
{
    QStringList names;
    for (const Symbology symbology : All)
        names << symbologyName(symbology);
    return names;
}

QString symbologyCaption(Symbology symbology)
{
    switch (symbology) {
    case Symbology::QrCode:
        return QStringLiteral("QR-Code");
    case Symbology::DataMatrix:
        return QStringLiteral("DataMatrix");
    case Symbology::Code128:
        break;
    }
    return QStringLiteral("Code 128");
}

bool isSquare(Symbology symbology)
{
    return symbology != Symbology::Code128;
}

} // namespace labels
