/*
 * Hands a finished HTML print-out to a desktop program that opens a window. When no such program
 * took it, the file's place goes to the log, the status feedback and a message box.
 */
#include "desktop/PrintOut.h"

#include "core/uErrMessages.h"
#include "desktop/ShellOpen.h"
#include "ui/Dialogs.h"
#include "ui/StatusFeedback.h"

#include <QFileInfo>

namespace desktop {

void OpenPrintOut(const QString& fileName)
{
    // The suffix is the part after the last dot, "a.b.html" giving "html"; ShellOpenInWindow takes
    // an empty one as "html".
    if (ShellOpenInWindow(fileName, QFileInfo(fileName).suffix()))
        return;
    uErrMessages::WriteLog(QStringLiteral("No program for HTML files: print-out left in ") + fileName);
    ui::StatusFeedback::show(QStringLiteral("Ausdruck nicht geöffnet, kein Programm für HTML-Dateien: ") + fileName);
    ui::Dialogs::showMessage(
        QStringLiteral("Für HTML-Dateien ist kein Programm eingestellt, das ein Fenster öffnet (etwa ein Browser). "
                       "Der Ausdruck liegt hier:\n%1\n\nÖffnen Sie ihn mit einem Browser, oder stellen Sie einen "
                       "Browser als Programm für HTML-Dateien ein, zum Beispiel mit\n"
                       "xdg-mime default firefox-esr.desktop text/html")
            .arg(fileName));
}

} // namespace desktop
