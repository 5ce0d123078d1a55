#pragma once

#include "demo/WorkshopParts.h"

#include <QString>

namespace demo {

// The `Handbuch` text of a catalogue part: a file under "Datenblätter/", relative to the folder the demo is
// started in (scripts/run.sh starts it in its own program folder).
QString datasheetPath(const PartSpec& part);

// Writes a small HTML stand-in for each catalogue part's datasheet into FOLDER (made when missing), named as
// datasheetPath() names it, so that opening a demo component's datasheet shows something.
void writeDatasheets(const QString& folder);

} // namespace demo
