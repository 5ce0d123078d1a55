// Closing the main window with input not saved yet.
#include "app/CloseGuard.h"
#include "app/PendingEdits.h"
#include "app/fMain.h"

#include <QCloseEvent>

// Lets one guard over the pages' pending edits decide whether the window may close; it must be
// wired before the first close event, which a refusal ignores.
void TfrmMain::wireCloseGuard()
{
    pendingEdits =
        new PendingEdits(*pgMain, {&dsBauteil, &dsBLager, &dsBAdr, &dsBestell, &dsCase, &dsKiste, &dsAdr, &dsTyp});
    FCloseGuard = std::make_unique<CloseGuard>(*pendingEdits, this);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (FCloseGuard->mayClose())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}
