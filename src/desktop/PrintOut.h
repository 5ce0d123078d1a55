#pragma once

#include <QString>

namespace desktop {

// Shows a print-out (an HTML file the program wrote) with the desktop's program for its file type, from which
// the user prints. Where no program that opens a window is set for HTML files (none at all, or vim, Debian's
// default without a desktop), a message says so and where the file lies, so the print is not lost unseen.
void OpenPrintOut(const QString& fileName);

} // namespace desktop
