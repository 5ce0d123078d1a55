#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace labels {

// The kinds of symbol a label can carry, all made by libzint.
enum class Symbology
{
    QrCode, // the default: square, reads from any angle
    DataMatrix,
    Code128 // a line of bars, for scanners that read no 2D codes
};

// The names the command line and the INI file use: "qr", "datamatrix", "code128".
QString symbologyName(Symbology symbology);
std::optional<Symbology> symbologyNamed(const QString& name); // case ignored
QStringList symbologyNames();
// How the window names it: "QR-Code", "DataMatrix", "Code 128".
QString symbologyCaption(Symbology symbology);

bool isSquare(Symbology symbology);

} // namespace labels
