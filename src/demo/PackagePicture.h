#pragma once

#include "demo/WorkshopPackages.h"

#include <QByteArray>
#include <QColor>

namespace demo {

// A package drawn as a simple outline with its pins, as a PNG stream: what the picture places of the component
// and package pages show for the demo workshop. No text is drawn, so no font system (and no GUI application
// object) is needed.
QByteArray packagePicture(const PackageSpec& package, const QColor& body = QColor(45, 45, 48));

// The body colour of a component's picture, from its name: LEDs in their colour, metal film resistors light
// blue, electrolytic capacitors dark blue; other parts black.
QColor bodyColour(const QString& partName);

} // namespace demo
