/*
 * Runs the main window in a block of its own, so that the window, the signal handler and the
 * QApplication are gone before DefHanbuchDir is cleared and uErrMessages is finalised.
 */
#include "app/BusyCursor.h"
#include "app/CloseGuard.h"
#include "app/QuitOnSignal.h"
#include "app/ScreenshotOnStart.h"
#include "app/fMain.h"

#include "core/DefHanbuchDir.h"
#include "core/uErrMessages.h"

#include <QApplication>

int main(int argc, char** argv)
{
    uErrMessages::Initialize();
    int result = 0;
    {
        QApplication app(argc, argv);
        QGuiApplication::setDesktopFileName(QStringLiteral("teilvorrat")); // the desktop entry, for Wayland
        installBusyCursor();
        auto frmMain = std::make_unique<TfrmMain>();
        QuitOnSignal quitOnSignal([&frmMain] { endOnSignal(*frmMain, frmMain->closeGuard()); });
        frmMain->show();
        frmMain->activateWindow(); // also where no window manager activates it (a bare X server)
        scheduleScreenshot(*frmMain);
        result = QApplication::exec();
        // Destroys the window here, ahead of quitOnSignal and app, which the end of the block
        // destroys in that order.
        frmMain.reset();
    }
    core::DefHanbuchDir.clear();
    uErrMessages::Finalize();
    return result;
}
